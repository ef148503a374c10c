// The garage path by keys through the headless runner, on fresh settings: the title, the
// shop, a car browsed to and refused for want of money, then bought with the bank; the next
// start finds it owned; a round on "desert" drives it, and its pause leads into photo mode.
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/support/sim_run.h"

namespace {

using json = nlohmann::json;

// One key press at `frame`: down, then up on the next frame.
std::string press(int frame, const char* key) {
    return std::to_string(frame) + " key down " + key + "\n" + std::to_string(frame + 1) + " key up " + key + "\n";
}

class ShopSim : public ::testing::Test {
public:
    std::filesystem::path prefs =
        std::filesystem::temp_directory_path() / ("shop-sim-prefs-" + std::to_string(::getpid()));
    void SetUp() override {
        std::filesystem::remove_all(prefs);
        std::filesystem::create_directories(prefs);
    }
    void TearDown() override { std::filesystem::remove_all(prefs); }
    test::SimRun run(const char* scene, const std::string& script, int frames) {
        return test::RunSim(script, {"--scene", scene, "--frames", std::to_string(frames), "--every", "100000",
                                     "--prefs", prefs.string(), "--print", "frame"});
    }
};

TEST_F(ShopSim, ACarBoughtInTheShopIsKeptAndDrivenOnTheDesertAndItsPauseShowsPhotoMode) {
    std::string buy = press(10, "left") + press(20, "down") + press(30, "return") +   // title: SHOP
                      press(90, "right") + press(100, "right") +                      // SEDAN, VAN, PICKUP
                      "110 print scene,Car:TextMesh.text\n" + press(120, "down") + press(130, "return") +
                      "140 print Popup/Question:TextMesh.text\n" + press(150, "return") +   // refused
                      "160 print Popup:GameObject.active\n" + press(165, "escape") +
                      "170 send GameManager(Clone) SetMoney 105000\n" + press(180, "return") + press(190, "return") +
                      "200 print GameManager.stashMoney,PriceTag:TextMesh.text\n" + press(210, "return") +
                      "300 print scene,UpgradeManager.currentVehicleName\n";
    test::SimRun first = run("title", buy, 301);
    ASSERT_EQ(first.code, 0) << first.err;
    ASSERT_EQ(first.rows.size(), 6u) << first.out;
    EXPECT_EQ(first.rows[0]["scene"], "shop");
    EXPECT_EQ(first.rows[0]["Car:TextMesh.text"], "PICKUP");
    EXPECT_EQ(first.rows[1]["Popup/Question:TextMesh.text"], "NOT ENOUGH MONEY\nPICKUP, $105000");
    EXPECT_EQ(first.rows[2]["Popup:GameObject.active"], true) << "the confirm does nothing without the money";
    EXPECT_EQ(first.rows[3]["GameManager.stashMoney"], 0);
    EXPECT_NE(first.rows[3]["PriceTag:TextMesh.text"].get<std::string>().find("ALREADY PURCHASED"), std::string::npos);
    EXPECT_EQ(first.rows[4]["scene"], "garage");
    EXPECT_EQ(first.rows[4]["UpgradeManager.currentVehicleName"], "PICKUP");

    // The next start: the shop opens on the car chosen, still owned, the bank still empty.
    test::SimRun again = run("shop", "10 print Car:TextMesh.text,PriceTag:TextMesh.text,GameManager.stashMoney\n", 11);
    ASSERT_EQ(again.code, 0) << again.err;
    ASSERT_GE(again.rows.size(), 1u) << again.out;
    EXPECT_EQ(again.rows[0]["Car:TextMesh.text"], "PICKUP");
    EXPECT_NE(again.rows[0]["PriceTag:TextMesh.text"].get<std::string>().find("ALREADY PURCHASED"), std::string::npos);
    EXPECT_EQ(again.rows[0]["GameManager.stashMoney"], 0);

    // A round on the desert in it; the pause's PHOTO button, a move forward, and Escape back.
    // PICKUP's own gun (the shotgun, 1) shows the round spawned its template.
    std::string round = "290 print UpgradeManager.currentVehicleName,PELAAJA/gunRoot:GunControl2.gunType\n" +
                        press(300, "escape") + "340 send PausePhoto Click 1\n" +   // the pause panel's PHOTO
                        "360 print PhotoModeCamera:GameObject.active,PhotoModeCamera:Transform.position\n"
                        "370 key down w\n430 key up w\n"
                        "440 print PhotoModeCamera:Transform.position\n" + press(450, "escape") +
                        "460 print PhotoModeCamera:GameObject.active,GameManager.isPaused\n";
    test::SimRun drive = run("desert", round, 461);
    ASSERT_EQ(drive.code, 0) << drive.err;
    ASSERT_GE(drive.rows.size(), 4u) << drive.out;
    EXPECT_EQ(drive.rows[0]["UpgradeManager.currentVehicleName"], "PICKUP") << drive.out;
    EXPECT_EQ(drive.rows[0]["PELAAJA/gunRoot:GunControl2.gunType"], 1) << drive.out;
    EXPECT_EQ(drive.rows[1]["PhotoModeCamera:GameObject.active"], true) << drive.out;
    const json& before = drive.rows[1]["PhotoModeCamera:Transform.position"];
    const json& after = drive.rows[2]["PhotoModeCamera:Transform.position"];
    ASSERT_TRUE(before.is_array() && after.is_array()) << drive.out;
    float moved = 0;
    for (int k = 0; k < 3; ++k) moved += std::abs(after[k].get<float>() - before[k].get<float>());
    EXPECT_GT(moved, 1.0f) << "the photo camera moved forward";
    EXPECT_TRUE(drive.rows[3]["PhotoModeCamera:GameObject.active"].is_null()) << "Escape leaves photo mode";
    EXPECT_EQ(drive.rows[3]["GameManager.isPaused"], true) << "back on the pause panel";
}

}  // namespace
