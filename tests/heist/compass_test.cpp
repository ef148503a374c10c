// The compass points at the nearest waiting spot, the goal while a crew is on board, and the
// nearest exit in reach; switched off it chooses nothing and keeps its last target.
#include "game/MyName.h"
#include "tests/heist/heist_fixture.h"
#include "ui/CompassTarget.h"

using namespace eng;
using heist_test::HeistTest;

namespace {

// Places two spots, a goal and an exit at different positions around a car at the origin and
// checks which one CheckMap chooses. The tests steer it through the spots' occupied flags and the
// mode, crew and bag counts on gm, then call CheckMap directly and compare positions, so no two
// candidates may share one. The compass keeps its target between calls, which makes the order of
// calls and table rows part of each test.
class Compass : public HeistTest {
public:
    CompassTarget* compass = nullptr;
    GameObject* near = nullptr;  // the nearer spot, "Bank"
    GameObject* far = nullptr;
    GameObject* exit = nullptr;

    void SetUp() override {
        HeistTest::SetUp();
        // The far spot is created before the near one, so a choice by creation order instead of
        // distance would fail.
        far = spot({0, 0, 200});
        near = spot({0, 0, 60});
        near->AddComponent<MyName>()->myName = "Bank";
        destination({0, 0, 300});
        destination({0, 0, -300});
        exit = exitAt({300, 0, 0});
        startRound();
        compass = car->AddComponent<CompassTarget>();
        // No getaway is started here, so the goal is assigned and placed by hand.
        gm->heistGoal = goal;
        goal->transform()->setPosition({0, 0, -300});
        frames(1);
    }
    static GameObject* exitAt(Vector3 at) {
        GameObject* e = GameObject::Create("Exit");
        e->setTag("Exit");
        e->transform()->setPosition(at);
        return e;
    }
    void waiting(GameObject* s, bool bag) { s->GetComponent<MoneySpawnpoint>()->occupied = bag; }
};

TEST_F(Compass, PicksSpotGoalAndExitInTurn) {
    struct Case {
        const char* what;
        int mode;
        bool nearBag, farBag, crew, allRobbed;
        // A pointer to member lets each row name its expected object; goal comes from the base
        // fixture and converts to this type.
        GameObject* Compass::*target;
        const char* closest;
    } cases[] = {
        {"the only waiting spot", 1, false, true, false, false, &Compass::far, ""},
        {"the nearer of two waiting spots", 1, true, true, false, false, &Compass::near, "Bank"},
        {"no bag waits: the last spot stays", 1, false, false, false, false, &Compass::near, "Bank"},
        {"a crew on board: the goal", 1, true, true, true, false, &Compass::goal, "Bank"},
        {"every spot robbed: the exit", 1, true, true, false, true, &Compass::exit, ""},
        {"closest exit mode", 2, true, true, false, false, &Compass::exit, ""},
    };
    for (const Case& c : cases) {
        waiting(near, c.nearBag);
        waiting(far, c.farBag);
        gm->currentCompassDir = c.mode;
        gm->playerCarPopulated = c.crew;
        // Every spot counts as robbed once the collected bags equal the number of spots.
        gm->moneyBagsCollected = c.allRobbed ? gm->moneyBagLocations : 0;
        compass->CheckMap();
        EXPECT_EQ(compass->getCurrentGoal(), (this->*c.target)->transform()->position()) << c.what;
        EXPECT_EQ(gm->currentTargetPos, (this->*c.target)->transform()->position()) << c.what;
        if (c.mode == 1 && !c.allRobbed) EXPECT_EQ(gm->currentClosest, c.closest) << c.what;
    }
}

TEST_F(Compass, SwitchedOffChoosesNothingAndKeepsTheLastTarget) {
    gm->Compass(false);
    waiting(near, true);
    compass->CheckMap();
    EXPECT_EQ(compass->getCurrentGoal(), Vector3()) << "nothing chosen yet";
    gm->setCompassDir(1);
    compass->CheckMap();
    EXPECT_EQ(compass->getCurrentGoal(), near->transform()->position());
    gm->Compass(false);
    // With these flags a working compass would move on to the far spot, so staying on the near one
    // shows that it is off.
    waiting(near, false);
    waiting(far, true);
    compass->CheckMap();
    EXPECT_FALSE(compass->activated);
    EXPECT_EQ(compass->getCurrentGoal(), near->transform()->position());
}

TEST_F(Compass, DropsTheSpotWhileTheGetawayTimerRuns) {
    waiting(near, true);
    gm->timerWorking = true;
    compass->TargetIsMoney();
    EXPECT_FALSE(compass->moneyTarget);
    EXPECT_FALSE(compass->currentTarget);
}

TEST_F(Compass, DistanceTextIsEmptyWithinAMetre) {
    struct Case {
        float metres;
        // Whole metres, cut down but not below 1: 42.7 gives 42, 1.5 gives 1 and 0.5 is raised to
        // 1. At 1 the text is empty.
        float curDist;
        const char* text;
    } cases[] = {{0.5f, 1, ""}, {1.5f, 1, ""}, {42.7f, 42, "42m"}};
    waiting(near, true);
    compass->CheckMap();
    for (const Case& c : cases) {
        car->transform()->setPosition(near->transform()->position() - Vector3(0, 0, c.metres));
        // FixedUpdate is called without a frame in between, so the flag is set by hand and the
        // target is the one CheckMap chose before the loop.
        compass->activated = true;
        compass->FixedUpdate();
        EXPECT_EQ(gm->curDist, c.curDist) << c.metres;
        EXPECT_EQ(gm->currentDistText, c.text) << c.metres;
    }
}

}  // namespace
