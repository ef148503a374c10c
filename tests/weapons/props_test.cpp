// Breakable and explodable props, the held-still prop, bodies thrown or stopped as they appear
// and the speed cap: ram damage, hit points, the coin ring, rapid fire, the fuel barrel's
// countdown, who knocks a prop loose, a thrown lid's collider and a ragdoll's push.
#include <algorithm>
#include <cmath>

#include "engine/core/log.h"

#include "presentation/Pushable.h"
#include "tests/weapons/weapon_world.h"
#include "weapons/Breakable.h"
#include "weapons/Explodable.h"
#include "weapons/ScorePooler.h"

using namespace eng;
using namespace weapons_test;

namespace {

// Checks props and loose bodies by ramming them, calling their damage methods directly or
// switching them on, then stepping frames and reading hit points, speeds and flags. SetUp adds a
// coin pool to the weapon world, which a breaking prop draws from and CoinsOut reads back. Prop
// builds a breakable that stays put, while Ram sends a heavy body at a target that has to be
// standing already. New components are mostly given a frame before they are tested, so that their
// start-up has run.
class Props : public WeaponWorld {
protected:
    ScorePooler* coins = nullptr;

    void SetUp() override {
        WeaponWorld::SetUp();
        Templates::Register("PropTestCoin", [](GameObject* root) { root->AddComponent<Rigidbody>()->setUseGravity(false); });
        GameObject* go = GameObject::Create("Coins");
        // Kept off while the fields are filled in, so the pooler wakes with its template and
        // amount already set.
        go->SetActive(false);
        coins = go->AddComponent<ScorePooler>();
        coins->money = TemplateRef("PropTestCoin");
        // More than the five coins a prop drops, so the pool's size does not limit the count under
        // test.
        coins->pooledAmount = 8;
        go->SetActive(true);
    }

    Breakable* Prop(Vector3 at, int hp = 15) {
        GameObject* go = Box("prop", at, {1, 1, 1});
        // Kinematic, so neither gravity nor a knock moves the prop from the spot the coin
        // positions are measured from.
        go->AddComponent<Rigidbody>()->setIsKinematic(true);
        auto* b = go->AddComponent<Breakable>();
        b->hitpoints = hp;
        frames(1);
        return b;
    }

    // Positions come in pool order, which the coin ring test relies on when it matches coin i to
    // angle i.
    std::vector<Vector3> CoinsOut() const {
        std::vector<Vector3> out;
        for (const auto& c : coins->pooledObjects)
            if (c.get() && c->activeSelf()) out.push_back(c->transform()->position());
        return out;
    }

    // A body tagged `tag` sent at `speed` into whatever stands 3 m ahead of it along +Z.
    static void Ram(Vector3 target, const char* tag, float speed) {
        // Against a prop 1 m deep the gap between the faces is 3 - 0.75 - 0.5 = 1.75 m, so at 8
        // m/s the hit comes after about 13 frames.
        GameObject* car = Box("car", target - Vector3{0, 0, 3}, {1.5f, 1, 1.5f});
        car->setTag(Name(tag));
        auto* rb = car->AddComponent<Rigidbody>();
        // Without gravity the rammer stays level with its target all the way.
        rb->setUseGravity(false);
        rb->setMass(1000);
        rb->setVelocity({0, 0, speed});
    }
};

TEST_F(Props, RamDamageGrowsByTenMetresASecondUpToTwoAndTurboAddsTwo) {
    // The steps sit at 10 and 20 m/s, and 45 still gives 2. Turbo adds its 2 even below the first
    // step: 9.9 gives 0 + 2, and 20 gives 2 + 2.
    const struct { float speed; bool turbo; int damage; } rows[] = {
        {9.9f, false, 0}, {10, false, 1}, {19.9f, false, 1}, {20, false, 2}, {45, false, 2}, {9.9f, true, 2}, {20, true, 4}};
    for (const auto& r : rows) EXPECT_EQ(Breakable::RamDamage(r.speed, r.turbo), r.damage) << r.speed << " " << r.turbo;
}

TEST_F(Props, FifteenHitPointsBreakAtTheEighthTwoPointRamAndAnyDamageCountsAsBroken) {
    Breakable* b = Prop({0, 0.5f, 10});
    EXPECT_FALSE(b->isBroken());
    b->GotHit(0);  // a bump
    EXPECT_FALSE(b->isBroken());
    b->GotHit(1);
    EXPECT_TRUE(b->isBroken()) << "a light on it goes out";
    EXPECT_FALSE(b->isDestroyed());
    // Back to full after the one-point hit: seven rams of 2 take 14 and leave 1, and the eighth
    // finishes it.
    b->hitpoints = 15;
    for (int i = 0; i < 7; ++i) b->GotHit(2);
    EXPECT_TRUE(b->gameObject()->activeSelf());
    b->GotHit(2);
    EXPECT_TRUE(b->isDestroyed());
    EXPECT_FALSE(b->gameObject()->activeSelf());
}

TEST_F(Props, ABrokenPropDropsFiveCoinsRoundItAndNoneInFreeRide) {
    Breakable* b = Prop({10, 0.5f, 10});
    b->Break();
    const std::vector<Vector3> out = CoinsOut();
    ASSERT_EQ(out.size(), 5u);
    for (size_t i = 0; i < out.size(); ++i) {
        // Coins lie 40 degrees apart on a 6 m circle, 3 m above the prop. Coin 0 at -40 degrees is
        // about 3.86 m to the -X side and 4.60 m ahead.
        const float angle = -40.0f * (i + 1) * kDeg2Rad;
        const Vector3 want = Vector3{10, 3.5f, 10} + Vector3{std::sin(angle), 0, std::cos(angle)} * 6;
        EXPECT_LT((out[i] - want).magnitude(), 0.01f) << "coin " << i;
    }
    // The first prop's coins go back to the pool, or they would be counted against the second
    // prop.
    for (const auto& c : coins->pooledObjects) c->SetActive(false);
    gm->omegaManMode = true;
    Prop({-10, 0.5f, 10})->Break();
    EXPECT_TRUE(CoinsOut().empty());
}

TEST_F(Props, OnlyShotsUnderFourTenthsOfASecondApartLightFires) {
    Breakable* b = Prop({0, 0.5f, 20}, 100);
    // The box starts without children, so the child count is the number of fires lit on it.
    auto fires = [&] { return static_cast<int>(b->transform()->children().size()); };
    b->GotShot(1);
    seconds(0.5f);
    b->GotShot(1);
    EXPECT_EQ(fires(), 0);
    // 0.2 s is 12 frames, inside the limit, while the earlier pause of 30 frames was outside it.
    // The three shots cost a point apiece whether or not they light a fire.
    seconds(0.2f);
    b->GotShot(1);
    EXPECT_EQ(fires(), 1);
    EXPECT_EQ(b->hitpoints, 97);
}

TEST_F(Props, AFuelBarrelRammedGoesOffBetweenTwoPointThreeFiveAndThreePointEightSeconds) {
    GameObject* go = Box("barrel", {0, 0.6f, 30}, {1, 1.2f, 1});
    go->AddComponent<Rigidbody>();
    go->AddComponent<Pushable>();
    auto* e = go->AddComponent<Explodable>();
    frames(1);
    ASSERT_GE(e->delay, 0.05f - 1e-4f);
    ASSERT_LE(e->delay, 1.5f);
    Ram(go->transform()->position(), "Player", 12);
    // Shared by both loops, so 60 frames bound the wait for the ram and 600 bound the whole test.
    int frame = 0;
    while (!e->broken && frame < 60) frames(1), ++frame;
    ASSERT_TRUE(e->broken) << "set off by the ram";
    const float setOff = Time::time();
    while (go->activeSelf() && frame < 600) frames(1), ++frame;
    const float after = Time::time() - setOff;
    // Both moments are read at frame ends, hence the two frames of slack. The outer limits are 2.3
    // plus the smallest and the largest delay: 2.35 and 3.8.
    EXPECT_NEAR(after, 2.3f + e->delay, 2.0f / 60);
    EXPECT_GE(after, 2.35f - 2.0f / 60);
    EXPECT_LE(after, 3.8f + 2.0f / 60);
}

TEST_F(Props, APropIsHeldStillUntilAPlayerOrEnemyTouchesIt) {
    const struct { const char* tag; bool loose; } rows[] = {{"Untagged", false}, {"Player", true}, {"Enemy", true}};
    float x = -40;
    for (const auto& r : rows) {
        // x grows before use, giving -20, 0 and 20, so the rams stay well apart.
        GameObject* go = Box("crate", {x += 20, 0.6f, 40}, {1, 1, 1});
        auto* rb = go->AddComponent<Rigidbody>();
        auto* p = go->AddComponent<Pushable>();
        frames(1);
        EXPECT_TRUE(rb->isKinematic());
        Ram(go->transform()->position(), r.tag, 8);
        frames(30);
        EXPECT_EQ(p->collided, r.loose) << r.tag;
        EXPECT_EQ(rb->isKinematic(), !r.loose) << r.tag;
    }
}

TEST_F(Props, TheSpeedCapKeepsTheDirection) {
    GameObject* go = GameObject::Create("fast");
    go->transform()->setPosition({0, 50, 60});
    auto* rb = go->AddComponent<Rigidbody>();
    rb->setUseGravity(false);
    go->AddComponent<LimitVelocity>();
    // A 3-4-5 triangle: the speed is 50, and capped to 40 it becomes 24 and 32, still in the ratio
    // 0.75.
    rb->setVelocity(Vector3{30, 0, 40});
    frames(2);
    EXPECT_NEAR(rb->velocity().magnitude(), 40, 0.1f);
    EXPECT_NEAR(rb->velocity().x / rb->velocity().z, 0.75f, 0.01f);
}

TEST_F(Props, AFuelBarrelsLidFliesUpAndOnlyCollidesOnceItStopsRising) {
    GameObject* blast = Instantiate(Templates::Get("FuelBarrelBlast"), {0, 0, 30}, Quaternion::identity());
    Transform* lid = blast->transform()->Find("lid");
    ASSERT_NE(lid, nullptr);
    auto* body = lid->gameObject()->GetComponent<Rigidbody>();
    auto* box = lid->gameObject()->GetComponent<BoxCollider>();
    frames(2);
    EXPECT_GT(body->velocity().y, 5) << "thrown up";
    EXPECT_LT(body->velocity().magnitude(), 30) << "by its own throw, not the blast's push";
    EXPECT_FALSE(box->enabled()) << "held back while it rises";
    float top = lid->position().y;
    // Ends when the lid has nearly stopped rising, or after two seconds if it never does.
    for (int i = 0; i < 120 && body->velocity().y >= 0.1f; ++i) {
        top = std::max(top, lid->position().y);
        frames(1);
    }
    // One more frame gives the lid a chance to react to the slowed rise before its collider is
    // checked.
    frames(1);
    EXPECT_TRUE(box->enabled()) << "on at the top of its arc";
    EXPECT_GT(top, 5);
}

TEST_F(Props, AWreckIsThrownAheadAsItAppearsAndABodyComingBackIsStopped) {
    GameObject* wreck = Box("wreck", {0, 30, 0}, {2, 1, 4});
    // A quarter turn points the wreck's forward along +X; a thrust of 300 on a mass of 100 gives 3
    // m/s.
    wreck->transform()->setEulerAngles({0, 90, 0});
    wreck->SetActive(false);
    auto* rb = wreck->AddComponent<Rigidbody>();
    rb->setUseGravity(false);
    rb->setMass(100);
    wreck->AddComponent<crashedCar>()->thrust = 300;
    wreck->SetActive(true);
    frames(1);
    EXPECT_NEAR(rb->velocity().x, 3, 0.05f) << "along its heading";

    Debug::StartCapture();
    wreck->SetActive(false);
    auto* stop = wreck->AddComponent<ZeroVelocity>();
    stop->rb = Handle<Rigidbody>(rb);
    wreck->SetActive(true);
    // Read before any frame runs, so the stop must happen during activation itself.
    EXPECT_EQ(rb->velocity(), Vector3());
    EXPECT_EQ(Debug::CountCaptured("Zero Velocity"), 1);
    stop->rb.reset();
    wreck->SetActive(false);
    wreck->SetActive(true);
    EXPECT_EQ(Debug::CountCaptured("Zero Velocity"), 2) << "without a body it only logs";
}

TEST_F(Props, ARagdollIsPushedAlongThePlayersTravelAndUpNoHarderThanFiveHundred) {
    GameObject* car = Box("player", {0, 30, -20}, {2, 1, 4});
    auto* carBody = car->AddComponent<Rigidbody>();
    carBody->setUseGravity(false);
    gm->player = Handle<GameObject>(car);
    GameObject* torso = Box("Torso", {0, 30, 20}, {0.5f, 0.7f, 0.3f});
    auto* rb = torso->AddComponent<Rigidbody>();
    rb->setUseGravity(false);
    rb->setMass(10);
    auto* push = torso->AddComponent<RagdollForceCS>();
    frames(1);
    // Push is speed times force: 10 x 2 = 20 on a mass of 10 gives 2 m/s. 25 x 40 = 1000 is held
    // to 500 and gives 50.
    const struct { float speed; int force; float along; } rows[] = {{10, 2, 2}, {25, 40, 50}};
    for (const auto& r : rows) {
        carBody->setVelocity({0, 0, r.speed});
        // Clears the speed left by the row before, which would otherwise add to this push.
        rb->setVelocity({});
        push->Push(r.force);
        frames(1);
        EXPECT_NEAR(rb->velocity().z, r.along, 0.1f) << r.speed << " x " << r.force;
        EXPECT_NEAR(rb->velocity().y, r.along, 0.1f) << r.speed << " x " << r.force;
    }
}

}  // namespace
