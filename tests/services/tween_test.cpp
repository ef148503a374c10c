/*
 * Checks tweens, easing curves and paths by stepping the engine with fixed frame lengths and
 * comparing values with ones worked out by hand. A tween gets its start through a getter, and
 * Engine::Frame then pushes new values through a setter, so a test makes a tween, runs some frames
 * and looks at the variable or transform it drives. Tweens live in the engine and not in their
 * handles, which is why some tests finish, kill or reset earlier ones before going on.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/engine.h"
#include "engine/core/gameobject.h"
#include "engine/core/time.h"
#include "engine/tween/path.h"
#include "engine/tween/tween.h"

using namespace eng;

namespace {

// At the default step, ten frames make one second, so a one-second tween to 10 moves by 1 per
// frame.
void frames(int n, double dt = 0.1) {
    for (int i = 0; i < n; ++i) Engine::Frame(dt);
}

void expectNear(Vector3 a, Vector3 b, float tol = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

// Holds the number that most of these tweens drive. The lambdas capture the fixture itself, so a
// test can change value from outside and the tween's getter will see it.
class TweenTest : public ::testing::Test {
protected:
    float value = 0;
    Tween floatTween(float to, float duration) {
        return Tweens::To([this] { return value; }, [this](float v) { value = v; }, to, duration);
    }
};

TEST_F(TweenTest, ValuesAtChosenTimesForEachLoopKind) {
    struct Sample {
        // Total since the tween began, not since the previous sample.
        int frames;  // of 0.1 s, counted from the start
        float value;
    };
    struct Case {
        LoopType type;
        int loops;
        std::vector<Sample> samples;
        // Value once all loops are done. It is not looked at for the endless case.
        float end;
    };
    // Yoyo runs every second loop backwards: at frame 12 it is 0.2 s into the way back, so 10 - 2
    // = 8, and after two loops it ends at 0. Incremental starts each loop where the last one
    // ended: frame 15 gives 10 + 5 = 15. The endless yoyo at 9.2 s is in its tenth leg, again a
    // way back, hence 8.
    const Case cases[] = {
        {LoopType::Restart, 1, {{5, 5}}, 10},
        {LoopType::Restart, 3, {{5, 5}, {15, 5}, {25, 5}}, 10},
        {LoopType::Yoyo, 3, {{5, 5}, {12, 8}, {25, 5}}, 10},
        {LoopType::Yoyo, 2, {{5, 5}, {17, 3}}, 0},
        {LoopType::Incremental, 3, {{5, 5}, {15, 15}, {25, 25}}, 30},
        {LoopType::Yoyo, -1, {{5, 5}, {15, 5}, {92, 8}}, -1},
    };
    for (const auto& c : cases) {
        // Drops tweens left from the case before; an unfinished one would go on writing to the
        // same value.
        Engine::Reset();
        value = 0;
        Tween t = floatTween(10, 1).SetLoops(c.loops, c.type);
        int done = 0;
        for (const auto& s : c.samples) {
            // Runs just the frames between two samples: from 5 to 12 that is 7.
            frames(s.frames - done);
            done = s.frames;
            EXPECT_NEAR(value, s.value, 1e-3f) << int(c.type) << " loops " << c.loops << " at " << s.frames;
        }
        if (c.loops < 0) {
            EXPECT_TRUE(t.IsActive());
            continue;
        }
        // Runs one frame past the nominal end, so rounding in the summed 0.1 steps cannot leave
        // the tween a hair short. Three loops sampled up to frame 25 get 31 - 25 = 6 more.
        frames(c.loops * 10 + 1 - done);
        EXPECT_FLOAT_EQ(value, c.end) << int(c.type) << " loops " << c.loops;
        EXPECT_FALSE(t.IsActive());
    }
}

TEST(EaseTest, CurvesAtChosenPoints) {
    struct Case {
        Ease ease;
        float t, want;
    };
    const Case cases[] = {
        {Ease::Linear, 0.3f, 0.3f},      {Ease::InQuad, 0.5f, 0.25f},     {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InOutQuad, 0.25f, 0.125f}, {Ease::InOutQuad, 0.75f, 0.875f}, {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutCubic, 0.5f, 0.875f},  {Ease::InSine, 0.5f, 0.29289322f}, {Ease::OutSine, 0.5f, 0.70710678f},
        {Ease::InExpo, 0.5f, 0.03125f},  {Ease::OutExpo, 0.5f, 0.96875f}, {Ease::InBack, 0.5f, -0.0876975f},
        {Ease::OutBack, 0.5f, 1.0876975f}, {Ease::OutBounce, 1 / 2.75f, 1}, {Ease::InBounce, 1 - 1 / 2.75f, 0},
        {Ease::OutElastic, 0.1f, 1.25f}, {Ease::InOutElastic, 0.5f, 0.5f}, {Ease::InOutBounce, 0.5f, 0.5f},
    };
    // The Back and Elastic curves leave the range 0 to 1 on purpose, as with -0.0876975 and 1.25,
    // so results must not be clamped. InExpo at 0.5 is 2 to the power -5, or 0.03125.
    for (const auto& c : cases) EXPECT_NEAR(EaseValue(c.ease, c.t), c.want, 1e-4f) << EaseName(c.ease) << " " << c.t;
    for (int i = 0; i < kEaseCount; ++i) {
        Ease e = static_cast<Ease>(i), parsed;
        // Exact equality, because a tween must start and land precisely on its end values. A bare
        // exponential curve would give about 0.001 at 0.
        EXPECT_EQ(EaseValue(e, 0), 0.0f) << EaseName(e);
        EXPECT_EQ(EaseValue(e, 1), 1.0f) << EaseName(e);
        // Stops the test on failure, since parsed would be read without having been set.
        ASSERT_TRUE(ParseEase(EaseName(e), parsed));
        EXPECT_EQ(parsed, e);
    }
}

TEST_F(TweenTest, DelayedTweensReadTheirStartWhenTheyStart) {
    // Three frames reach 0.3 s, which is 0.05 s past the delay. The start is read then, as 5, so
    // the value is 5 + 5 * 0.05 = 5.25. Reading it at creation would have given 0.5.
    Tween t = floatTween(10, 1).SetDelay(0.25f);
    frames(2);
    EXPECT_EQ(value, 0);
    value = 5;  // moved by something else while the tween waits
    frames(1);  // 0.05 s past the delay
    EXPECT_NEAR(value, 5.25f, 1e-3f);
    EXPECT_NEAR(t.Elapsed(), 0.05f, 1e-4f);
}

TEST_F(TweenTest, RealTimeTweensRunWhileGameTimeStands) {
    float realValue = 0;
    Tween game = floatTween(10, 1);
    Tweens::To([&] { return realValue; }, [&](float v) { realValue = v; }, 10, 1).SetRealTime();
    // Stops game time only. The real-time tween still advances by the frame's 0.1 s and reaches 5
    // after five frames.
    Time::setTimeScale(0);
    frames(5);
    EXPECT_EQ(value, 0);
    EXPECT_NEAR(realValue, 5, 1e-3f);
    EXPECT_TRUE(game.IsActive());
}

TEST_F(TweenTest, CompleteKillAndKillByTarget) {
    int completions = 0;
    Tween a = floatTween(10, 1).OnComplete([&] { ++completions; });
    frames(3);
    // Jumps to the end value and runs the callback at once, without waiting for a frame.
    a.Complete();
    EXPECT_EQ(value, 10);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(a.IsActive());
    a.Complete();  // a dead handle does nothing
    EXPECT_EQ(completions, 1);

    value = 0;
    Tween b = floatTween(10, 1).OnComplete([&] { ++completions; });
    frames(3);
    // Unlike Complete, Kill leaves the value where it was, at 3, and does not run the callback.
    b.Kill();
    frames(20);
    EXPECT_NEAR(value, 3, 1e-3f);
    EXPECT_EQ(completions, 1);

    value = 0;
    Tween endless = floatTween(10, 1).SetLoops(-1, LoopType::Incremental);
    frames(25);
    // After 25 frames the tween is in its third cycle, from 20 to 30, so it ends on 30. An endless
    // tween has no overall end to jump to.
    endless.Complete();  // the end of the cycle it is in
    EXPECT_NEAR(value, 30, 1e-3f);

    GameObject* go = GameObject::Create("mover");
    GameObject* other = GameObject::Create("other");
    Tweens::LocalMove(go->transform(), {1, 2, 3}, 1);
    floatTween(5, 1).SetTarget(go->transform());
    Tween kept = Tweens::LocalMove(other->transform(), {1, 0, 0}, 1);
    // Killing by game object also catches tweens whose target is its transform, including the
    // plain float tween tied to it through SetTarget. The other object's tween stays.
    EXPECT_EQ(Tweens::Kill(go), 2);
    EXPECT_TRUE(kept.IsActive());
    EXPECT_EQ(Tweens::ActiveCount(), 1);
}

TEST_F(TweenTest, TweensDieQuietlyWithTheirTarget) {
    GameObject* go = GameObject::Create("mover");
    int completions = 0;
    Tween move = Tweens::Move(go->transform(), {10, 0, 0}, 1).OnComplete([&] { ++completions; });
    // One tween is tied to the transform and the other to the game object, and both must go when
    // the object is destroyed.
    Tween fade = floatTween(10, 1).SetTarget(go).OnComplete([&] { ++completions; });
    frames(2);
    Destroy(go);
    // Long enough for both tweens to have finished had they lived on, so a late completion would
    // be counted.
    frames(20);
    EXPECT_FALSE(move.IsActive());
    EXPECT_FALSE(fade.IsActive());
    EXPECT_EQ(completions, 0);
}

TEST_F(TweenTest, TransformTweensMoveRotateAndScale) {
    GameObject* parent = GameObject::Create("parent");
    parent->transform()->setPosition({100, 0, 0});
    GameObject* go = GameObject::Create("child");
    // Passing false keeps the local values as they are instead of holding the world position.
    go->transform()->SetParent(parent->transform(), false);
    go->transform()->setLocalPosition({1, 2, 3});

    // Axis 1 is y, going from 2 to 12, and axis 0 is x, going from 1 to 0. Halfway they stand at 7
    // and 0.5 while z keeps its 3, so neither tween may write back the whole vector it saw at the
    // start.
    Tweens::LocalMoveAxis(go->transform(), 1, 12, 1);
    Tweens::LocalMoveAxis(go->transform(), 0, 0, 1);  // another axis, another tween
    frames(5);
    expectNear(go->transform()->localPosition(), {0.5f, 7, 3});
    // Brings the total to 11 frames, so the one-second tweens are over before the next one takes
    // the same transform.
    frames(6);
    Tweens::Move(go->transform(), {0, 0, 0}, 1);
    frames(11);
    expectNear(go->transform()->position(), {0, 0, 0});
    // The parent stands at x = 100, so world 0 is local -100.
    expectNear(go->transform()->localPosition(), {-100, 0, 0});

    Tweens::LocalRotate(go->transform(), {0, 270, 0}, 1);  // the short way: -90
    frames(5);
    // Halfway through a turn of -90 is -45, which reads as 315.
    EXPECT_NEAR(go->transform()->localEulerAngles().y, 315, 1e-2f);
    frames(6);
    // Starts again from no rotation. The short way to 360 would be no turn at all, while
    // FastBeyond360 makes the full one and is at 180 halfway.
    go->transform()->setLocalRotation(Quaternion::identity());
    Tweens::LocalRotate(go->transform(), {0, 360, 0}, 1, RotateMode::FastBeyond360);
    frames(5);
    EXPECT_NEAR(go->transform()->localEulerAngles().y, 180, 1e-2f);

    Tweens::Scale(go->transform(), 1.2f, 2).SetLoops(2, LoopType::Yoyo);
    // One second of two takes the scale from 1 to 1.1. The 31 frames after that pass the end of
    // the way back at 4 s.
    frames(10);
    expectNear(go->transform()->localScale(), {1.1f, 1.1f, 1.1f});
    frames(31);
    expectNear(go->transform()->localScale(), {1, 1, 1});
}

TEST(PathTest, PointsAndLength) {
    const std::vector<Vector3> three = {{0, 0, 0}, {1, 0, 0}, {1, 0, 1}};
    struct Case {
        float t;
        Vector3 want;
    };
    // The ends get mirrored control points: at 0.25 the curve bulges past the corner.
    const Case cases[] = {{0, {0, 0, 0}}, {0.5f, {1, 0, 0}}, {1, {1, 0, 1}}, {0.25f, {0.5625f, 0, -0.0625f}}};
    // The point at 0.25 is the middle of the first segment. With the start mirrored to (-1, 0, 0),
    // the weights -1, 9, 9, -1 over 16 give x = (1 + 0 + 9 - 1) / 16 = 0.5625 and z = -1 / 16 =
    // -0.0625.
    for (const auto& c : cases) expectNear(Paths::PointOnPath(three, c.t), c.want, 1e-5f);
    const std::vector<Vector3> line = {{0, 0, 0}, {0, 0, 1}, {0, 0, 2}};
    EXPECT_NEAR(Paths::PathLength(line), 2, 1e-4f);
    // The straight legs add up to 2, and the curve bulges, so it must be longer.
    EXPECT_GT(Paths::PathLength(three), 2.0f);
    // Paths too short to have a segment still answer: one node has length 0 and is its own point,
    // and an empty list gives the origin.
    EXPECT_EQ(Paths::PathLength(std::vector<Vector3>{{1, 1, 1}}), 0);
    expectNear(Paths::PointOnPath(std::vector<Vector3>{{1, 1, 1}}, 0.7f), {1, 1, 1});
    expectNear(Paths::PointOnPath(std::vector<Vector3>{}, 0.7f), {0, 0, 0});

    // A closed loop runs on smoothly through its first node: just before and just after it
    // the curve mirrors itself about the square's diagonal, where an open end would not.
    const std::vector<Vector3> loop = {{0, 0, 0}, {10, 0, 0}, {10, 0, 10}, {0, 0, 10}, {0, 0, 0}};
    Vector3 before = Paths::PointOnPath(loop, 0.999f), after = Paths::PointOnPath(loop, 0.001f);
    EXPECT_NEAR(before.x, after.z, 1e-4f);
    EXPECT_NEAR(before.z, after.x, 1e-4f);
    // The curve swings outside the square near the first node. An offset of 0.001 is 0.004 of one
    // of the four segments, which puts x at about -0.02.
    EXPECT_LT(before.x, -0.01f);
}

TEST(PathTest, SceneNodesThatAreGoneAreLeftOut) {
    std::vector<Handle<Transform>> nodes;
    for (float x : {0.0f, 5.0f, 1.0f, 2.0f}) {
        GameObject* n = GameObject::Create("node");
        n->transform()->setPosition({x, 0, 0});
        nodes.push_back(n->transform());
    }
    Destroy(nodes[1]->gameObject());
    // Destroy is followed by a frame so that the node is really gone. Those left, at 0, 1 and 2,
    // give length 2 and midpoint 1; counting the one at 5 would give 10.
    Engine::Frame(0.1);
    EXPECT_NEAR(Paths::PathLength(nodes), 2, 1e-4f);
    expectNear(Paths::PointOnPath(nodes, 0.5f), {1, 0, 0});
}

TEST(PathTest, PathTweensRunAtConstantSpeedAndLookAhead) {
    GameObject* go = GameObject::Create("train");
    PathOptions opts;
    opts.lookAhead = 0.001f;
    // The middle node lies at two thirds of the distance, so running evenly in t and running
    // evenly in distance give different places.
    const std::vector<Vector3> uneven = {{0, 0, 0}, {2, 0, 0}, {3, 0, 0}};
    Tween t = Tweens::Path(go->transform(), uneven, 2, opts).SetLoops(-1);
    frames(10);  // half a lap: half the distance, though t = 0.5 is the node at 2
    EXPECT_NEAR(go->transform()->position().x, 1.5f, 0.02f);
    expectNear(go->transform()->forward(), Vector3::right());
    frames(15);  // a quarter into the second lap
    // 25 frames are 2.5 s, or half a second into a two-second lap: a quarter of 3 is 0.75.
    EXPECT_NEAR(go->transform()->position().x, 0.75f, 0.02f);
    t.Kill();

    Vector3 bodyPos;
    // Without constant speed, half the time means t = 0.5, which is exactly the node at 2. This
    // form hands the position to a callback instead of moving a transform.
    opts.constantSpeed = false;
    opts.lookAhead = -1;
    Tweens::Path([&](Vector3 p) { bodyPos = p; }, nullptr, uneven, 2, opts, go);
    frames(10);
    expectNear(bodyPos, {2, 0, 0});
}

// Stands in for a real material by offering the accessors that the material tweens call by name. A
// new accessor used there has to be added here too.
struct FakeMaterial {
    Color c = Color::white();
    Vector2 offset;
    Color color() const { return c; }
    void setColor(Color v) { c = v; }
    Vector2 mainTextureOffset() const { return offset; }
    void setMainTextureOffset(Vector2 o) { offset = o; }
};

TEST(MaterialTweenTest, ColourAlphaAndOffset) {
    auto m = std::make_shared<FakeMaterial>();
    Tweens::MaterialColor(m, Color(0, 0, 0, 1), 1);
    frames(5);
    EXPECT_NEAR(m->c.r, 0.5f, 1e-3f);
    // Finishes the colour tween first, since the fade below works on the same colour.
    frames(6);
    Tweens::MaterialFade(m, 0, 1);
    // Takes a raw pointer, where the calls above pass a shared one.
    Tweens::MaterialOffset(m.get(), {1, 0}, 1);
    frames(5);
    EXPECT_NEAR(m->c.a, 0.5f, 1e-3f);
    // A fade may change alpha only, so red stays at the 0 the colour tween left.
    EXPECT_EQ(m->c.r, 0);
    EXPECT_NEAR(m->offset.x, 0.5f, 1e-3f);
}

TEST_F(TweenTest, CallbacksMayMakeAndKillTweens) {
    Tween next;
    Tween self;
    // The callback creates a tween while the engine is still stepping tweens. The new one must not
    // move in that frame, so value is still 10, and five frames later it is halfway to 0.
    self = floatTween(10, 0.2f).OnComplete([&] { next = floatTween(0, 1); });
    frames(2);
    EXPECT_TRUE(next.IsActive());
    EXPECT_NEAR(value, 10, 1e-3f);  // the new tween starts in the next frame
    frames(5);
    EXPECT_NEAR(value, 5, 1e-3f);
    next.Kill();

    Tween suicidal;
    float x = 0;
    suicidal = Tweens::To([&] { return x; },
                          [&](float v) {
                              x = v;
                              // Kills the tween from inside its own setter and then adds another,
                              // so the step that called the setter must cope with both its own
                              // tween and the list changing under it.
                              suicidal.Kill();
                              floatTween(1, 1);
                          },
                          1, 1);
    frames(2);
    EXPECT_FALSE(suicidal.IsActive());
    // Clears the tween made inside the setter as well as the killed one.
    Engine::Reset();
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

}  // namespace
