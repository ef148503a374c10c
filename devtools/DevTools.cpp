/*
 * Adds a developer panel that starts video capture, opens developer scenes and puts test
 * components into the running scene. The panel's buttons go through StartCapture and AddTool,
 * which can also be called directly. Both share addCaptureObject, which keeps the capture
 * component to a single object that outlives scene changes. AddTool finds a component type by its
 * name and then chooses or creates the object that carries it.
 */
#include "devtools/DevTools.h"

#include <set>

#include <imgui/imgui.h>

#include "devtools/Recorder.h"
#include "devtools/VideoCaptureCS.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/typeinfo.h"
#include "engine/data/scene_files.h"
#include "engine/gui/gui_pass.h"
#include "engine/render/camera.h"
#include "engine/render/text_mesh.h"

namespace devtools {

namespace {
void addCaptureObject() {
    // Makes repeated calls harmless, which matters because the scene listener calls this on each
    // change to a scene.
    if (!eng::FindObjectsOfType<VideoCaptureCS>().empty()) return;
    eng::GameObject* o = eng::GameObject::Create("VideoCapture");
    o->AddComponent<VideoCaptureCS>();
    eng::DontDestroyOnLoad(o);
}

void panel() {
    // Static because the panel is redrawn from scratch each frame and the typed text has to last
    // between frames. It holds up to 127 characters and the closing zero.
    static char folder[128] = "";
    if (!ImGui::CollapsingHeader("Tools")) return;
    ImGui::InputText("capture folder", folder, sizeof folder);
    if (ImGui::Button("start capture")) StartCapture(folder);
    for (const std::string& scene : eng::data::DeveloperScenes()) {
        if (ImGui::Button(("open " + scene).c_str())) eng::SceneManager::LoadScene(scene);
        // Keeps the scene buttons on one row; the NewLine after the loop ends that row.
        ImGui::SameLine();
    }
    ImGui::NewLine();
    for (const std::string& name : ToolNames()) {
        if (ImGui::Button(("add " + name).c_str())) AddTool(name);
    }
}

[[maybe_unused]] const bool registered = [] {
    eng::gui::AddDeveloperPanel(panel);
    return true;
}();
}  // namespace

// Returns false only when the folder is refused. With no active scene it still returns true, and
// the capture object is made once a scene becomes active.
bool StartCapture(std::string_view folder) {
    if (!VideoCaptureCS::SetCaptureFolder(folder)) return false;
    if (eng::SceneManager::GetActiveScene()) {
        addCaptureObject();
        return true;
    }
    static int listener = -1;
    // The listener is added once and stays, so further calls before the first scene do not stack
    // up callbacks.
    if (listener < 0)
        listener = eng::SceneManager::AddActiveSceneChanged([](eng::Scene*, eng::Scene* to) {
            if (to) addCaptureObject();
        });
    return true;
}

const std::vector<std::string>& ToolNames() {
    // Built on the first call and kept, so the returned reference stays valid. The panel shows its
    // buttons in this order.
    static const std::vector<std::string> names = {
        "Recorder",     "VideoCaptureCS",    "CheatButton",    "BetaInfo",        "DebugGoTo",
        "DebugReso",    "DebugSupportedResolutions", "DebugXPUnlock", "DebugFps", "DebugTextColorTag",
        "DebugTextMileage", "DebugBoostMeter", "DebugBarAnim", "AsciiTester",     "GUITester",
        "MouseShoot",   "CrosshairMultiplay", "Ammus",         "IsLethal",       "ObjectPooler",
        "BulletFireScript", "ObjectSpawner", "DebugNavigator", "DebugWaypoint", "DebugRBDelay",
        "slideMan",     "CurvTest",          "LerpOnSpacebarScript", "DebugKompassi", "DebugDrawMe",
        "DebugCircleSpawn", "DebugWheelCollider", "PathTweenTest", "DebugLayerCheck", "DebugListNPC",
        "MaterialSwitcher", "DebugRandomHSV", "DebugPostProcess", "DebugEditorOnly", "CameraAnimTest",
        "TestiViive",   "DebugAjovalo",      "DebugLoadInEditor", "DeveloperLevelTester", "GPTester",
        "GPTesterNoInstance", "MainosDebug"};
    return names;
}

// Returns the object carrying the tool, or null if the name is unknown or the recorder has no
// player car. The type is looked up first, so an unknown name leaves no empty object behind. Names
// are checked against the registered types, not against ToolNames.
eng::GameObject* AddTool(std::string_view name) {
    const eng::TypeInfo* type = eng::TypeInfo::Find(name);
    if (!type) {
        eng::Debug::LogWarning("devtools: no tool named \"", name, "\"");
        return nullptr;
    }
    if (name == "VideoCaptureCS") {
        addCaptureObject();
        return eng::GameObject::Find("VideoCapture");
    }
    eng::GameObject* host = nullptr;
    if (name == "Recorder") {
        host = eng::GameObject::FindWithTag("Player");
        if (!host) {
            eng::Debug::LogWarning("devtools: the recorder goes on the player's car, and there is none");
            return nullptr;
        }
        // A car that already has a recorder is returned as it is, so there is no second one.
        if (host->GetComponent(*type)) return host;
    } else {
        host = eng::GameObject::Create(std::string(name));
        // The 3D-text readouts stand a few metres in front of the camera, where they can be read.
        static const std::set<std::string_view> readouts = {"DebugFps", "DebugTextColorTag", "DebugTextMileage",
                                                             "AsciiTester"};
        if (readouts.count(name)) {
            // The text mesh is added and placed before the tool itself, so it is already there
            // when the tool is added.
            auto* text = host->AddComponent<eng::TextMesh>();
            text->characterSize = 0.1f;
            if (eng::Camera* cam = eng::Camera::main()) {
                eng::Transform* c = cam->transform();
                // For a camera at the origin looking along z, this gives (0, 1, 3). Without a main
                // camera the text stays where it was created.
                host->transform()->setPosition(c->position() + c->forward() * 3.0f + c->up() * 1.0f);
                host->transform()->setRotation(c->rotation());
            }
        }
    }
    host->AddComponent(*type);
    return host;
}

}  // namespace devtools
