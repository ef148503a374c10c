// The goal pays and lifts itself out of reach, an exit wins once, and the level start
// refuses a car index past the end of the car table.
#include "engine/core/templates.h"
#include "game/ExitZone.h"
#include "game/HeistGoal.h"
#include "game/PlayerSpawn2.h"
#include "tests/heist/heist_fixture.h"
#include "ui/CompassTarget.h"

using namespace eng;
using heist_test::HeistTest;

namespace {

using GoalAndExits = HeistTest;

// Checks how a getaway and a round end, and how a level start places the car. The trigger methods
// are called directly with the car's collider, so no physics step is needed, and the results are
// read from gm. PlayerSpawn2 takes its input from gm as well: the car table, the chosen index and
// loadingDone are set before the component is added.
TEST_F(GoalAndExits, GoalPaysTheCrewAndLiftsItself) {
    spot({0, 0, 200});
    spot({0, 0, -200});
    destination({0, 0, 100});
    Destroy(goal);
    frames(1);
    GameObject* goalObject = Instantiate(Templates::Get("HeistGoal"));
    goalObject->setName("HeistGoal");
    startRound();
    gm->GetawayStart("Bank", 3);
    ASSERT_EQ(gm->heistGoal.get(), goalObject);
    const Vector3 at = goalObject->transform()->position();
    car->transform()->setPosition(at);
    // This local hides the fixture's goal, which points to the object destroyed above.
    auto* goal = goalObject->GetComponent<HeistGoal>();
    goal->OnTriggerEnter(carBody);
    EXPECT_FALSE(gm->playerCarPopulated);
    EXPECT_EQ(gm->currentMoney, 2000);
    EXPECT_EQ(gm->moneyBagsCollected, 1);
    EXPECT_EQ(gm->currentTarget, "");
    EXPECT_FLOAT_EQ(goalObject->transform()->position().y, at.y + 1000);
    goal->OnTriggerEnter(carBody);
    EXPECT_EQ(gm->currentMoney, 2000) << "no crew on board, nothing more is paid";
    frames(60);
    EXPECT_FALSE(gm->robbersOnTheRun) << "0.9 s later the next bag may be entered";
}

TEST_F(GoalAndExits, ExitWinsTheRoundOnce) {
    GameObject* exit = GameObject::Create("ExitZone");
    auto* zone = exit->AddComponent<ExitZone>();
    startRound();
    gm->playerCarPopulated = true;
    // Money on board without a getaway, so that any payment at the exit would show in
    // currentMoney.
    gm->moneyOnBoard = 4000;
    zone->OnTriggerEnter(carBody);
    EXPECT_TRUE(zone->playerEntered);
    EXPECT_TRUE(gm->win);
    EXPECT_TRUE(gm->gameOver);
    EXPECT_EQ(gm->currentMoney, 0) << "the crew on board is not paid";
    gm->gameOver = false;  // a second entry must not end a second round
    gm->win = false;
    // Staying in the zone is a second way to trigger the exit, and playerEntered has to block it
    // too.
    zone->OnTriggerStay(carBody);
    EXPECT_FALSE(gm->gameOver);
}

TEST_F(GoalAndExits, CarIndexEqualToTheTableLengthPlacesNoCar) {
    GameObject* s = GameObject::Create("Spawn");
    s->setTag("Respawn");
    // A table of one car: index 0 is valid and index 1 equals the length.
    gm->vehicles = {TemplateRef("Car_SEDAN")};
    struct Case {
        int chosen;
        bool placed;
    } cases[] = {{0, true}, {1, false}, {-1, false}};
    for (const Case& c : cases) {
        // Without this the car placed by the first row would still be there and count as placed in
        // the next ones.
        gm->player.reset();
        gm->chosenVehicles[0] = c.chosen;
        gm->loadingDone = true;
        GameObject::Create("Level")->AddComponent<PlayerSpawn2>();
        EXPECT_EQ(gm->player.get() != nullptr, c.placed) << "car " << c.chosen;
        if (GameObject* placed = gm->player.get()) {
            EXPECT_TRUE(placed->CompareTag("Player")) << "the triggers look for the player's tag";
            EXPECT_NE(placed->GetComponent<CompassTarget>(), nullptr);
        }
        // The count stays at 1 over all rows, so spots do not pile up from one level start to the
        // next, even when no car is placed.
        EXPECT_EQ(gm->playerSpawnspots.size(), 1u);
    }
}

}  // namespace
