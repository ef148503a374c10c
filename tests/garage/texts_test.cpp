// Crib levels and the texts the garage and HUD screens show.
#include <gtest/gtest.h>

#include "engine/data/settings.h"
#include "game/MyUtils.h"
#include "input/GamepadManager.h"
#include "tests/garage/garage_fixture.h"

namespace {

using eng::PlayerPrefs;
using garage_test::GarageTest;

// Each test first puts the fixture's um object into a known state, through stored experience, a
// selected car or an equipped mod, and then compares what its getters return. That selection stays
// until the next call replaces it, so the order of statements inside a test matters and later
// table rows build on the car chosen before them.
TEST_F(GarageTest, CribLevelsFollowTheStoredExperience) {
    struct Case {
        int xp;  // -2: nothing stored
        int level;
        const char* name;
    } cases[] = {{-2, 1, "NEW APARTMENT"}, {99, 1, "NEW APARTMENT"}, {100, 2, "CLEANING DAY"}, {16000, 29, "BALLIN"},
                 {19999, 29, "BALLIN"},    {20000, 30, "MAD BALLIN"},   {-1, 0, ""}};
    for (const Case& c : cases) {
        // A missing key counts as level 1, while a stored -1 gives level 0 and an empty name, so
        // the two need separate rows.
        if (c.xp == -2) PlayerPrefs::DeleteKey("nExperience");
        else PlayerPrefs::SetInt("nExperience", c.xp);
        EXPECT_EQ(um->getCurrentTrophyLevel(), c.level) << c.xp;
        EXPECT_EQ(um->getCurrentTrophyLevelName(), c.name) << c.xp;
    }
    // Levels 0 and 31 lie outside the range and give 0, the same answer as level 1.
    for (auto [level, xp] : {std::pair{0, 0}, std::pair{1, 0}, std::pair{30, 20000}, std::pair{31, 0}})
        EXPECT_EQ(um->getXPForTrophyLevel(level), xp) << level;
}

TEST_F(GarageTest, CarTexts) {
    struct Speed {
        int car, arrows;
    } speeds[] = {{27, 0}, {2, 1}, {0, 2}, {5, 3}, {4, 4}};  // WOLF, PICKUP, SEDAN, MUSCLE, SPORT
    for (Speed s : speeds) {
        um->CurrentVehicle(s.car);
        EXPECT_EQ(um->getCVSpeedNormalized(), s.arrows) << s.car;
    }

    const std::string a = MyUtils::intToAscii(9658), dark = "<color=#333333FF>" + a + "</color>";
    um->CurrentVehicle(0);  // turbo 1, firepower 0
    // Turbo 1 and firepower 0 both read as one bright arrow and two dark ones; armor keeps its
    // label with nothing after the tab.
    EXPECT_EQ(um->getCVSpecs(), "TURBO\t" + a + dark + dark + "\nARMOR\t\nFIREPOWER\t" + a + dark + dark);
    um->CurrentVehicle(13);  // BUGGY: turbo 3
    EXPECT_EQ(um->getCVSpecs().substr(0, um->getCVSpecs().find('\n')), "TURBO\t" + a + a + a);
    EXPECT_EQ(um->getCVName(), "BUGGY");
    EXPECT_EQ(um->getCarNickname(3), "OG");
    EXPECT_EQ(um->getCarName(35), "N/A");
    EXPECT_EQ(um->getCarName(-1), "N/A");

    struct Mileage {
        int meters;
        const char* text;
    } miles[] = {{250, "250 meters"}, {1500, "1.5 km"}, {1234, "1.234 km"}};
    for (Mileage m : miles) {
        // BUGGY is still the selected car here. Kilometres drop trailing zeros: 1500 gives 1.5 and
        // 1234 gives 1.234.
        um->vehicles.at("BUGGY").mileage = m.meters;
        EXPECT_EQ(um->getCurrentMileage(), m.text) << m.meters;
    }
    um->CurrentVehicle(25);
    EXPECT_EQ(um->getMaxHP(), 10);
}

TEST_F(GarageTest, ModTextsNameThePlayersControl) {
    eng::GameObject::Create("GamepadManager")->AddComponent<GamepadManager>();
    frames(1);
    um->EquipMod(4);
    EXPECT_EQ(um->getCurrentModPrice(), 8000);
    EXPECT_EQ(um->getCurrentModInfo(), "Hold <color=#00FF00FF>[E]</color> to shoot forward");
    um->EquipMod(1);
    EXPECT_EQ(um->strPerkStatus(), "MOD <color=#35A4C9FF>Bullet time</color>");
    EXPECT_FLOAT_EQ(um->getCurrentModUseRate(), 8);
    um->EquipMod(0);
    // Mod 0 gives a single space, not an empty string, and a use rate of 1, not 0.
    EXPECT_EQ(um->getCurrentModInfo(), " ");
    EXPECT_EQ(um->strPerkStatus(), " ");
    EXPECT_FLOAT_EQ(um->getCurrentModUseRate(), 1);
}

}  // namespace
