// Scenery that answers the cars or arranges itself at load: paints and models, trees, wires,
// gliding platforms, birds, water, graves and ground alignment.
#include <cmath>

#include "engine/core/templates.h"
#include "engine/core/time.h"
#include "engine/data/settings.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/line_renderer.h"
#include "engine/render/material.h"
#include "engine/render/primitives.h"
#include "engine/render/renderer.h"
#include "presentation/MovingProps.h"
#include "presentation/Randomizers.h"
#include "presentation/Shake.h"
#include "presentation/Trees.h"
#include "tests/effects/effects_fixture.h"

using namespace eng;
using namespace effects_test;

namespace {

// Checks scenery that sets itself up when it starts and scenery that then moves or reacts to a
// car. Set-up tests fill in a component's fields first and let it start afterwards, since paints,
// wires, graves and ground height are settled at that point. Motion tests step frames and compare
// positions with the clock, the round's flags or a speed. The box helper gives each renderer its
// own material, so a repaint reaches only the renderer it was meant for.
MeshRenderer* Painted(GameObject* parent, const char* name) {
    GameObject* go = GameObject::Create(name);
    if (parent) go->transform()->SetParent(parent->transform(), false);
    go->AddComponent<MeshFilter>()->setMesh(primitives::Box({1, 1, 1}));
    auto* r = go->AddComponent<MeshRenderer>();
    r->setSharedMaterial(std::make_shared<Material>(name));
    return r;
}

// The textures are one pixel in size and are told apart by name alone.
TexturePtr Paint(const char* name) { return std::make_shared<Texture2D>(1, 1, name); }

// Some tests change the global time scale, and all of them leave objects behind, so both are
// cleared after each test.
struct DecorProps : ::testing::Test {
    void TearDown() override {
        Time::setTimeScale(1);
        Engine::Reset();
    }
};

TEST_F(DecorProps, PaintKindsPickFromTheRoundsTables) {
    GameManager* gm = MakeRound();
    gm->copPaints = {Paint("cop0"), Paint("cop1")};
    gm->vehiclePaints = {Paint("blue"), Paint("dark"), Paint("yellow"), Paint("van")};
    // A manual pick is an index into vehiclePaints: pick 2 gives "yellow", and pick 6, past the
    // four entries, falls back to the first, "blue". Both police cars get "cop0" although the
    // table has a second paint.
    struct Case {
        const char* name;
        RandomTexture::PaintType type;
        RandomTexture::Specified pick;
        const char* expected;
    } cases[] = {
        {"police, first car", RandomTexture::PaintType::police, {}, "cop0"},
        {"police, second car", RandomTexture::PaintType::police, {}, "cop0"},
        {"manual pick 2", RandomTexture::PaintType::manualPick, RandomTexture::Specified::keltainen, "yellow"},
        {"manual pick 6 of four paints", RandomTexture::PaintType::manualPick, RandomTexture::Specified::punainen, "blue"},
    };
    for (const Case& c : cases) {
        MeshRenderer* body = Painted(nullptr, c.name);
        MeshRenderer* door = Painted(body->gameObject(), "door");
        auto* paint = body->gameObject()->AddComponent<RandomTexture>();
        // The type and pick are set before the first frame, which is when the paint is chosen.
        paint->myType = c.type;
        paint->specified = c.pick;
        frames(1);
        ASSERT_TRUE(body->material()->mainTexture()) << c.name;
        EXPECT_EQ(body->material()->mainTexture()->name(), c.expected) << c.name;
        EXPECT_EQ(door->material()->mainTexture(), body->material()->mainTexture()) << c.name << ": children too";
    }

    // The level is clamped to the five textures: 7 gives the last, -1 the first, and 2 is used as
    // it is.
    struct Stage {
        int selected;
        const char* expected;
    } stages[] = {{7, "t4"}, {-1, "t0"}, {2, "t2"}};
    for (const Stage& s : stages) {
        PlayerPrefs::SetInt("SelectedLevel", s.selected);
        MeshRenderer* board = Painted(nullptr, "board");
        auto* stage = board->gameObject()->AddComponent<StageDependentTexture>();
        for (const char* t : {"t0", "t1", "t2", "t3", "t4"}) stage->stageTexture.push_back(Paint(t));
        frames(1);
        EXPECT_EQ(board->material()->mainTexture()->name(), s.expected) << "SelectedLevel " << s.selected;
    }
}

TEST_F(DecorProps, AboutAThirdOfTheCopiesTakeARandomColour) {
    constexpr int kCopies = 400;
    // Grey is not among the two paints offered, so any repaint shows as a changed colour.
    const Color own{0.5f, 0.5f, 0.5f, 1};
    std::vector<MeshRenderer*> bodies;
    for (int i = 0; i < kCopies; ++i) {
        MeshRenderer* r = Painted(nullptr, "copy");
        // Each copy has its own shared material, so colouring one body does not colour the others
        // and the count stays true.
        r->sharedMaterial()->setColor(own);
        auto* rc = r->gameObject()->AddComponent<RandomColor>();
        rc->paints = {{1, 0, 0, 1}, {0, 0, 1, 1}};
        rc->meshes = {Handle<Renderer>(r)};
        bodies.push_back(r);
    }
    frames(1);
    int repainted = 0;
    for (MeshRenderer* r : bodies) repainted += r->sharedMaterial()->color() != own;
    // About 140 of 400 copies are expected, and 108 to 172 pass. The margin is over three standard
    // deviations, so chance alone rarely fails the test.
    EXPECT_NEAR(repainted / static_cast<float>(kCopies), 0.35f, 0.08f);
}

// A tree and a body driving into it at a speed.
struct Tree {
    // These pointers are borrowed from the scene and are good until TearDown resets the engine.
    TreeCollision* zone;
    Heilunta* trunk;
    Shake* branches;
    Collider* car;
    Rigidbody* body;
};

// Puts the trigger zone on the root and both the tilt and the shake on one trunk child, joined by
// handles. The car hangs 50 m up without gravity, so it does not touch the tree by itself and
// contact comes only from DriveAt.
Tree MakeTree() {
    Tree t{};
    GameObject* root = GameObject::Create("tree");
    GameObject* trunk = GameObject::Create("trunk");
    trunk->transform()->SetParent(root->transform(), false);
    t.trunk = trunk->AddComponent<Heilunta>();
    t.branches = trunk->AddComponent<Shake>();
    t.zone = root->AddComponent<TreeCollision>();
    t.zone->trunk = Handle<Heilunta>(t.trunk);
    t.zone->branches = Handle<Shake>(t.branches);
    GameObject* car = GameObject::Create("car");
    car->transform()->setPosition({0, 50, 0});
    t.body = car->AddComponent<Rigidbody>();
    t.body->setUseGravity(false);
    t.car = car->AddComponent<BoxCollider>();
    return t;
}

// Sets the speed, gives physics two frames to take it up, and then calls the trigger directly
// instead of steering the car into the tree. Each call therefore also moves the clock on by about
// 0.03 s.
void DriveAt(Tree& t, float speed) {
    t.body->setVelocity({speed, 0, 0});
    frames(2);
    t.zone->OnTriggerEnter(t.car);
}

// Looks at what a player would see, more than one degree away from upright, whereas the trunk's
// active flag tells whether a shake is running.
bool Tilted(const Tree& t) { return Quaternion::Angle(t.trunk->transform()->localRotation(), Quaternion::identity()) > 1; }

TEST_F(DecorProps, ATreeOnlyRustlesUnderSixMetresASecondAndShakesAboveThenRests) {
    Tree t = MakeTree();
    frames(1);
    DriveAt(t, 5);
    EXPECT_FALSE(Tilted(t)) << "5 m/s: the sound only";
    DriveAt(t, 5);
    EXPECT_FALSE(t.trunk->active) << "and again at once";
    // The slow hits just before must not have started the waiting time, or this one would be
    // ignored.
    DriveAt(t, 7);
    EXPECT_TRUE(t.trunk->active) << "7 m/s shakes the tree";
    EXPECT_TRUE(Tilted(t));
    seconds(0.5f);
    EXPECT_FALSE(Tilted(t)) << "the trunk is back at rest";
    // This hit comes about 0.53 s after the shake began, inside the 0.8 s wait even though the
    // trunk is already at rest. The next one comes at about 0.97 s and is accepted.
    DriveAt(t, 10);
    EXPECT_FALSE(t.trunk->active) << "nothing within 0.8 s of the shake";
    seconds(0.4f);
    DriveAt(t, 10);
    EXPECT_TRUE(t.trunk->active) << "ready again";
}

TEST_F(DecorProps, ThreeWireSpotsAndTwoNextPolesGiveThreeWiresOfThreePoints) {
    std::vector<WiredPole*> poles;
    for (int p = 0; p < 3; ++p) {
        GameObject* pole = GameObject::Create("pole");
        // The poles stay inactive until all of them exist and are linked, so the first pole finds
        // both neighbours when it starts.
        pole->SetActive(false);
        pole->transform()->setPosition({p * 40.0f, 0, 0});
        for (int s = 0; s < 3; ++s) {
            GameObject* spot = GameObject::Create("spot");
            spot->transform()->SetParent(pole->transform(), false);
            spot->transform()->setLocalPosition({s - 1.0f, 7, 0});
            // Only the first pole carries line renderers, one per spot, because it draws the wires
            // for the whole row.
            if (p == 0) spot->AddComponent<LineRenderer>();
        }
        poles.push_back(pole->AddComponent<WiredPole>());
    }
    poles[0]->nextPole = {Handle<WiredPole>(poles[1]), Handle<WiredPole>(poles[2])};
    for (WiredPole* p : poles) p->gameObject()->SetActive(true);
    frames(1);
    // Wire w joins spot w of each pole, 40 m apart: wire 2 runs through x = 1, 41 and 81, all at a
    // height of 7.
    for (int w = 0; w < 3; ++w) {
        LineRenderer* line = poles[0]->line[w].get();
        ASSERT_TRUE(line);
        ASSERT_EQ(line->positionCount(), 3);
        for (int k = 0; k < 3; ++k)
            EXPECT_EQ(line->GetPosition(k), (Vector3{k * 40.0f + w - 1, 7, 0})) << "wire " << w << " point " << k;
    }
    // The pole has three spots, so index 5 is out of range and must give a zero vector instead of
    // failing.
    EXPECT_EQ(poles[1]->getPosition(5), Vector3::zero()) << "a missing spot is the origin";
}

TEST_F(DecorProps, APlatformGlidesOnRealTimeAndHoldsInThePauseAndPhotoMode) {
    GameManager* gm = MakeRound();
    GameObject* lift = GameObject::Create("lift");
    lift->transform()->setLocalPosition({3, 0, 5});
    auto* mover = lift->AddComponent<PlatformMover>();
    mover->ySiirtyma = 4;
    mover->yNopeus = 0.5f;
    frames(1);
    // The limits start far outside the travel of 0 to 4, so the first frame replaces both.
    float low = 99, high = -99;
    Time::setTimeScale(0.2f);   // bullet time does not slow it
    // These 150 frames are 2.5 real seconds but only 0.5 s of game time at this scale, and both
    // ends of the travel must be reached within them.
    for (int f = 0; f < 150; ++f) {
        frames(1);
        const Vector3 p = lift->transform()->localPosition();
        EXPECT_EQ(p.x, 3);
        EXPECT_EQ(p.z, 5);
        low = std::min(low, p.y);
        high = std::max(high, p.y);
    }
    EXPECT_NEAR(low, 0, 0.05f);
    EXPECT_NEAR(high, 4, 0.05f);
    // Sets one flag at a time, first the pause and then photo mode, so each must hold the platform
    // without the other.
    for (bool photo : {false, true}) {
        gm->isPaused = !photo;
        gm->photoModeOn = photo;
        const float held = lift->transform()->localPosition().y;
        frames(20);
        EXPECT_EQ(lift->transform()->localPosition().y, held) << (photo ? "photo mode" : "pause");
    }
}

TEST_F(DecorProps, ABirdAtTenMetresVanishesAboveEightyOne) {
    GameObject* bird = Instantiate(Templates::Get(birds::kTemplate), {0, 10.2f, 0}, Quaternion::identity());
    auto* flyer = bird->GetComponent<BirdFlyer>();
    ASSERT_TRUE(flyer);
    // The ceiling is already settled when the bird is created, as no frame has run yet.
    EXPECT_EQ(flyer->ceiling, 81);
    flyer->fly = true;
    // The slight forward lean keeps the direction from being parallel to the up axis, where a look
    // rotation is not well defined.
    bird->transform()->setRotation(Quaternion::LookRotation(Vector3::up() + Vector3::forward() * 0.01f));
    // With no turning, the bird keeps its upward heading and reaches the ceiling.
    flyer->RotSpeed = 0;
    // Stops after 30 s of frames, so a bird that never vanishes fails the test instead of hanging
    // it.
    for (int f = 0; f < 60 * 30 && bird->activeSelf(); ++f) frames(1);
    EXPECT_FALSE(bird->activeSelf());
    EXPECT_GT(bird->transform()->position().y, 81);
    // The upper bound shows that the bird goes on the first frames past the ceiling, not some time
    // later.
    EXPECT_LT(bird->transform()->position().y, 81.2f);
}

TEST_F(DecorProps, TheVertexAtTheWaveSourceRisesAndFallsWithTheClockAlone) {
    GameObject* pond = GameObject::Create("pond");
    auto mesh = std::make_shared<Mesh>("pond");
    // The first vertex lies at the wave's source, where distance adds no phase; the other two only
    // complete the triangle.
    mesh->setVertices({{2, 0, 2}, {2.3f, 0, 2}, {0, 0, 0}});
    mesh->setTriangles({0, 1, 2});
    pond->AddComponent<MeshFilter>()->setMesh(mesh);
    pond->AddComponent<MeshRenderer>();
    auto* water = pond->AddComponent<waves>();
    water->amp1 = 0.5f;
    water->waveLength1 = 1;
    water->freq1 = 0.25f;
    for (int f = 0; f < 40; ++f) {
        frames(1);
        // At the source the height is amplitude times sin(2 * pi * frequency * time), so at 1 s it
        // would be 0.5 * sin(pi / 2) = 0.5.
        const float expected = 0.5f * std::sin(2 * kPi * 0.25f * Time::time());
        EXPECT_NEAR(water->mesh->vertices()[0].y, expected, 1e-4f);
    }
}

TEST_F(DecorProps, GravesAndStonesThatDoNotPairUpStayWherePlacedAndTheGroundRayMissesItsOwnCollider) {
    GameObject* yard = GameObject::Create("yard");
    yard->SetActive(false);
    auto* shuffle = yard->AddComponent<GraveRandomizer>();
    // Three graves against a single stone make the counts unequal, which is the case that must
    // leave everything in place.
    for (int i = 0; i < 3; ++i) {
        GameObject* g = GameObject::Create("grave");
        g->transform()->setPosition({i * 2.0f, 0, 0});
        shuffle->graves.emplace_back(g->transform());
    }
    GameObject* stone = GameObject::Create("stone");
    stone->transform()->setPosition({9, 0, 9});
    shuffle->stones.emplace_back(stone->transform());
    yard->SetActive(true);
    // A missing parent and an unchanged position show that the stone was not moved to a grave.
    EXPECT_EQ(stone->transform()->parent(), nullptr);
    EXPECT_EQ(stone->transform()->position(), (Vector3{9, 0, 9}));

    GameObject* ground = GameObject::Create("ground");
    ground->AddComponent<BoxCollider>()->setSize({50, 1, 50});
    ground->transform()->setPosition({0, -0.5f, 0});
    // The ground gets a frame to enter the physics world before the sign looks for it, because the
    // sign aligns as soon as it is activated.
    frames(1);
    GameObject* sign = GameObject::Create("sign");
    sign->SetActive(false);
    sign->transform()->setPosition({0, 20, 0});
    // The sign's own box surrounds its centre, so a ray that counted it would stop there and leave
    // the sign in the air.
    sign->AddComponent<BoxCollider>()->setSize({1, 2, 1});
    sign->AddComponent<alignToGround>();
    sign->SetActive(true);
    // The ground's top is at 0 and half of the 2 m box is 1, so the sign comes down from 20 to 1.
    EXPECT_NEAR(sign->transform()->position().y, 1, 1e-3f) << "on the ground, raised by half its height";
}

}  // namespace
