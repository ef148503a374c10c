// The perk card deck: the lottery, the cards kept over an extra life, the deck's queries and
// each card's effect on the round.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/data/settings.h"
#include "tests/garage/garage_fixture.h"

namespace {

using eng::PlayerPrefs;
using garage_test::GarageTest;

// Deals cards until the one with `id` is dealt.
void dealUntil(UpgradeManager* um, int id) {
    while (!um->perkDeckInUse.empty() && !um->isItemActive(id)) um->ActivateNextItem();
    ASSERT_TRUE(um->isItemActive(id));
}

TEST_F(GarageTest, LotteryPrizes) {
    struct Case {
        float draw;
        int prize;
    } cases[] = {{0.04f, 2000}, {0.1f, 750}, {0.3f, 500}, {0.6f, 250}};
    for (const Case& c : cases) EXPECT_EQ(UpgradeManager::LotteryPrize(c.draw), c.prize) << c.draw;
    EXPECT_EQ(um->perkItemList[7].description, "Win up to $2000");
}

TEST_F(GarageTest, AnExtraLifeKeepsOnlyTheSidekick) {
    dealUntil(um, 4);
    um->ResetItemsExceptExtraLife();
    EXPECT_TRUE(um->isItemActive(4));
    EXPECT_EQ(um->strItemList(), "");
    for (int id = 0; id < UpgradeManager::kCardSlots; ++id) {
        if (id == 4) continue;
        EXPECT_FALSE(um->isItemActive(id)) << id;
    }
}

TEST_F(GarageTest, DeckQueries) {
    for (int id : {4, 19}) EXPECT_TRUE(um->isItemPowerful(id)) << id;
    for (int id : {0, 1, 2, 24, -1}) EXPECT_FALSE(um->isItemPowerful(id)) << id;
    for (int id : {2, 7, 12, 18}) EXPECT_TRUE(um->isItemCampaignOnly(id)) << id;
    EXPECT_FALSE(um->isItemCampaignOnly(24));
    EXPECT_EQ(um->getPerkNameByID(19), "*DRONE*");
    EXPECT_EQ(um->getPerkNameByID(10), "N/A");
    EXPECT_EQ(um->getDeckCount(), 22);

    // The deck screen lists every card in definition order with its place in the shuffle.
    std::string order = um->getDeckOrder();
    EXPECT_EQ(std::count(order.begin(), order.end(), '\n'), 22);
    const int top = um->perkItemList[static_cast<size_t>(um->perkDeckInUse.front())].index;
    EXPECT_NE(order.find("1\t" + um->getPerkNameByID(top) + "\n"), std::string::npos) << order;

    // The next card's name shows once the stored experience reaches its step.
    EXPECT_EQ(um->getNextCardName(), "N/A");
    PlayerPrefs::SetInt("nExperience", 20000);
    EXPECT_EQ(um->getNextCardName(), um->getPerkNameByID(top));
    EXPECT_EQ(um->getNextCardPowerStatus(), top == 4 || top == 19);

    um->ActivateNextItem();
    EXPECT_EQ(um->strItemList(), um->getPerkNameByID(top) + "\n");
    std::vector<int> free = um->getListOfFreeItems();
    EXPECT_EQ(free.size(), 23u);
    EXPECT_EQ(std::count(free.begin(), free.end(), top), 0);
    for (int id : um->getListOfFreeItems(1)) EXPECT_TRUE(id == 0 || id == 1 || id == 4) << id;
    for (int id : um->getListOfFreeItems(2)) EXPECT_FALSE(um->isItemCampaignOnly(id)) << id;
}

// What the cards dealt once do to the round; the cards that act while on are asked by the
// car, damage and getaway code through isItemActive.
TEST_F(GarageTest, CardsDealtChangeTheRound) {
    gm->loadingDone = true;
    gm->GameStart();
    const int baseHP = gm->getCurrentMaxHP();
    while (!um->perkDeckInUse.empty()) um->ActivateNextItem();
    EXPECT_EQ(gm->getCurrentMaxHP(), baseHP + 9);
    EXPECT_EQ(um->getExtraFP(), 3);
    EXPECT_EQ(um->rateOfFire, 0.75f);
    EXPECT_EQ(gm->fallDamage, 0);
    EXPECT_EQ(gm->getExtraTurbo(), 8 + um->getCVTurbo());
    int prize = PlayerPrefs::GetInt("PrizeMoney");
    EXPECT_EQ(gm->currentMoney, prize);  // the lottery pays into the round
    for (int id : {2, 5, 9, 14, 18, 21, 22, 23}) EXPECT_TRUE(um->isItemActive(id)) << id;
    um->ItemSettings(15, false);  // a card switched off undoes itself
    EXPECT_EQ(um->rateOfFire, 1.0f);
    EXPECT_FALSE(um->isItemActive(15));
    EXPECT_EQ(um->strItemList().find("FAST FIRE"), std::string::npos);

    gm->GameStart();  // a new round clears every card
    EXPECT_EQ(gm->getCurrentMaxHP(), baseHP);
    EXPECT_EQ(um->rateOfFire, 1.0f);
    EXPECT_EQ(gm->fallDamage, 1);
    EXPECT_EQ(um->perkDeckInUse.size(), 22u);
}

}  // namespace
