// The garage screens a player reaches from the title: the shop, where a car is browsed and
// bought with banked money through the pop-up, and the garage, where it is fitted. By keys,
// pad, mouse and touch, on the real scenes.
#include <gtest/gtest.h>

#include "engine/core/gameobject.h"
#include "engine/render/camera.h"
#include "engine/render/text_mesh.h"
#include "game/GameManager.h"
#include "garage/UpgradeManager.h"
#include "tests/game_flow/flow_fixture.h"

namespace {

using flow_test::FlowTest;

enum class Via { Keys, Pad, Mouse, Touch };

class ShopWalk : public FlowTest, public ::testing::WithParamInterface<Via> {
public:
    void press(const char* key, int settle = 6) {
        if (GetParam() == Via::Pad && padName(key)) {
            input().padButton(0, padName(key), true);
            frames(1);
            input().padButton(0, padName(key), false);
        } else {
            input().key(key, true);
            frames(1);
            input().key(key, false);
        }
        frames(settle);
    }
    static const char* padName(std::string_view key) {
        if (key == "return") return "action1";
        if (key == "escape") return "action2";
        if (key == "right") return "dpadright";
        if (key == "left") return "dpadleft";
        if (key == "down") return "dpaddown";
        if (key == "up") return "dpadup";
        return nullptr;
    }
    // A click or a tap on an object through the menu camera.
    void point(const char* object) { FlowTest::point(object, GetParam() == Via::Touch); }
    bool pointer() const { return GetParam() == Via::Mouse || GetParam() == Via::Touch; }
    // Presses `moves` then confirm by keys or pad; clicks `object` with a pointer.
    void choose(const char* object, std::initializer_list<const char*> moves) {
        if (pointer()) return point(object);
        for (const char* m : moves) press(m);
        press("return");
    }
    static std::string text(const char* object) {
        eng::GameObject* o = eng::GameObject::Find(object);
        eng::TextMesh* t = o ? o->GetComponent<eng::TextMesh>() : nullptr;
        return t ? t->text : "(none)";
    }
    static bool popupOpen() { return eng::GameObject::Find("Popup") != nullptr; }
};

TEST_P(ShopWalk, ACarIsBrowsedBoughtWithTheBankAndFittedInTheGarage) {
    startThroughPreload();
    frames(5);
    choose("Shop", {"left", "down"});
    ASSERT_TRUE(runUntilScene("shop", 60));
    frames(5);
    EXPECT_EQ(text("Car"), "SEDAN");
    EXPECT_NE(text("PriceTag").find("ALREADY PURCHASED"), std::string::npos) << text("PriceTag");
    for (int i = 0; i < 2; ++i) {
        if (pointer()) point("CarRight");
        else press("right");
    }
    ASSERT_EQ(text("Car"), "PICKUP");
    EXPECT_EQ(text("PriceTag").rfind("<color=#FF6611>BUY THIS CAR:</color>\n\"PICKUP\", $105000", 0), 0u) << text("PriceTag");
    EXPECT_EQ(text("Price"), "<color=#F2093EFF>$ 105000</color>");
    // The car shown is PICKUP's model, in its factory paint, on the turntable.
    eng::GameObject* place = eng::GameObject::Find("Turntable/Place");
    ASSERT_TRUE(place);
    int shown = 0;
    for (eng::Transform* model : place->transform()->children()) shown += model->gameObject()->activeSelf() ? 1 : 0;
    EXPECT_EQ(shown, 1);

    // With an empty bank the pop-up says so, and its confirm buys nothing.
    choose("Buy", {"down"});
    ASSERT_TRUE(popupOpen());
    EXPECT_EQ(text("Popup/Question"), "NOT ENOUGH MONEY\nPICKUP, $105000");
    if (pointer()) point("Popup/Yes");
    else press("return");
    EXPECT_TRUE(popupOpen());
    if (pointer()) point("Popup/No");
    else press("escape");
    ASSERT_FALSE(popupOpen()) << eng::Time::frameCount();
    EXPECT_EQ(scene(), "shop");

    GameManager::Instance->stashMoney = 105000;
    frames(2);
    EXPECT_EQ(text("Price"), "<color=#35A4C9FF>$ 105000</color>") << "a bank equal to the price pays it";
    choose("Buy", {});
    ASSERT_TRUE(popupOpen());
    EXPECT_EQ(text("Popup/Question").find("NOT ENOUGH"), std::string::npos);
    if (pointer()) point("Popup/Yes");
    else press("return");
    ASSERT_FALSE(popupOpen());
    EXPECT_EQ(GameManager::Instance->stashMoney, 0);
    EXPECT_EQ(eng::PlayerPrefs::GetInt("PICKUP", 0), 1);
    EXPECT_NE(text("PriceTag").find("ALREADY PURCHASED"), std::string::npos) << text("PriceTag");

    // Owned now: the same button goes on to the garage after its 0.75 s.
    frames(20);
    choose("Buy", {});
    EXPECT_TRUE(GameManager::Instance->getWaitingStatus());
    ASSERT_TRUE(runUntilScene("garage", 90));
    frames(5);
    EXPECT_EQ(UpgradeManager::Instance->currentVehicleName, "PICKUP");
    EXPECT_EQ(eng::PlayerPrefs::GetInt("SelectedVehicle", -1), 2);
    EXPECT_EQ(text("Vehicle"), "VEHICLE\tPICKUP");
    // Escape leaves the garage for the title.
    press("escape");
    EXPECT_TRUE(runUntilScene("title", 60));
}

std::string inputName(const ::testing::TestParamInfo<Via>& info) {
    constexpr const char* names[] = {"Keys", "Pad", "Mouse", "Touch"};
    return names[static_cast<int>(info.param)];
}

INSTANTIATE_TEST_SUITE_P(Inputs, ShopWalk, ::testing::Values(Via::Keys, Via::Pad, Via::Mouse, Via::Touch), inputName);

}  // namespace
