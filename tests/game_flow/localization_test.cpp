/*
 * Checks how the LocalizationManager finds a text. The table is read on the manager's first frame,
 * the static myLanguage selects one of seven languages, and getTranslation answers "..." when the
 * table, the language or the key is not there. The chosen language is also kept in the settings
 * under "Language".
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/core/log.h"
#include "engine/data/resources.h"
#include "game/LocalizationManager.h"
#include "tests/game_flow/flow_fixture.h"

namespace {

using flow_test::FlowTest;

class Localization : public FlowTest {
public:
    LocalizationManager* lm = nullptr;
    // No frame is run here, so a test can still look at the manager before it has a table, or
    // change the data path first. The others run frames(1) or call Start themselves.
    void SetUp() override {
        FlowTest::SetUp();
        lm = eng::GameObject::Create("LocalizationManager")->AddComponent<LocalizationManager>();
    }
};

// Every text key the game's code asks for.
const char* kKeys[] = {"lang_loading",     "lang_tapHereToSkip", "lang_settings",   "lang_chaseTime",
                       "lang_jobsDone",    "lang_baseReward",    "lang_jobBonus",   "lang_busted",
                       "lang_escaped",     "lang_completed",     "lang_speedBonus", "lang_speed",
                       "lang_health",      "lang_gun",           "lang_confirmPurchase", "lang_notEnoughMoney"};

TEST_F(Localization, TableHoldsEveryKeyInSevenLanguages) {
    frames(1);
    ASSERT_EQ(lm->data.size(), 7u);
    // The default of -1 tells a stored 0 from a setting that was never written.
    EXPECT_EQ(eng::PlayerPrefs::GetInt("Language", -1), 0);  // stored at the first start
    for (int language = 0; language < 7; ++language) {
        lm->ChangeLanguage(language);
        std::set<std::string> seen;
        for (const char* key : kKeys) {
            std::string t = lm->getTranslation(key);
            EXPECT_NE(t, "...") << key << " in language " << language;
            seen.insert(t);
        }
        // A set keeps equal texts once, so it is as large as the key list only if no two keys
        // share a text.
        EXPECT_EQ(seen.size(), std::size(kKeys)) << "two keys share a text in language " << language;
    }
    lm->ChangeLanguage(0);
    EXPECT_EQ(lm->getTranslation("lang_loading"), "LOADING");
    lm->ChangeLanguage(6);
    EXPECT_EQ(lm->getTranslation("lang_settings"), "ASETUKSET");
    EXPECT_EQ(eng::PlayerPrefs::GetInt("Language"), 6);
}

TEST_F(Localization, LookupFaultsGiveDots) {
    frames(1);
    struct Case {
        int language;
        const char* key;
    } cases[] = {{0, "lang_noSuchKey"}, {7, "lang_loading"}, {-1, "lang_loading"}, {99, "lang_settings"}};
    for (const Case& c : cases) {
        // Written directly, past ChangeLanguage and the clamping at start, so that the lookup
        // itself meets the bad index. 7 is the first one after the last language.
        LocalizationManager::myLanguage = c.language;
        EXPECT_EQ(lm->getTranslation(c.key), "...") << c.key << " in language " << c.language;
    }
}

TEST_F(Localization, StoredLanguageOutOfRangeIsClamped) {
    struct Case {
        int stored, used;
        const char* loading;
    } cases[] = {{12, 6, "LADATAAN"}, {-3, 0, "LOADING"}};
    for (const Case& c : cases) {
        eng::PlayerPrefs::SetInt("Language", c.stored);
        // Called by hand so the same manager reads each stored value anew. 12 becomes 6 and -3
        // becomes 0, and the corrected number is stored as well.
        lm->Start();
        EXPECT_EQ(LocalizationManager::myLanguage, c.used);
        EXPECT_EQ(eng::PlayerPrefs::GetInt("Language"), c.used);
        EXPECT_EQ(lm->getTranslation("lang_loading"), c.loading);
    }
}

TEST_F(Localization, MenuTextsComeFromTheirOwnTableInEveryLanguage) {
    frames(1);
    for (int language = 0; language < 7; ++language) {
        LocalizationManager::myLanguage = language;
        for (const char* key : {"lang_play", "lang_menuHint", "lang_languageHint", "lang_resetAll"})
            EXPECT_NE(lm->getTranslation(key), "...") << key << " in language " << language;
    }
}

TEST_F(Localization, NoTableYetGivesDots) {
    EXPECT_EQ(lm->getTranslation("lang_loading"), "...");  // before its first frame
    EXPECT_EQ(LocalizationManager::Translate("lang_loading"), "...");
}

TEST_F(Localization, MissingTableLogsOnce) {
    // Has to come before the first frame, when the table is read. The capture also starts ahead of
    // that frame, or the message would be missed.
    eng::Application::setDataPath("/nonexistent-getaway-data");
    eng::Debug::StartCapture();
    frames(1);
    EXPECT_EQ(eng::Debug::CountCaptured("LOCALIZATION FILE MISSING"), 1);
    EXPECT_EQ(lm->getTranslation("lang_loading"), "...");
    EXPECT_EQ(eng::PlayerPrefs::GetInt("Language", -1), 0);  // the language setting is still read
}

TEST_F(Localization, SecondManagerRemovesItself) {
    auto* spare = eng::GameObject::Create("Spare")->AddComponent<LocalizationManager>();
    (void)spare;
    // Both managers start within this frame. The one created first stays as the instance, and the
    // spare's whole object is gone by the end of it.
    frames(1);
    EXPECT_EQ(LocalizationManager::Instance.get(), lm);
    EXPECT_EQ(eng::GameObject::Find("Spare"), nullptr);
}

}  // namespace
