// Breakable and explodable props, the held-still prop and the speed cap: ram damage, hit
// points, the coin ring, rapid fire, the fuel barrel's countdown and who knocks a prop loose.
#include <cmath>

#include "presentation/Pushable.h"
#include "tests/weapons/weapon_world.h"
#include "weapons/Breakable.h"
#include "weapons/Explodable.h"
#include "weapons/ScorePooler.h"

using namespace eng;
using namespace weapons_test;

namespace {

class Props : public WeaponWorld {
protected:
    ScorePooler* coins = nullptr;

    void SetUp() override {
        WeaponWorld::SetUp();
        Templates::Register("PropTestCoin", [](GameObject* root) { root->AddComponent<Rigidbody>()->setUseGravity(false); });
        GameObject* go = GameObject::Create("Coins");
        go->SetActive(false);
        coins = go->AddComponent<ScorePooler>();
        coins->money = TemplateRef("PropTestCoin");
        coins->pooledAmount = 8;
        go->SetActive(true);
    }

    Breakable* Prop(Vector3 at, int hp = 15) {
        GameObject* go = Box("prop", at, {1, 1, 1});
        go->AddComponent<Rigidbody>()->setIsKinematic(true);
        auto* b = go->AddComponent<Breakable>();
        b->hitpoints = hp;
        frames(1);
        return b;
    }

    std::vector<Vector3> CoinsOut() const {
        std::vector<Vector3> out;
        for (const auto& c : coins->pooledObjects)
            if (c.get() && c->activeSelf()) out.push_back(c->transform()->position());
        return out;
    }

    // A body tagged `tag` sent at `speed` into whatever stands 3 m ahead of it along +Z.
    static void Ram(Vector3 target, const char* tag, float speed) {
        GameObject* car = Box("car", target - Vector3{0, 0, 3}, {1.5f, 1, 1.5f});
        car->setTag(Name(tag));
        auto* rb = car->AddComponent<Rigidbody>();
        rb->setUseGravity(false);
        rb->setMass(1000);
        rb->setVelocity({0, 0, speed});
    }
};

TEST_F(Props, RamDamageGrowsByTenMetresASecondUpToTwoAndTurboAddsTwo) {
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
        const float angle = -40.0f * (i + 1) * kDeg2Rad;
        const Vector3 want = Vector3{10, 3.5f, 10} + Vector3{std::sin(angle), 0, std::cos(angle)} * 6;
        EXPECT_LT((out[i] - want).magnitude(), 0.01f) << "coin " << i;
    }
    for (const auto& c : coins->pooledObjects) c->SetActive(false);
    gm->omegaManMode = true;
    Prop({-10, 0.5f, 10})->Break();
    EXPECT_TRUE(CoinsOut().empty());
}

TEST_F(Props, OnlyShotsUnderFourTenthsOfASecondApartLightFires) {
    Breakable* b = Prop({0, 0.5f, 20}, 100);
    auto fires = [&] { return static_cast<int>(b->transform()->children().size()); };
    b->GotShot(1);
    seconds(0.5f);
    b->GotShot(1);
    EXPECT_EQ(fires(), 0);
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
    int frame = 0;
    while (!e->broken && frame < 60) frames(1), ++frame;
    ASSERT_TRUE(e->broken) << "set off by the ram";
    const float setOff = Time::time();
    while (go->activeSelf() && frame < 600) frames(1), ++frame;
    const float after = Time::time() - setOff;
    EXPECT_NEAR(after, 2.3f + e->delay, 2.0f / 60);
    EXPECT_GE(after, 2.35f - 2.0f / 60);
    EXPECT_LE(after, 3.8f + 2.0f / 60);
}

TEST_F(Props, APropIsHeldStillUntilAPlayerOrEnemyTouchesIt) {
    const struct { const char* tag; bool loose; } rows[] = {{"Untagged", false}, {"Player", true}, {"Enemy", true}};
    float x = -40;
    for (const auto& r : rows) {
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
    rb->setVelocity(Vector3{30, 0, 40});
    frames(2);
    EXPECT_NEAR(rb->velocity().magnitude(), 40, 0.1f);
    EXPECT_NEAR(rb->velocity().x / rb->velocity().z, 0.75f, 0.01f);
}

}  // namespace
