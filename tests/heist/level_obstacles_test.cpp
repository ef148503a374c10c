// Progress gates and tutorial save points: a gate shows or goes once, when its wave, payout
// multiplier or full clear is reached, switching its collider, mesh and nav obstacle together;
// a save point moves the tutorial's respawn point only in the tutorial, for the player, once.
#include "engine/core/templates.h"
#include "engine/nav/agent.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/renderer.h"
#include "game/LevelObstacles.h"
#include "tests/heist/heist_fixture.h"
#include "tests/support/sim_run.h"
#include "ui/Tutoriaali.h"

using namespace eng;
using namespace heist_test;

namespace {

// Builds gates and save points from plain components and steps a started round frame by frame to
// see when they act, then runs the real tutorial scene through the simulator. Gate() makes an
// object with the three parts a gate switches, Standing() reads them back as one state, and Dust()
// counts the effects left behind by their tag. The conditions are set straight on the one
// GameManager the cases share, so its wave, multiplier and bag counts go back to 0 after each
// case.
class LevelObstacles : public HeistTest {
protected:
    void SetUp() override {
        HeistTest::SetUp();
        Templates::Register("TestGateDust", [](GameObject* root) { root->setTag("TestGateDust"); });
        startRound();
    }

    // The three parts go on before the gate itself, and setup runs before the caller steps a
    // frame. Being a plain function pointer, setup takes only lambdas that capture nothing.
    static LevelDependentObstacle* Gate(void (*setup)(LevelDependentObstacle&)) {
        GameObject* go = GameObject::Create("Gate");
        go->AddComponent<BoxCollider>();
        go->AddComponent<MeshRenderer>();
        go->AddComponent<NavMeshObstacle>();
        auto* gate = go->AddComponent<LevelDependentObstacle>();
        gate->exploPrefab = TemplateRef("TestGateDust");
        setup(*gate);
        return gate;
    }
    static bool Standing(GameObject* go) {
        const bool c = go->GetComponent<BoxCollider>()->enabled(), r = go->GetComponent<MeshRenderer>()->enabled(),
                   n = go->GetComponent<NavMeshObstacle>()->enabled();
        // A mismatch is reported but does not stop the test, so the collider's state is still
        // returned.
        EXPECT_TRUE(c == r && r == n) << "collider, mesh and nav obstacle switch together";
        return c;
    }
    static int Dust() { return static_cast<int>(GameObject::FindGameObjectsWithTag("TestGateDust").size()); }
    // Adding a half rounds to the nearest frame at 60 a second: 1.1 s becomes 66 frames, even if
    // the product lands just under 66.
    static void seconds(float s) { frames(static_cast<int>(s * 60 + 0.5f)); }
};

TEST_F(LevelObstacles, AGateChangesOnceWhenItsConditionIsReached) {
    const struct {
        const char* what;
        void (*setup)(LevelDependentObstacle&);
        void (*reach)(GameManager&);
        void (*fallShort)(GameManager&);
    } rows[] = {
        {"a wave gate goes at the wave after its minimum", [](LevelDependentObstacle& g) { g.remove = true; },
         [](GameManager& m) { m.currentWave = 3; }, [](GameManager& m) { m.currentWave = 2; }},
        {"a multiplier gate appears at its minimum",
         [](LevelDependentObstacle& g) {
             // With the wave switched off the multiplier decides, and meeting the minimum is
             // enough: 2 is short of 3, and 3 reaches it.
             g.dependsOnWave = false;
             g.minimumLevel = 3;
         },
         [](GameManager& m) { m.moneyMultiplier = 3; }, [](GameManager& m) { m.moneyMultiplier = 2; }},
        {"a full-clear gate goes once every bag is in",
         [](LevelDependentObstacle& g) {
             g.allBagsCollected = true;
             g.remove = true;
         },
         [](GameManager& m) { m.moneyBagsCollected = 2; },
         [](GameManager& m) {
             // One bag of two is short. Wave 9 is far past the 3 that moves the first row's gate,
             // so a full-clear gate that still looked at the wave would go too early.
             m.moneyBagsCollected = 1;
             m.currentWave = 9;
         }},
    };
    for (const auto& r : rows) {
        gm->moneyBagLocations = 2;
        r.fallShort(*gm);
        LevelDependentObstacle* gate = Gate(r.setup);
        GameObject* go = gate->gameObject();
        // Copied while the component exists: after the change it is expected to be gone, so the
        // later lines use go and this copy instead of gate.
        const bool removes = gate->remove;
        // Dust from earlier rows may still be in the scene, so only the difference counts.
        const int dustBefore = Dust();
        seconds(1.5f);
        // A gate that will be removed stands at first, and one that will appear starts hidden, so
        // the expected state is the remove flag itself, and its opposite after the change.
        EXPECT_EQ(Standing(go), removes) << r.what << ": its starting state holds while short";
        EXPECT_EQ(Dust() - dustBefore, removes ? 0 : 1) << r.what << ": a gate hidden at the start leaves its dust";
        r.reach(*gm);
        seconds(1.1f);
        EXPECT_EQ(Standing(go), !removes) << r.what;
        EXPECT_EQ(go->GetComponent<LevelDependentObstacle>(), nullptr) << r.what << ": the change is once";
        r.fallShort(*gm);
        seconds(1.1f);
        EXPECT_EQ(Standing(go), !removes) << r.what << ": falling back does not undo it";
        EXPECT_TRUE(go->GetComponent<NavMeshObstacle>()->carving) << r.what;
        Destroy(go);
        gm->currentWave = 0;
        gm->moneyMultiplier = 0;
        gm->moneyBagsCollected = 0;
    }
}

TEST_F(LevelObstacles, ASavePointMovesTheTutorialRespawnOnceAndOnlyForThePlayer) {
    GameObject* respawn = GameObject::Create("Start");
    GameObject* point = GameObject::Create("SavePoint");
    point->transform()->setPosition({0, 0, 30});
    point->transform()->setRotation(Quaternion::Euler(0, 90, 0));
    // Turned 90 degrees about y, the 10-unit side of the box lies along z, from 25 to 35. The car
    // is inside it at z 30 and well outside at -30.
    auto* box = point->AddComponent<BoxCollider>();
    box->setSize({10, 4, 4});
    box->setIsTrigger(true);
    auto* marker = point->AddComponent<MeshRenderer>();
    auto* save = point->AddComponent<SavePoint>();
    save->respawn = respawn->transform();
    car->AddComponent<Rigidbody>()->setIsKinematic(true);
    frames(2);
    EXPECT_FALSE(marker->enabled()) << "the marker is for the level's maker only";

    // Outside the tutorial, and for anything but the player, nothing moves.
    car->transform()->setPosition({0, 0, 30});
    frames(3);
    EXPECT_EQ(respawn->transform()->position(), Vector3()) << "no tutorial";
    // The car leaves before the tutorial exists, so that its later arrival is a new entry into the
    // trigger. The successful case has to come last, because it uses the save point up.
    car->transform()->setPosition({0, 0, -30});
    frames(3);
    GameObject* tutorial = GameObject::Create("Tutorial");
    tutorial->AddComponent<Tutoriaali>();
    GameObject* other = GameObject::Create("Civilian");
    other->AddComponent<BoxCollider>();
    other->AddComponent<Rigidbody>()->setIsKinematic(true);
    other->transform()->setPosition({0, 0, 30});
    frames(3);
    EXPECT_EQ(respawn->transform()->position(), Vector3()) << "not the player";

    car->transform()->setPosition({0, 0, 30});
    frames(3);
    // The extra parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    EXPECT_EQ(respawn->transform()->position(), (Vector3{0, 0, 30}));
    EXPECT_NEAR(respawn->transform()->eulerAngles().y, 90, 0.1f);
    EXPECT_EQ(GameObject::Find("SavePoint"), nullptr) << "a save point is used once";
}

// In the real tutorial: passing a save point moves the start there, and the gate before the
// way out stands while the jobs are not done.
TEST(LevelObstaclesSim, InTheTutorialASavePointMovesTheStartAndTheWayOutGateStands) {
    const std::string fields = "frame,SpawnSpots/Start:Transform.position,WayOutGate:BoxCollider.enabled";
    // The script places the player at frame 60 and a row is printed every 50 frames, so the first
    // row shows the original start and the third the moved one.
    const test::SimRun run = test::RunSim("60 place tag:Player at TutorialSavePoints/SavePoint2\n",
                                          {"--scene", "tutorial", "--frames", "150", "--every", "50", "--print", fields});
    ASSERT_EQ(run.code, 0) << run.err;
    ASSERT_EQ(run.rows.size(), 3u) << run.out;
    EXPECT_NEAR(run.rows[0]["SpawnSpots/Start:Transform.position"][0].get<float>(), 109.6f, 0.1f) << run.out;
    EXPECT_EQ(run.rows[2]["SpawnSpots/Start:Transform.position"][0].get<float>(), 600.0f) << run.out;
    EXPECT_EQ(run.rows[2]["SpawnSpots/Start:Transform.position"][2].get<float>(), 400.0f) << run.out;
    EXPECT_EQ(run.rows[2]["WayOutGate:BoxCollider.enabled"], true) << run.out;
}

}  // namespace
