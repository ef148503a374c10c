// The rows, panels and signs of the real garage, shop and crib scenes: their texts, what a
// refused purchase does, and what a step bought through the pop-up changes.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/gameobject.h"
#include "engine/core/time.h"
#include "engine/render/text_mesh.h"
#include "game/GameManager.h"
#include "game/MyUtils.h"
#include "garage/LevelBrowsers.h"
#include "garage/UpgradeButton.h"
#include "garage/UpgradeManager.h"
#include "garage/CarDisplay.h"
#include "garage/PerkDeck.h"
#include "presentation/SoundManager.h"
#include "tests/game_flow/flow_fixture.h"
#include "ui/ButtonScriptCS.h"

namespace {

using flow_test::FlowTest;

// The managers belong to the running game, so um and gm stay null until open() has brought up a
// scene, and sedan() needs um. A test that goes through preload by itself, as the crib one does,
// has to fetch um on its own.
class GarageScreens : public FlowTest {
public:
    UpgradeManager* um = nullptr;
    GameManager* gm = nullptr;
    // A failed ASSERT in here ends only this helper, not the test that called it, so the test body
    // would go on with um and gm still null.
    void open(const char* name) {
        startThroughPreload();
        eng::SceneManager::LoadScene(name);
        ASSERT_TRUE(runUntilScene(name, 30));
        frames(3);
        um = UpgradeManager::Instance.get();
        gm = GameManager::Instance.get();
    }
    // A missing object, or one without a TextMesh, reads "(none)", which keeps it apart from a
    // text that is blank on purpose, such as the advert with nothing affordable.
    static std::string text(const char* object) {
        eng::GameObject* o = eng::GameObject::Find(object);
        eng::TextMesh* t = o ? o->GetComponent<eng::TextMesh>() : nullptr;
        return t ? t->text : "(none)";
    }
    static UpgradeButton* row(const char* object) {
        eng::GameObject* o = eng::GameObject::Find(object);
        return o ? o->GetComponent<UpgradeButton>() : nullptr;
    }
    static bool popupOpen() { return eng::GameObject::Find("Popup") != nullptr; }
    // This is the live record, not a copy: what a test writes through it shows in the rows on the
    // next frame. at() throws if the table has no SEDAN.
    Vehicle& sedan() { return um->vehicles.at("SEDAN"); }
};

TEST_F(GarageScreens, RowTextsOfTheCurrentCar) {
    open("garage");
    const std::string cell = MyUtils::intToAscii(9658), L = MyUtils::asciiLeft(), R = MyUtils::asciiRight();
    const int paints = gm->getTextureCount();
    // The expected texts have tab-separated columns: name, value, price. The untouched sedan has
    // turbo 1, hence one cell and $1200 for the next step, while paint 0 reads as 1 because the
    // row counts from one.
    struct Case {
        const char* row;
        std::function<void(Vehicle&)> set;
        std::string expected;
    } cases[] = {
        {"Turbo", [](Vehicle&) {}, "TURBO\t" + cell + "\t$1200"},
        // Equality makes MAX: a level past the maximum shows its cells and the next price.
        {"Turbo", [](Vehicle& v) { v.turbo = 4; }, "TURBO\t" + cell + cell + cell + cell + "\t$18000"},
        {"Turbo", [](Vehicle& v) { v.turbo = 3; }, "TURBO\t" + cell + cell + cell + "\tMAX"},
        // Without extra hit points the armor meter is full.
        {"Armor", [](Vehicle&) {}, "ARMOR\t" + cell + cell + cell + "\tMAX"},
        {"Paint", [](Vehicle& v) { v.paint = 0; }, "PAINT\t" + L + " 1/" + std::to_string(paints) + " " + R + "\t"},
        {"Weapon", [](Vehicle&) {}, "WEAPON\t" + L + " PISTOL " + R + "\t "},
        {"Mod", [](Vehicle&) {}, "MOD\t" + L + " NONE " + R + "\t "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        // The whole record is copied and put back after the check, so each case starts from the
        // same car. EXPECT does not leave the loop on a mismatch, so the restore still runs.
        Vehicle saved = sedan();
        c.set(sedan());
        frames(1);
        EXPECT_EQ(text(c.row), c.expected);
        sedan() = saved;
    }
}

TEST_F(GarageScreens, RefusedPurchasesOpenNothingAndAStepIsBoughtAtItsPrice) {
    open("garage");
    gm->stashMoney = 0;
    // A short bank, a step at its top, and what is owned already.
    struct Case {
        const char* row;
        // 1199 is one dollar below the $1200 step, the closest bank that must be refused. With
        // 999999 money cannot be the reason, so those cases can only fail for the level or the
        // ownership.
        int bank;
        int turbo;
    } refused[] = {{"Turbo", 1199, 1}, {"Turbo", 999999, 3}, {"Vehicle", 999999, 1}, {"Weapon", 999999, 1},
                   {"Mod", 999999, 1}};
    SoundManager* sound = SoundManager::Instance.get();
    ASSERT_TRUE(sound);
    // The sound may be on whichever channel was picked, so all are searched, and a channel counts
    // only while it is playing: its clip alone could be left from an earlier sound.
    auto errorPlays = [&] {
        return std::any_of(sound->kanava.begin(), sound->kanava.end(),
                           [&](auto& ch) { return ch->isPlaying() && ch->clip == sound->errorSFX; });
    };
    for (const Case& c : refused) {
        SCOPED_TRACE(c.row);
        // Silence first, or the error sound of the case before could still be playing and pass for
        // this one.
        for (auto& ch : sound->kanava) ch->Stop();
        gm->stashMoney = c.bank;
        sedan().turbo = c.turbo;
        row(c.row)->Upgrade(1);
        frames(1);
        EXPECT_FALSE(popupOpen());
        EXPECT_FALSE(um->lukko);
        EXPECT_TRUE(errorPlays()) << "a refusal says so";
    }
    sedan().turbo = 1;
    // This covers the $1200 step with 300 to spare, so the bank afterwards shows that exactly the
    // quoted price was taken.
    gm->stashMoney = 1500;
    row("Turbo")->Upgrade(1);
    frames(1);
    ASSERT_TRUE(popupOpen());
    // Only the part from the first line break on is compared, which leaves the wording of the
    // question itself free. Without a line break find() gives npos and substr() throws, which also
    // fails the test.
    EXPECT_EQ(text("Popup/Question").substr(text("Popup/Question").find('\n')), "\nTURBO, $1200");
    // While the pop-up is open the rows keep their texts.
    const std::string before = text("Turbo");
    eng::GameObject::Find("Popup")->SendMessage("Confirm");
    frames(2);
    EXPECT_FALSE(popupOpen());
    EXPECT_EQ(gm->stashMoney, 300);
    EXPECT_EQ(sedan().turbo, 2);
    EXPECT_NE(text("Turbo"), before);
}

TEST_F(GarageScreens, VehicleBrowsingWrapsAndSkipsCarsNotOwned) {
    open("shop");
    UpgradeButton* car = row("Car");
    ASSERT_TRUE(car);
    car->Browse(-1);
    // One step back from car 0 lands on the last one, so the list runs from 0 to 34.
    EXPECT_EQ(car->current, 34);
    car->Browse(1);
    EXPECT_EQ(car->current, 0);
    // With owned cars only, forward from an owned car over two that are not lands on the next owned.
    car->purchasedCarsOnly = true;
    // On a first start every car counts as owned, so the flags are cleared before a gap can be
    // made: from 0 the step passes 1 and 2 and stops at 3.
    std::fill(um->purchased.begin(), um->purchased.end(), false);
    um->purchased[0] = um->purchased[3] = true;
    car->Browse(1);
    EXPECT_EQ(car->current, 3);
    std::fill(um->purchased.begin(), um->purchased.end(), false);
    // With no owned car to stop at, the search still has to end; it falls back to a plain step,
    // from 3 to 4.
    car->Browse(1);
    EXPECT_EQ(car->current, 4) << "none owned: one step on";
    // After the selection is made browsing does nothing.
    gm->selectionDone = true;
    car->Browse(1);
    EXPECT_EQ(car->current, 4);
    gm->selectionDone = false;
}

TEST_F(GarageScreens, TheAdvertTurnsEveryDelayAndComesBackWithMoney) {
    open("shop");
    gm->stashMoney = 0;
    frames(2);
    EXPECT_EQ(text("Advert"), "") << "nothing affordable: blank at once";
    gm->stashMoney = 200000;
    frames(2);
    const std::string first = text("Advert");
    // rfind() with position 0 can match only at the very start, which makes this a test for the
    // prefix.
    EXPECT_EQ(first.rfind("AVAILABLE IN ", 0), 0u) << first;
    // The 2 frames before and these 60 make about 1 s, inside the 3.5 s hold. The 180 that follow
    // bring it to 242 frames, about 4 s: past the first turn at 210 frames and well short of a
    // second at 420.
    frames(60);
    EXPECT_EQ(text("Advert"), first) << "held until its 3.5 s are up";
    frames(180);
    EXPECT_NE(text("Advert"), first);
    gm->stashMoney = 0;
    frames(1);
    EXPECT_EQ(text("Advert"), "");
}

TEST_F(GarageScreens, TheCribShowsItsLevelAndTheTitleMarksANewOne) {
    // Experience worth more than the stored level 1 is what makes the title show the new mark.
    // Both values go in before the game starts, and the ASSERT on the level guards against a setup
    // in which nothing new was reached.
    eng::PlayerPrefs::SetInt("nExperience", 20000);
    eng::PlayerPrefs::SetInt("previousTrophyLevel", 1);
    startThroughPreload();
    frames(3);
    um = UpgradeManager::Instance.get();
    const int level = um->getCurrentTrophyLevel();
    ASSERT_GT(level, 1);
    EXPECT_EQ(text("CribNew"), "*NEW* " + um->getCurrentTrophyLevelName());
    EXPECT_EQ(text("CribLevel"), "CRIB LEVEL " + std::to_string(level) + "\n\"" + um->getCurrentTrophyLevelName() + "\"");
    eng::SceneManager::LoadScene("crib");
    ASSERT_TRUE(runUntilScene("crib", 30));
    frames(3);
    // Visiting the crib stores the level reached. That is why the title, entered again below,
    // finds nothing newer and leaves its mark blank.
    EXPECT_EQ(eng::PlayerPrefs::GetInt("previousTrophyLevel", 0), level);
    // Decorations from level 1 show; those past the reached level do not.
    auto shown = [](const char* decoration) {
        eng::GameObject* o = eng::GameObject::Find(decoration);
        return o && o->transform()->GetChild(0)->gameObject()->activeSelf();
    };
    EXPECT_TRUE(shown("Mattress"));
    // GoldCar needs level 25. Comparing with the level reached keeps the check valid on either
    // side of that limit.
    EXPECT_EQ(shown("GoldCar"), level >= 25);
    eng::SceneManager::LoadScene("title");
    ASSERT_TRUE(runUntilScene("title", 30));
    frames(3);
    EXPECT_EQ(text("CribNew"), "") << "seen on the crib screen";
}

// Below 1000 the number stays as it is; from there on it is divided by 1000 without trailing
// zeros, so 1500 gives 1.5k and 12345 keeps all its digits as 12.345k.
TEST(ProgressSummary, ThousandsAreShortened) {
    struct Case {
        int value;
        const char* text;
    } cases[] = {{0, "0"}, {999, "999"}, {1000, "1k"}, {1500, "1.5k"}, {12345, "12.345k"}};
    for (const Case& c : cases) EXPECT_EQ(ResetStats::formattedThousands(c.value), c.text) << c.value;
}

// The map and car counts are left open and only their labels are checked. Perks, money and
// experience must be zero, because the fixture has emptied the settings.
TEST_F(GarageScreens, AFreshStartsSummaryBesideTheReset) {
    open("settings");
    const std::string summary = text("Progress");
    EXPECT_EQ(summary.rfind("MAPS: ", 0), 0u) << summary;
    EXPECT_NE(summary.find("\nCARS: "), std::string::npos) << summary;
    EXPECT_NE(summary.find("\nPERKS: 0/" + std::to_string(um->getTotalPerkCount()) + "\n\nMONEY: $0\nXP: $0\n"),
              std::string::npos)
        << summary;
}

// The speed meter fills one cell for class 0 and all five for class 4 (from the car's top
// speed); a heading whose key the table lacks reads "..." on its own line.
TEST_F(GarageScreens, TheCarInfoMeterAndAMissingHeading) {
    open("garage");
    CarInfo* speed = eng::GameObject::Find("Speed")->GetComponent<CarInfo>();
    ASSERT_TRUE(speed);
    // An unfilled cell is the same sign between colorPrefix and colorSuffix, so the meter has five
    // signs at any speed and only their colouring differs.
    const std::string on = MyUtils::asciiRight(), off = speed->colorPrefix + on + speed->colorSuffix;
    struct Case {
        // The number of filled cells is the speed class plus one: 113 falls in class 2 and fills
        // three.
        int topSpeed, filled;
    } cases[] = {{99, 1}, {113, 3}, {120, 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.topSpeed);
        Vehicle saved = sedan();
        sedan().speed = c.topSpeed;
        frames(1);
        std::string meter;
        for (int k = 0; k < 5; ++k) meter += k < c.filled ? on : off;
        EXPECT_EQ(text("Speed"), speed->firstLine + meter);
        sedan() = saved;
    }
    EXPECT_EQ(speed->firstLine, "SPEED\n");
    speed->skillNameLangKeys[0] = "lang_noSuchHeading";
    // The heading is looked up in Start, which has already run for this object, so a changed key
    // takes effect only when it is called again.
    speed->Start();
    EXPECT_EQ(speed->firstLine, "...\n");
}

// One slot per card of the deck, each an empty slot under its number; a deck of one card
// copies no slot.
TEST_F(GarageScreens, TheDeckListsAnEmptySlotPerCard) {
    open("deck");
    const int cards = um->getDeckCount();
    ASSERT_EQ(cards, 22);
    for (int id = 0; id < cards; ++id) {
        // The first slot keeps the plain name and the copies carry their index, while the text
        // counts from one: "perkSlot (3)" shows number 4.
        const std::string name = id == 0 ? "perkSlot" : "perkSlot (" + std::to_string(id) + ")";
        EXPECT_EQ(text(name.c_str()), std::to_string(id + 1) + "\t--EMPTY SLOT--") << name;
    }
    um->perkItemList.erase(um->perkItemList.begin() + 1, um->perkItemList.end());
    eng::GameObject* slot = eng::GameObject::Create("OnlySlot");
    slot->AddComponent<eng::TextMesh>();
    slot->AddComponent<ButtonScriptCS>()->buttonType = ButtonScriptCS::ButtonType::PerkDeckOrganizer;
    slot->AddComponent<TextDeckSlotData>();
    auto* creator = eng::GameObject::Create("OneCardSlots")->AddComponent<PerkButtonCreator>();
    creator->instanssi = slot;
    // Counted after both new objects exist, so they are on both sides of the comparison and only a
    // copied slot could raise the number.
    const size_t before = eng::GameObject::FindGameObjectsWithTag("Untagged").size();
    frames(2);
    EXPECT_EQ(creator->buttonList.size(), 1u);
    EXPECT_EQ(eng::GameObject::FindGameObjectsWithTag("Untagged").size(), before) << "no copy";
    EXPECT_EQ(text("OnlySlot"), "1\t--EMPTY SLOT--");
}

// The records' map cards and the map statistics both wrap at either end; a map name the list
// lacks pages to the second map forward and to the last one backward, and a click of 0 pages
// forward.
TEST_F(GarageScreens, TheRecordsBrowsersWrap) {
    open("records");
    SelectLevel* cards = eng::GameObject::Find("Cards")->GetComponent<SelectLevel>();
    ASSERT_TRUE(cards);
    const int sets = static_cast<int>(cards->levelSets.size());
    ASSERT_EQ(sets, 5);
    struct Step {
        // With five sets these are 4 to 0, 0 to 4, and 2 to 3 as the plain step.
        int from, by, to;
    } steps[] = {{sets - 1, 1, 0}, {0, -1, sets - 1}, {2, 1, 3}};
    for (const Step& s : steps) {
        SCOPED_TRACE(s.from);
        // The index is set without switching the panels, so the set shown until now may be another
        // one. That is why every set is checked afterwards.
        cards->i = s.from;
        cards->ChangeLevel(s.by);
        EXPECT_EQ(cards->i, s.to);
        for (int k = 0; k < sets; ++k) EXPECT_EQ(cards->levelSets[k]->activeSelf(), k == s.to) << k;
    }

    StatsBrowse* stats = eng::GameObject::Find("MapTitle")->GetComponent<StatsBrowse>();
    ASSERT_TRUE(stats);
    const std::vector<std::string>& maps = gm->mapNames;
    // At least three maps are needed for the first, second and last to differ; otherwise the cases
    // below could not tell the results apart.
    ASSERT_GE(maps.size(), 3u);
    struct Page {
        std::string from;
        int by;
        // An unknown name acts as if the first map were shown: forward gives the second, and
        // backward wraps to the last.
        std::string to;
    } pages[] = {{maps.back(), 1, maps.front()}, {maps.front(), -1, maps.back()}, {"nowhere", 1, maps[1]},
                 {"nowhere", -1, maps.back()},   {maps.front(), 0, maps[1]}};
    for (const Page& p : pages) {
        SCOPED_TRACE(p.from + " " + std::to_string(p.by));
        stats->mapName = p.from;
        stats->Click(p.by);
        EXPECT_EQ(stats->mapName, p.to);
    }
}

}  // namespace
