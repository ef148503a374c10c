/*
 * Holds generated levels against CheckLevel from both sides: the scenes the build wrote must come
 * back with no fault, and a broken scene or template must be reported by name and rule. Scenes are
 * read as JSON, altered in memory where a test needs a broken one, and passed to CheckLevel, which
 * returns fault texts. The last test hands in its own rules. The fixture registers the data folder
 * before each test body runs.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "engine/core/templates.h"
#include "engine/core/time.h"
#include "engine/data/scene_files.h"
#include "tests/support/scene_json.h"
#include "tools/mapbuilder/level_contract.h"
#include "vehicles/CarControl.h"

using namespace mapbuilder;
using json = nlohmann::json;

namespace {

using test::mentions;
using test::objectNamed;
using test::readScene;

// The level is the file name without its extension, the same form that stem() yields in the
// directory listing below.
std::string generated(const std::string& level) {
    return std::string(GETAWAY_GENERATED_DIR) + "/scenes/" + level + ".json";
}

class LevelContractTest : public ::testing::Test {
protected:
    void SetUp() override { eng::data::RegisterDataFolder(eng::Application::dataPath()); }
};

TEST_F(LevelContractTest, EveryLevelTheBuildMakesHoldsIt) {
    // Taken from the folder rather than a fixed list, so a newly generated level is checked
    // without an edit here.
    std::vector<std::string> levels;
    for (const auto& e : std::filesystem::directory_iterator(std::string(GETAWAY_GENERATED_DIR) + "/scenes"))
        if (e.path().extension() == ".json") levels.push_back(e.path().stem().string());
    // A partly filled folder would let the loop below pass with little checked, so these three
    // must be present.
    for (const char* needed : {"desert", "testdrive", "heisttest"})
        EXPECT_NE(std::find(levels.begin(), levels.end(), needed), levels.end()) << needed;
    for (const std::string& level : levels) {
        auto faults = CheckLevel(readScene(generated(level)));
        // GoogleTest evaluates the streamed message only on failure, so front() is not reached
        // when the list is empty.
        EXPECT_TRUE(faults.empty()) << faults.front();
    }
}

// The small test level with one thing taken away per case; each fault names the level,
// the object and the rule.
TEST_F(LevelContractTest, ASmallLevelMissingAPartNamesIt) {
    struct Case {
        std::function<void(json& objects)> breakIt;
        const char* message;
    };
    // Assigning an object that holds just a name drops everything else it had, while erase takes
    // away one key. The components[0] cases rely on the order in which the generated scene lists
    // that object's components.
    const std::vector<Case> cases = {
        {[](json& o) { (*objectNamed(o, "shakeLayer")).erase("components"); },
         "level heisttest: object \"maincamRoot/Tilt/CameraSetting/shakeLayer\": needs Shake (the screen shakes on hits)"},
        {[](json& o) { (*objectNamed(o, "CameraSetting")).erase("components"); },
         "level heisttest: level: no object carries ChaseCamSetting"},
        {[](json& o) { (*objectNamed(o, "Coins")) = {{"name", "Coins"}}; },
         "level heisttest: level: no object carries ScorePooler"},
        {[](json& o) { (*objectNamed(o, "Coins"))["components"][0]["money"] = "FxFlash"; },
         "level heisttest: template \"FxFlash\": needs CollectableValue"},
        {[](json& o) { (*objectNamed(o, "Coins"))["components"][0]["money"] = "NoSuchCoin"; },
         "object \"Coins\": needs ScorePooler.money set"},
        {[](json& o) { (*objectNamed(o, "TurboButton")) = {{"name", "TurboButton"}}; },
         "level: no object carries TurboButton"},
        {[](json& o) { objectNamed(o, "Bank")->erase("template"); },
         "object \"RobberySpots/Bank\": needs MoneySpawnpoint"},
        {[](json& o) {
             (*objectNamed(o, "Bank"))["components"].push_back({{"type", "MoneySpawnpoint"}, {"exploPrefab", nullptr}});
         },
         "object \"RobberySpots/Bank\": needs MoneySpawnpoint.exploPrefab set"},
        {[](json& o) { (*objectNamed(o, "Bank"))["tag"] = "Untagged"; },
         "object \"RobberySpots/Bank\": needs the tag \"ScoreSpawnpoint\""},
        {[](json& o) { (*objectNamed(o, "HeistGoal"))["name"] = "Goal"; }, "object \"HeistGoal\": is missing"},
        {[](json& o) { o.push_back({{"name", "Parked"}, {"components", json::array({{{"type", "CarControl"}}})}}); },
         "object \"Parked\": needs Hitpoints (cars in the level take damage as they should)"},
        {[](json& o) { (*objectNamed(o, "LevelSound")) = {{"name", "LevelSound"}}; },
         "level: no object carries LevelSound"},
        {[](json& o) { (*objectNamed(o, "LevelSound"))["components"][0]["musicTrack"] = json::array(); },
         "object \"LevelSound\": needs LevelSound.musicTrack set (the map's own ambience and music play)"},
        {[](json& o) { (*objectNamed(o, "Trees")) = {{"name", "Trees"}}; },
         "level heisttest: level: no object carries TreeCollision"},
    };
    const json good = readScene(generated("heisttest"));
    // The untouched level has to pass first; otherwise a fault found below might not come from the
    // part taken away.
    ASSERT_TRUE(CheckLevel(good).empty());
    for (const Case& c : cases) {
        // A fresh copy for each case keeps one breakage from carrying over into the next.
        json scene = good;
        c.breakIt(scene["objects"]);
        auto faults = CheckLevel(scene);
        EXPECT_TRUE(mentions(faults, c.message))
            << c.message << "\n got: " << (faults.empty() ? std::string("no fault") : faults.front());
    }
}

TEST_F(LevelContractTest, TemplateRulesNameTheTemplate) {
    eng::Templates::Register("ContractFixture_Bare", [](eng::GameObject* root) { root->AddComponent<CarControl>(); });
    // An empty component or tag leaves that half of a rule out: the first row asks for Hitpoints
    // alone, the second for the tag alone. The third names a template that is not registered,
    // which is a fault in itself.
    const std::vector<ContractRule> rules = {
        {"template:ContractFixture_*", "Hitpoints", {}, "", "cars take damage"},
        {"template:ContractFixture_*", "", {}, "Civilian", "civilians are known"},
        {"template:NoSuchTemplate", "Hitpoints", {}, "", "a car exists"},
    };
    // The scene has no objects, so the template faults expected below do not depend on a level
    // using the template.
    auto faults = CheckLevel({{"name", "fixture"}, {"objects", json::array()}}, rules);
    EXPECT_TRUE(mentions(faults, "level fixture: template \"ContractFixture_Bare\": needs Hitpoints (cars take damage)"));
    EXPECT_TRUE(mentions(faults, "template \"ContractFixture_Bare\": needs the tag \"Civilian\""));
    EXPECT_TRUE(mentions(faults, "template \"NoSuchTemplate\": is missing"));
}

}  // namespace
