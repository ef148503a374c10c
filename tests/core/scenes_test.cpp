/*
 * Tests scene changes from registered sources and from JSON files. A SceneSource builds its
 * objects in numbered steps, and a load becomes the active scene during a later frame, so each
 * test requests a load, runs frames and then looks objects up by name. Background loads are
 * followed through the returned operation, whose allowSceneActivation flag holds back the switch.
 * The file tests point the engine at a data folder, capture the log and compare both the loaded
 * values and the fault lines.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/register.h"
#include "engine/core/scene.h"
#include "engine/core/templates.h"
#include "engine/data/scene_files.h"
#include "tests/support/probe.h"

using namespace eng;
using test::Probe;

namespace {

// Has a field of each kind that the fixture file sets: numbers, text, vector, colour, list and
// handles to an object and to a component.
class Settings : public Component {
public:
    float speed = 1;
    int count = 0;
    std::string label;
    Vector3 offset;
    Color tint;
    std::vector<int> steps;
    Handle<GameObject> buddy;
    Handle<Probe> probe;
};

}  // namespace

// These names are the keys looked for in the JSON. A key that is not listed here, such as "bogus",
// is reported as an unknown field.
REGISTER_COMPONENT(Settings) {
    t.field("speed", &Settings::speed);
    t.field("count", &Settings::count);
    t.field("label", &Settings::label);
    t.field("offset", &Settings::offset);
    t.field("tint", &Settings::tint);
    t.field("steps", &Settings::steps);
    t.field("buddy", &Settings::buddy);
    t.field("probe", &Settings::probe);
}

namespace {

class Many : public SceneSource {
public:
    bool begin() override { return true; }
    // Forty steps give the objects piece0 to piece39, so finding the last one shows that the build
    // ran to its end.
    int stepCount() const override { return 40; }
    void build(int i) override { GameObject::Create("piece" + std::to_string(i)); }
};

// Writes scenes/<name>.json under a temporary folder and returns the folder above scenes, which is
// what RegisterDataFolder takes. The process id in the name keeps test processes that run side by
// side apart. The caller removes the folder when done.
std::filesystem::path writeData(const std::string& name, const std::string& text) {
    auto dir = std::filesystem::temp_directory_path() / ("getaway-test-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir / "scenes");
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // a test reads the file.
    std::ofstream(dir / "scenes" / (name + ".json")) << text;
    return dir;
}

TEST(Scenes, BackgroundLoadHoldsAtNinetyPercent) {
    SceneManager::RegisterScene("many", [] { return std::make_unique<Many>(); });
    auto op = SceneManager::LoadSceneAsync("many");
    ASSERT_TRUE(op);
    // Must be cleared before the first frame runs, or the scene could go live as soon as it is
    // built.
    op->allowSceneActivation = false;
    // Starts below zero so that a first progress of 0 passes the check that progress never falls.
    float last = -1;
    for (int i = 0; i < 30; ++i) {
        Engine::HeadlessFrames(1);
        EXPECT_GE(op->progress(), last);
        last = op->progress();
        EXPECT_LE(op->progress(), 0.9f);
    }
    EXPECT_EQ(op->progress(), 0.9f);  // exactly, while held
    EXPECT_TRUE(op->readyToActivate());
    EXPECT_FALSE(op->isDone());
    EXPECT_EQ(GameObject::Find("piece0"), nullptr);  // not live yet
    op->allowSceneActivation = true;
    Engine::HeadlessFrames(1);
    EXPECT_TRUE(op->isDone());
    EXPECT_EQ(op->progress(), 1.0f);
    EXPECT_EQ(SceneManager::activeSceneName(), "many");
    EXPECT_NE(GameObject::Find("piece39"), nullptr);
}

// Needs five frames of preparation and makes an object of its own on the way.
class SlowToPrepare : public Component {
public:
    int calls = 0;
    bool awake = false;
    // Called again on later frames until it returns true, which happens on the fifth call. The
    // child is made on the first call only; a second one would leave two objects of the same name.
    bool PrepareWhileLoading() override {
        if (++calls == 1) GameObject::Create("made while loading")->transform()->SetParent(transform(), false);
        return calls >= 5;
    }
    void Awake() override { awake = true; }
};

class Preparing : public SceneSource {
public:
    bool begin() override { return true; }
    int stepCount() const override { return 1; }
    void build(int) override { GameObject::Create("slow")->AddComponent<SlowToPrepare>(); }
};

TEST(Scenes, BackgroundLoadIsReadyOnlyOncePrepared) {
    SceneManager::RegisterScene("preparing", [] { return std::make_unique<Preparing>(); });
    auto op = SceneManager::LoadSceneAsync("preparing");
    ASSERT_TRUE(op);
    op->allowSceneActivation = false;
    int frames = 0;
    // Stops at the first ready frame, with 30 as a limit so that a load that never becomes ready
    // fails instead of hanging.
    for (; frames < 30 && !op->readyToActivate(); ++frames) {
        Engine::HeadlessFrames(1);
        // Until the load is ready, progress must stay strictly below 0.9. Once it is ready but
        // held, it only has to stay below 1.
        EXPECT_LT(op->progress(), op->readyToActivate() ? 1.0f : 0.9f);
    }
    EXPECT_GE(frames, 5);
    EXPECT_EQ(GameObject::Find("slow"), nullptr);  // not live yet
    op->allowSceneActivation = true;
    Engine::HeadlessFrames(1);
    // An assertion, because the next line dereferences the result of Find and would crash if the
    // scene had not changed.
    ASSERT_EQ(SceneManager::activeSceneName(), "preparing");
    auto* slow = GameObject::Find("slow")->GetComponent<SlowToPrepare>();
    // Still five, so preparation was not called again after it returned true, neither while held
    // nor on activation.
    EXPECT_EQ(slow->calls, 5);
    EXPECT_TRUE(slow->awake);
    EXPECT_NE(GameObject::Find("made while loading"), nullptr) << "objects made while preparing join the scene";
}

TEST(Scenes, UnknownNameLogsAndLoadsNothing) {
    Debug::StartCapture();
    GameObject::Create("stays");
    SceneManager::LoadScene("no-such-scene");
    EXPECT_EQ(SceneManager::LoadSceneAsync("no-such-scene"), nullptr);
    Engine::HeadlessFrames(2);
    // One line from LoadScene and one from LoadSceneAsync. The running scene is left as it was.
    EXPECT_EQ(Debug::CountCaptured("no-such-scene"), 2);
    EXPECT_NE(GameObject::Find("stays"), nullptr);
}

TEST(Scenes, ChangeDestroysAllButKeptAndNotifies) {
    SceneManager::RegisterScene("many", [] { return std::make_unique<Many>(); });
    GameObject* kept = GameObject::Create("kept");
    DontDestroyOnLoad(kept);
    // Held by handle so that its destruction can be seen without touching a dead pointer.
    Handle<GameObject> gone(GameObject::Create("gone"));
    std::string seen;
    SceneManager::AddActiveSceneChanged([&](Scene*, Scene* to) { seen = to->name(); });
    SceneManager::LoadScene("many");
    Engine::HeadlessFrames(1);
    EXPECT_EQ(seen, "many");
    EXPECT_FALSE(gone);
    // Compares the pointer and not just the name: the same object survived, it was not made again.
    EXPECT_EQ(GameObject::Find("kept"), kept);
}

TEST(Scenes, FileFieldsReferencesAndFaults) {
    // Object A refers to B/Inner, which comes later in the file, so references can be resolved
    // only once the objects exist. It uses both spellings, an object with "ref" and a plain path.
    // The unknown keys, the unknown component type and the text given for B's speed are the
    // planned faults.
    auto dir = writeData("fixture", R"({
      "objects": [
        {"name": "A", "tag": "Finish", "layer": 15, "position": [1, 2, 3],
         "components": [
           {"type": "Settings", "speed": 2.5, "count": 3, "label": "hello", "offset": [0, 1, 0],
            "tint": "#FF000080", "steps": [1, 2, 3], "buddy": {"ref": "B/Inner"}, "probe": "B/Inner",
            "bogus": 1, "count2": 4},
           {"type": "NoSuchComponent"}
         ]},
        {"name": "B", "children": [{"name": "Inner", "components": [{"type": "Probe", "label": "inner"}]}],
         "components": [{"type": "Settings", "speed": "fast", "count": 7}]}
      ]})");
    data::RegisterDataFolder(dir.string());
    Debug::StartCapture();
    SceneManager::LoadScene("fixture");
    Engine::HeadlessFrames(1);
    GameObject* a = GameObject::Find("A");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->layer(), 15);
    EXPECT_TRUE(a->CompareTag("Finish"));
    EXPECT_EQ(a->transform()->position(), Vector3(1, 2, 3));
    auto* s = a->GetComponent<Settings>();
    ASSERT_NE(s, nullptr);
    EXPECT_FLOAT_EQ(s->speed, 2.5f);
    EXPECT_EQ(s->count, 3);
    EXPECT_EQ(s->label, "hello");
    // The last two digits of the colour are alpha: hex 80 is 128, and 128 / 255 is 0.502.
    EXPECT_NEAR(s->tint.a, 0.5f, 0.01f);
    EXPECT_EQ(s->steps, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(s->buddy.get(), GameObject::Find("B/Inner"));
    ASSERT_TRUE(s->probe);
    EXPECT_EQ(s->probe->label, "inner");
    // Each fault is one line naming the file, the object and the field; the rest loaded.
    EXPECT_EQ(Debug::CountCaptured("fixture.json: object \"A\", component Settings, field bogus: unknown field"), 1);
    EXPECT_EQ(Debug::CountCaptured("field count2"), 1);
    // Pins the wording: the type is followed by a colon, as the next line expects, and not by a
    // comma.
    EXPECT_EQ(Debug::CountCaptured("NoSuchComponent, unknown component type"), 0);
    EXPECT_EQ(Debug::CountCaptured("component NoSuchComponent: unknown component type"), 1);
    EXPECT_EQ(Debug::CountCaptured("object \"B\", component Settings, field speed: expected a number"), 1);
    auto* sb = GameObject::Find("B")->GetComponent<Settings>();
    EXPECT_EQ(sb->count, 7);
    // The refused text leaves the field at its default of 1, while count from the same component
    // was still read.
    EXPECT_FLOAT_EQ(sb->speed, 1.0f);
    std::filesystem::remove_all(dir);
}

TEST(Scenes, FileThatDoesNotParseLoadsNothing) {
    // The text breaks off in the middle of an object, so no part of it can be used and the present
    // scene stays.
    auto dir = writeData("broken", "{\"objects\": [ {\"name\": ");
    data::RegisterDataFolder(dir.string());
    Debug::StartCapture();
    GameObject::Create("stays");
    SceneManager::LoadScene("broken");
    Engine::HeadlessFrames(1);
    EXPECT_EQ(Debug::CountCaptured("broken.json: does not parse"), 1);
    EXPECT_NE(GameObject::Find("stays"), nullptr);
    std::filesystem::remove_all(dir);
}

// Files a map author or a damaged disk can produce: each fault is one line naming the file,
// and what can still load does.
TEST(Scenes, BadFilesAreRefusedWithOneLineEach) {
    data::RegisterDataFolder(GETAWAY_TEST_DATA_DIR);
    struct Case {
        const char* scene;
        std::vector<const char*> lines;
        bool loads;
    };
    // The refused file has to come first. A failed load keeps the present scene, so a "Kept"
    // object left by an earlier row would make its last check fail.
    const Case cases[] = {
        {"bad_overflow", {"bad_overflow.json: does not parse", "number overflow"}, false},
        {"bad_name", {"bad_name.json: object \"GameObject\", field name: expected a text"}, true},
        {"bad_fields",
         {"object \"Car\", component Rigidbody, field mass: number out of range",
          "component BoxCollider, field size: expected [x, y, z] with finite numbers",
          "component WheelCollider, field suspensionSpring: spring: expected a number",
          "component MeshRenderer, field materials: item 0: material name: expected a text"},
         true},
    };
    for (const Case& k : cases) {
        Debug::StartCapture();
        SceneManager::LoadScene(k.scene);
        Engine::HeadlessFrames(1);
        for (const char* line : k.lines) EXPECT_EQ(Debug::CountCaptured(line), 1) << k.scene << ": " << line;
        EXPECT_EQ(GameObject::Find("Kept") != nullptr, k.loads) << k.scene;
        Debug::StopCapture();
    }
    const std::pair<const char*, const char*> templates[] = {
        {"BadNameTemplate", "BadNameTemplate.json: object \"BadNameTemplate\", field name: expected a text"},
        {"BadOverflowTemplate", "BadOverflowTemplate.json: does not parse"},
        {"ListTemplate", "ListTemplate.json: a template file holds one object"},
    };
    for (auto [name, line] : templates) {
        Debug::StartCapture();
        // Even a template file with faults gives an object, unlike a name that has no template at
        // all, which gives null.
        EXPECT_NE(Templates::Get(name), nullptr);
        EXPECT_EQ(Debug::CountCaptured(line), 1) << line;
        Debug::StopCapture();
    }
}

}  // namespace
