/*
 * Runs the simulation command in-process against a small fixture scene and checks its exit code,
 * its error text and the JSON lines it prints. The run helper registers the scene, writes the
 * script to a file if there is one, and collects both output streams. Bad input must end with code
 * 2 and a message naming the problem, while good scripts are judged by the rows they print. The
 * Meter component gives scripts something to call and print, by the names registered for it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/register.h"
#include "engine/core/scene.h"
#include "engine/physics/physics.h"
#include "engine/sim/runner.h"

using namespace eng;

namespace {

// hits and note change only through the ops that a script sends, while level counts updates by
// itself.
class Meter : public Component {
public:
    int hits = 0;
    float level = 0;
    std::string note;
    void Update() override { level += 1; }
    void Hit(int n) { hits += n; }
    void Note(const std::string& s) { note = s; }
};

}  // namespace

// Scripts and --print find fields and ops by these strings, so renaming one breaks the scripts
// below. The macro sits outside the unnamed namespace, which is closed before it and opened again
// after.
REGISTER_COMPONENT(Meter) {
    t.field("hits", &Meter::hits);
    t.field("level", &Meter::level);
    t.field("note", &Meter::note);
    t.op("Hit", &Meter::Hit);
    t.op("Note", &Meter::Note);
}

namespace {

// Builds the whole fixture in one step. Positions here are the expected values of the tests
// further down, so moving an object means changing those too.
class SimScene : public SceneSource {
public:
    bool begin() override { return true; }
    int stepCount() const override { return 1; }
    void build(int) override {
        GameObject* a = GameObject::Create("Gauge");
        a->AddComponent<Meter>();
        for (int i = 0; i < 3; ++i) {
            GameObject* f = GameObject::Create("Flag" + std::to_string(i));
            f->setTag("Finish");
            // The flags stand at x = 0, 10 and 20, which lets a test tell by position which one
            // "#1" or "#2" picked.
            f->transform()->setPosition({static_cast<float>(i * 10), 0, 0});
        }
        GameObject* ground = GameObject::Create("Ground");
        // The box is 1 high and centred at -0.5, so its top lies at exactly 0.
        ground->transform()->setPosition({0, -0.5f, 0});
        ground->AddComponent<BoxCollider>()->setSize({100, 1, 100});
        GameObject* crate = GameObject::Create("Crate");
        crate->transform()->setPosition({40, 5, 40});
        crate->AddComponent<BoxCollider>()->setSize({2, 2, 2});
        // Kinematic, so gravity does not pull the crate down and its height comes only from where
        // a script puts it.
        crate->AddComponent<Rigidbody>()->setIsKinematic(true);
        // Has no collider, so it marks a place without being something to stand on.
        GameObject::Create("Spot")->transform()->setPosition({30, 0, 30});
    }
};

struct Result {
    int code;
    std::string out, err;
};

Result run(std::vector<std::string> args, const std::string& script = "") {
    SceneManager::RegisterScene("simfixture", [] { return std::make_unique<SimScene>(); });
    if (!script.empty()) {
        // The process id keeps test processes running at the same time from overwriting each
        // other's script. Within one process the file is reused by the next call.
        auto path = std::filesystem::temp_directory_path() / ("sim-script-" + std::to_string(::getpid()) + ".txt");
        // The temporary stream closes here, so the script is complete on disk before Run opens it.
        std::ofstream(path) << script;
        args.push_back("--script");
        args.push_back(path.string());
    }
    std::ostringstream out, err;
    int code = sim::Run(args, out, err);
    return {code, out.str(), err.str()};
}

TEST(Sim, BadArgumentsExitTwo) {
    struct Case {
        std::vector<std::string> args;
        const char* message;
    };
    // The last two cases look up a type and then a field, so they depend on Meter being registered
    // and having no field called "nothing".
    std::vector<Case> cases = {
        {{}, "--scene is required"},
        {{"--scene"}, "--scene needs a scene name"},
        {{"--scene", "simfixture", "--frames", "x"}, "--frames needs a whole number"},
        {{"--scene", "simfixture", "--every", "0"}, "--every needs a whole number 1 or more"},
        {{"--scene", "nowhere"}, "\"nowhere\" is not a known scene"},
        {{"--scene", "simfixture", "--bogus"}, "unknown argument \"--bogus\""},
        {{"--scene", "simfixture", "--print", "Nope.field"}, "unknown component type Nope"},
        {{"--scene", "simfixture", "--print", "Meter.nothing"}, "Meter declares no field nothing"},
    };
    for (const Case& k : cases) {
        Result r = run(k.args);
        EXPECT_EQ(r.code, 2) << k.message;
        // Looks for a part of the text, so wording around the message may change.
        EXPECT_NE(r.err.find(k.message), std::string::npos) << r.err;
    }
}

TEST(Sim, BadScriptLinesNameTheLine) {
    struct Case {
        const char* script;
        const char* message;
    };
    // The first case shows that comment lines count: the bad line is the third in the file. "send
    // Nobody" is well formed, and its fault is that the scene has no such object.
    std::vector<Case> cases = {
        {"# comment\n0 print frame\nx send Gauge Hit\n", "line 3: a line starts with a frame number"},
        {"5 print frame\n2 print frame\n", "line 2: frames must not go backwards"},
        {"0 fly away\n", "line 1: unknown command \"fly\""},
        {"0 pad 7 button action1 down\n", "line 1: expected: pad P button"},
        {"0 touch 1 tap 3 4\n", "line 1: expected: touch ID down|move|up X Y"},
        {"0 load nowhere\n", "line 1: \"nowhere\" is not a known scene"},
        {"0 press\n", "line 1: expected: press CAPTION"},
        {"1 send Nobody Hit 2\n", "line 1: no object \"Nobody\""},
        {"0 place Gauge at tag:Finish#1 moving fast\n", "line 1: expected: moving V with a finite speed"},
    };
    for (const Case& k : cases) {
        // Three frames are enough to reach the latest bad line, which is due at frame 1.
        Result r = run({"--scene", "simfixture", "--frames", "3"}, k.script);
        EXPECT_EQ(r.code, 2) << k.script;
        EXPECT_NE(r.err.find(k.message), std::string::npos) << r.err;
    }
}

// Numbers are read once, when the line is checked: a number no float holds is refused
// there, and a tiny one runs.
TEST(Sim, ScriptNumbersAreCheckedOnce) {
    struct Case {
        const char* file;
        const char* message;  // empty: the script runs
    };
    const Case cases[] = {
        {"huge_number.txt", "line 1: expected: mouse X Y with finite numbers"},
        {"not_a_number.txt", "line 1: a pad axis value is a number from -1 to 1"},
        {"beyond_float.txt", "line 1: expected: touch ID down|move|up X Y with finite numbers"},
        {"tiny_number.txt", ""},
    };
    for (const Case& k : cases) {
        std::ifstream in(std::string(GETAWAY_TEST_DATA_DIR) + "/scripts/" + k.file);
        std::stringstream script;
        script << in.rdbuf();
        Result r = run({"--scene", "simfixture", "--frames", "3"}, script.str());
        // An empty message marks a script that must run, so the expected code is 0 there and 2
        // otherwise.
        EXPECT_EQ(r.code, *k.message ? 2 : 0) << k.file << ": " << r.err;
        if (*k.message) {
            EXPECT_NE(r.err.find(k.message), std::string::npos) << r.err;
        }
    }
}

TEST(Sim, ScriptDrivesTheSceneAndPrintsJsonLines) {
    // Combines the kinds of name that --print takes: plain words, a type's field, a named object's
    // field, and a numbered object of a tag. The note shows that the rest of a script line, spaces
    // included, goes to an op that takes text.
    Result r = run({"--scene", "simfixture", "--frames", "4", "--every", "2", "--print",
                    "frame,scene,Meter.hits,Gauge:Meter.note,tag:Finish#2:Transform.position"},
                   "0 send Gauge Hit 2\n1 send Gauge Note hello there\n2 place Gauge at tag:Finish#1\n"
                   "3 print Gauge:Transform.position,Meter.level\n");
    ASSERT_EQ(r.code, 0) << r.err;
    std::istringstream lines(r.out);
    std::vector<nlohmann::json> rows;
    for (std::string l; std::getline(lines, l);) rows.push_back(nlohmann::json::parse(l));
    // The rows come from frames 2, 3 and 4. Frame 4 is both a multiple of 2 and the last one, yet
    // it yields a single row.
    ASSERT_EQ(rows.size(), 3u);  // every 2 frames, the script's print, and the end
    EXPECT_EQ(rows[0]["frame"], 2);
    EXPECT_EQ(rows[0]["scene"], "simfixture");
    EXPECT_EQ(rows[0]["Meter.hits"], 2);
    EXPECT_EQ(rows[0]["Gauge:Meter.note"], "hello there");
    // Numbering starts at 0, so #2 is the third flag, at x = 20.
    EXPECT_EQ(rows[0]["tag:Finish#2:Transform.position"], nlohmann::json::array({20.0, 0.0, 0.0}));
    // The script's own print has its own list of fields. It runs a frame after the place command,
    // so it shows the gauge at flag #1, where x is 10.
    EXPECT_EQ(rows[1]["Gauge:Transform.position"], nlohmann::json::array({10.0, 0.0, 0.0}));
    EXPECT_EQ(rows[2]["frame"], 4);
}

TEST(Sim, ABodyPutDownWhereItAlreadyStandsStaysOnTheGround) {
    // With --every 100 no periodic row falls within four frames, so the first two rows are the
    // script's own prints.
    Result r = run({"--scene", "simfixture", "--frames", "4", "--every", "100"},
                   "0 place Crate at Spot\n1 print Crate:Transform.position\n"
                   "2 place Crate at Spot\n3 print Crate:Transform.position\n");
    ASSERT_EQ(r.code, 0) << r.err;
    std::istringstream lines(r.out);
    std::vector<nlohmann::json> rows;
    for (std::string l; std::getline(lines, l);) rows.push_back(nlohmann::json::parse(l));
    ASSERT_GE(rows.size(), 2u) << r.out;
    // The crate is 2 high, so resting on ground at 0 puts its centre at 1. If the second placing
    // took the crate's own top, at 2, for the ground, the centre would end up at 3.
    const auto up = nlohmann::json::array({30.0, 1.0, 30.0});
    EXPECT_EQ(rows[0]["Crate:Transform.position"], up) << "a metre over the ground";
    EXPECT_EQ(rows[1]["Crate:Transform.position"], up) << "not on its own top";
}

}  // namespace
