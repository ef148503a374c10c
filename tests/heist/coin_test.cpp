// A coin: nothing to take while it warms up, its value once it is ready, and nothing once the
// round is over, so the results stand.
#include "engine/core/time.h"
#include "game/CollectableValue.h"
#include "tests/heist/heist_fixture.h"

using namespace eng;
using namespace heist_test;

namespace {

class Coins : public HeistTest {
protected:
    CollectableValue* coin() {
        GameObject* go = GameObject::Create("coin");
        go->SetActive(false);
        auto* c = go->AddComponent<CollectableValue>();
        c->value = 5;
        go->SetActive(true);
        return c;
    }
};

TEST_F(Coins, ACoinPaysOnceReadyAndNothingAfterTheRoundIsOver) {
    startRound();
    CollectableValue* c = coin();
    frames(30);
    EXPECT_FALSE(c->activated) << "still warming up at half a second";
    frames(60);
    EXPECT_TRUE(c->activated);
    const int before = gm->currentMoney;
    c->Collect();
    EXPECT_GT(gm->currentMoney, before);
    EXPECT_FALSE(c->gameObject()->activeSelf());

    CollectableValue* late = coin();
    frames(90);
    gm->gameOver = true;
    const int after = gm->currentMoney;
    late->Collect();
    EXPECT_EQ(gm->currentMoney, after);
    EXPECT_FALSE(late->gameObject()->activeSelf());
}

}  // namespace
