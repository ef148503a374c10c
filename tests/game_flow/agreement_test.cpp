// The app's first scene: the agreement stays until the player accepts it, and every way out
// (accept, rate now, not now) leads on to "resolutionPreset" once.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/log.h"
#include "services/RatePanels.h"
#include "tests/game_flow/flow_fixture.h"

namespace {

using flow_test::FlowTest;

// Records the name of each scene that becomes active, so that a test can check both where a choice
// leads and how many times a scene was entered.
class Agreement : public FlowTest {
public:
    void SetUp() override {
        FlowTest::SetUp();
        // The callback holds this, so TearDown has to remove it before the fixture is destroyed; a
        // later scene change would otherwise write to a dead object.
        listener = eng::SceneManager::AddActiveSceneChanged(
            [this](eng::Scene*, eng::Scene*) { visited.push_back(eng::SceneManager::activeSceneName()); });
    }
    void TearDown() override { eng::SceneManager::RemoveActiveSceneChanged(listener); }

    // Looks the object up on each call, because loading the scene again replaces it. Gives null
    // when no such object is found.
    static RatePanels* panels() {
        eng::GameObject* o = eng::GameObject::Find("Agreement");
        return o ? o->GetComponent<RatePanels>() : nullptr;
    }
    void open() {
        eng::SceneManager::LoadScene("agreement");
        frames(2);
        // Forgets the arrival at the agreement itself, so that visits counts only what the
        // player's choice brings about.
        visited.clear();
    }
    int visits(const char* name) const { return static_cast<int>(std::count(visited.begin(), visited.end(), name)); }
    // Holds the key for one frame and releases it for another, so that two calls in a row count as
    // two separate presses.
    void press(const char* key) {
        input().key(key, true);
        frames(1);
        input().key(key, false);
        frames(1);
    }

    std::vector<std::string> visited;
    int listener = 0;
};

TEST_F(Agreement, StoredAcceptanceDecidesWhetherItShows) {
    struct Case {
        bool stored;
        int value;
        // Only a stored 1 counts as acceptance. The -1 case rules out a test for any non-zero
        // value, and a missing key behaves like 0.
        bool passesOn;
    } cases[] = {{false, 0, false}, {true, 0, false}, {true, -1, false}, {true, 1, true}};
    for (const Case& c : cases) {
        eng::PlayerPrefs::DeleteAll();
        if (c.stored) eng::PlayerPrefs::SetInt("AgreementDone", c.value);
        eng::SceneManager::LoadScene("agreement");
        frames(10);
        if (c.passesOn) EXPECT_TRUE(runUntilScene("resolutionPreset", 5)) << c.value;
        else EXPECT_EQ(scene(), "agreement") << c.stored << " " << c.value;
    }
}

// Each way out, by each kind of device: where it leads, what it stores.
TEST_F(Agreement, EveryWayOutLeadsOnOnce) {
    struct Case {
        const char* name;
        void (*act)(Agreement&);
        // The values expected in the store afterwards. BootCount is read with -5 as its default,
        // so -5 means that the key was not written: accepting leaves it alone, RATE NOW writes 999
        // and NOT NOW writes 0. AgreementDone is read with 0 as its default, so there 0 may also
        // mean missing.
        int agreementDone, bootCount;
        int links;
    } cases[] = {
        {"Enter on the focused ACCEPT", [](Agreement& t) { t.press("return"); }, 1, -5, 0},
        {"a pad's first face button", [](Agreement& t) {
             t.input().padButton(0, "action1", true);
             t.frames(1);
             t.input().padButton(0, "action1", false);
             t.frames(1);
         }, 1, -5, 0},
        {"a click on ACCEPT", [](Agreement& t) { t.point("Accept", false); }, 1, -5, 0},
        {"a tap on RATE NOW", [](Agreement& t) { t.point("RateNow", true); }, 0, 999, 1},
        {"down twice and Enter: RATE NOW", [](Agreement& t) {
             // Focus starts on ACCEPT. The first down reaches the terms link and the second RATE
             // NOW, while a single up from ACCEPT reaches NOT NOW.
             t.press("down");
             t.press("down");
             t.press("return");
         }, 0, 999, 1},
        {"up and Enter: NOT NOW", [](Agreement& t) {
             t.press("up");
             t.press("return");
         }, 0, 0, 0},
    };
    for (const Case& c : cases) {
        // Must come before open: an acceptance stored by an earlier case would pass the scene on
        // before the input arrives.
        eng::PlayerPrefs::DeleteAll();
        open();
        eng::Debug::StartCapture();
        c.act(*this);
        EXPECT_TRUE(runUntilScene("resolutionPreset", 10)) << c.name;
        // Arriving at the last scene would not reveal a second load; an exact count of the scene
        // in between does.
        EXPECT_EQ(visits("blankLoader"), 1) << c.name;
        EXPECT_EQ(eng::PlayerPrefs::GetInt("AgreementDone", 0), c.agreementDone) << c.name;
        EXPECT_EQ(eng::PlayerPrefs::GetInt("BootCount", -5), c.bootCount) << c.name;
        EXPECT_EQ(eng::Debug::CountCaptured("OpenURL (headless): https://store.example"), c.links) << c.name;
        eng::Debug::StopCapture();
    }
}

// Calls the handlers directly, with no frame between the two calls, so the first one must block
// the second at once and not rely on the scene change. NotNow followed by RateApp opens no link,
// which shows that the guard is shared by the different choices.
TEST_F(Agreement, SecondPressesChangeNothing) {
    struct Case {
        const char* name;
        void (*twice)(RatePanels&);
        int links;
    } cases[] = {
        {"rate now twice", [](RatePanels& p) { p.RateApp(); p.RateApp(); }, 1},
        {"accept twice", [](RatePanels& p) { p.AcceptAgreement(); p.AcceptAgreement(); }, 0},
        {"not now, then rate now", [](RatePanels& p) { p.NotNow(); p.RateApp(); }, 0},
    };
    for (const Case& c : cases) {
        eng::PlayerPrefs::DeleteAll();
        open();
        // Fetched anew for each case, since every open loads the scene again and a pointer from
        // the previous pass would be stale.
        RatePanels* p = panels();
        ASSERT_TRUE(p);
        eng::Debug::StartCapture();
        c.twice(*p);
        EXPECT_TRUE(runUntilScene("resolutionPreset", 10)) << c.name;
        EXPECT_EQ(visits("blankLoader"), 1) << c.name;
        EXPECT_EQ(eng::Debug::CountCaptured("OpenURL (headless)"), c.links) << c.name;
        eng::Debug::StopCapture();
    }
}

TEST_F(Agreement, TheTermsLinkOpensAndStays) {
    open();
    eng::Debug::StartCapture();
    // One step down from ACCEPT is the terms link. Unlike the other choices it must leave the
    // agreement on screen, hence the extra frames before the scene is checked.
    press("down");
    press("return");
    frames(5);
    EXPECT_EQ(scene(), "agreement");
    EXPECT_EQ(eng::Debug::CountCaptured("OpenURL (headless): https://getaway.example/terms"), 1);
    eng::Debug::StopCapture();
}

}  // namespace

#include "tests/support/sim_run.h"

namespace {

// The scenes a headless run went through, each once in the order they came.
std::vector<std::string> scenesOf(const test::SimRun& run) {
    std::vector<std::string> out;
    // Drops a row only when its scene equals the one just before it, so a scene that is returned
    // to later is listed again: A, A, B, A becomes A, B, A.
    for (const auto& row : run.rows)
        if (out.empty() || out.back() != row["scene"].get<std::string>()) out.push_back(row["scene"]);
    return out;
}

TEST(AgreementSim, AFreshStartAcceptsByEnterThenASecondRunPassesStraightOn) {
    // The process id keeps test processes that run side by side out of each other's store. The
    // folder is emptied first in case an earlier process with the same id left one behind.
    auto prefs = std::filesystem::temp_directory_path() / ("getaway-agreement-" + std::to_string(::getpid()));
    std::filesystem::remove_all(prefs);
    std::filesystem::create_directories(prefs);
    const std::vector<std::string> args = {"--scene", "agreement", "--prefs", prefs.string(), "--frames", "400",
                                           "--every", "1", "--print", "scene"};
    test::SimRun first = test::RunSim("20 key down return\n21 key up return\n", args);
    ASSERT_EQ(first.code, 0) << first.err;
    std::vector<std::string> seen = scenesOf(first);
    // The comparison below takes the first four entries, so there must be at least four. Later
    // scenes are left open.
    ASSERT_GE(seen.size(), 4u) << first.out;
    EXPECT_EQ(std::vector<std::string>(seen.begin(), seen.begin() + 4),
              (std::vector<std::string>{"agreement", "blankLoader", "resolutionPreset", "preload"}))
        << first.out;

    // Same store but no input, so only the acceptance saved by the first run can move this one on.
    test::SimRun second = test::RunSim("", args);
    ASSERT_EQ(second.code, 0) << second.err;
    seen = scenesOf(second);
    // Also needed for the search below, which starts at the second entry because the first may be
    // the agreement itself.
    ASSERT_FALSE(seen.empty());
    EXPECT_NE(std::find(seen.begin(), seen.end(), "resolutionPreset"), seen.end()) << second.out;
    // Passing on is asked for as the scene comes in: no frame runs on the agreement.
    EXPECT_EQ(std::find(seen.begin() + 1, seen.end(), "agreement"), seen.end()) << second.out;
    std::filesystem::remove_all(prefs);
}

}  // namespace
