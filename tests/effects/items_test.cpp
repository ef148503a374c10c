// The item-box pool and the box that hands out the next perk card.
#include "engine/core/templates.h"
#include "engine/core/time.h"
#include "engine/physics/collider.h"
#include "garage/UpgradeManager.h"
#include "tests/effects/effects_fixture.h"
#include "weapons/ItemBox.h"
#include "weapons/ItemPooler.h"

using namespace eng;
using namespace effects_test;

namespace {

// Round object, garage and car exist before the pool is switched on, and the box template is
// registered before the pool is given a reference to it. Half a second then passes, so waits in
// the tests count from a pool that is already running.
class ItemTest : public ::testing::Test {
public:
    GameManager* gm = nullptr;
    UpgradeManager* garage = nullptr;
    ItemPooler* items = nullptr;
    GameObject* car = nullptr;

    void SetUp() override {
        gm = MakeRound();
        garage = GameObject::Create("UpgradeManager")->AddComponent<UpgradeManager>();
        car = GameObject::Create("PELAAJA");
        car->setLayer(16);
        car->AddComponent<BoxCollider>();
        gm->playerTransform = car->transform();
        Templates::Register("TestItemBox", [](GameObject* root) { root->AddComponent<ItemBox>(); });
        GameObject* go = nullptr;
        items = AddInactive<ItemPooler>(go, "ItemPooler");
        items->itemBox = TemplateRef("TestItemBox");
        go->SetActive(true);
        seconds(0.5f);
    }
    int activeCards() const {
        int n = 0;
        for (bool on : garage->activeItems) n += on ? 1 : 0;
        return n;
    }
};

}  // namespace

TEST_F(ItemTest, PoolWaitsOneSecondBetweenHandOuts) {
    GameObject* box = items->getItemBox();
    ASSERT_NE(box, nullptr);
    // The box was not switched on, so it still counts as free; the refusal comes from the wait
    // alone. After 1.1 s the same box is handed out again.
    EXPECT_EQ(items->getItemBox(), nullptr) << "within 1 s, even though the box is still free";
    seconds(1.1f);
    EXPECT_EQ(items->getItemBox(), box);
}

TEST_F(ItemTest, PoolGivesNothingWhileEveryCardIsOn) {
    // Fills the list at its present size, so no card is left for a box to give.
    garage->activeItems.assign(garage->activeItems.size(), true);
    EXPECT_EQ(items->getItemBox(), nullptr);
}

// The caller switches on the box it gets. The box stays 6 m above the car, is still on after 2.5 s
// and has gone by 2.7 s, though nothing has touched it. Cards are counted before and after, so it
// does not matter which card was dealt.
TEST_F(ItemTest, BoxFollowsTheCarThenHandsOutItsCardByItself) {
    garage->ResetRound();
    int before = activeCards();
    GameObject* box = items->getItemBox();
    ASSERT_NE(box, nullptr);
    box->SetActive(true);
    car->transform()->setPosition({10, 0, 5});
    seconds(1);
    EXPECT_EQ(box->transform()->position(), Vector3(10, 6, 5));
    seconds(1.5f);
    EXPECT_TRUE(box->activeSelf());
    seconds(0.2f);
    EXPECT_FALSE(box->activeSelf());
    EXPECT_TRUE(box->GetComponent<ItemBox>()->aktivoitu);
    EXPECT_EQ(activeCards(), before + 1);
}

TEST_F(ItemTest, OnlyThePlayersCarBodyCollectsTheBox) {
    GameObject* box = items->getItemBox();
    box->SetActive(true);
    GameObject* cop = GameObject::Create("cop");
    auto* copBody = cop->AddComponent<BoxCollider>();
    frames(1);
    // The trigger is sent straight to the box, so no physics contact is needed. The cop is neither
    // on layer 16 nor the round's player, and its touch must leave the box on for the car's touch
    // that follows.
    Engine::SendTrigger(box, Engine::Phase::Enter, copBody);
    EXPECT_TRUE(box->activeSelf());
    Engine::SendTrigger(box, Engine::Phase::Enter, car->GetComponent<BoxCollider>());
    EXPECT_FALSE(box->activeSelf());
}
