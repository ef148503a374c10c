/*
 * These are separate scene tools, most of which poll in Update: they read keys, walk the loaded
 * objects, or write values to a renderer or the camera effect. They hold no common data, but
 * TestiViive sets the global time scale, and CameraAnimTest runs on game time and so stands still
 * while that is 0. MaterialSwitcher depends on order: Prepare has to gather the renderers before a
 * toggle has anything to swap.
 */
#include "devtools/InspectionTools.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/register.h"
#include "engine/core/time.h"
#include "engine/devices/input.h"
#include "engine/render/codecs.h"
#include "engine/render/light.h"
#include "engine/render/renderer.h"
#include "game/MyDebug.h"
#include "opponents/NPC.h"
#include "presentation/CameraTransition.h"

REGISTER_COMPONENT(DebugLayerCheck) {
    t.field("checkTagOnly", &DebugLayerCheck::checkTagOnly);
    t.field("tagi", &DebugLayerCheck::tagi);
    t.field("layerMask", &DebugLayerCheck::layerMask);
    t.field("lista", &DebugLayerCheck::lista);
}
REGISTER_COMPONENT(DebugListNPC) {
    t.field("count", &DebugListNPC::count);
    t.field("activeCount", &DebugListNPC::activeCount);
}
REGISTER_COMPONENT(MaterialSwitcher) {
    t.field("switchMaterial", &MaterialSwitcher::switchMaterial);
    t.field("switched", &MaterialSwitcher::switched);
    t.op("Prepare", &MaterialSwitcher::Prepare);
    t.op("ToggleMaterial", &MaterialSwitcher::ToggleMaterial);
    t.op("SwitchMaterial", &MaterialSwitcher::SwitchMaterial);
}
REGISTER_COMPONENT(DebugRandomHSV) {
    t.field("myBg", &DebugRandomHSV::myBg);
    t.field("hue1", &DebugRandomHSV::hue1);
    t.field("hue2", &DebugRandomHSV::hue2);
    t.field("sat1", &DebugRandomHSV::sat1);
    t.field("sat2", &DebugRandomHSV::sat2);
    t.field("val1", &DebugRandomHSV::val1);
    t.field("val2", &DebugRandomHSV::val2);
    t.field("flickerRate", &DebugRandomHSV::flickerRate);
    t.field("current", &DebugRandomHSV::current);
}
REGISTER_COMPONENT(DebugPostProcess) {}
REGISTER_COMPONENT(DebugEditorOnly) {}
REGISTER_COMPONENT(CameraAnimTest) {
    t.field("animTime", &CameraAnimTest::animTime);
    t.field("screenLinesStartValue", &CameraAnimTest::screenLinesStartValue);
    t.field("screenLinesEndValue", &CameraAnimTest::screenLinesEndValue);
    t.field("anim", &CameraAnimTest::anim);
    t.op("Reset", &CameraAnimTest::Reset);
}
// Awake schedules this operation by the same string, so the two spellings have to agree.
REGISTER_COMPONENT(TestiViive) { t.op("Aloita", &TestiViive::Aloita); }
REGISTER_COMPONENT(DebugAjovalo) { t.field("valo", &DebugAjovalo::valo); }
REGISTER_COMPONENT(DebugLoadInEditor) { t.field("levelname", &DebugLoadInEditor::levelname); }
REGISTER_COMPONENT(DeveloperLevelTester) {
    t.field("levelName", &DeveloperLevelTester::levelName);
    t.field("done", &DeveloperLevelTester::done);
}

// The whole scene is walked every frame, so objects loaded later are picked up as well. Each match
// is searched for in the list before it is added, which costs more as the list grows.
void DebugLayerCheck::Update() {
    const eng::Name tag(tagi);
    eng::ForEachLoadedObject([&](eng::GameObject* go) {
        // Layer n is bit n of the mask: an object on layer 8 matches when the bit worth 256 is
        // set. The shift needs a layer number below 32.
        bool match = checkTagOnly ? go->CompareTag(tag) : (layerMask.bits & (1u << go->layer())) != 0;
        if (!match) return;
        bool listed = std::any_of(lista.begin(), lista.end(), [go](const auto& h) { return h.get() == go; });
        if (!listed) lista.push_back(go);
    });
}

void DebugListNPC::Update() {
    if (eng::Input::GetKeyDown(eng::KeyCode::I)) ListNPCs();
}

// Both counts restart at zero, so they describe this pass alone and keep their values until the
// next one. An object counts once however many NPC components it carries.
void DebugListNPC::ListNPCs() {
    std::string names;
    count = activeCount = 0;
    eng::ForEachLoadedObject([&](eng::GameObject* go) {
        if (!go->GetComponent<NPC>()) return;
        ++count;
        if (go->activeInHierarchy()) ++activeCount;
        names += go->name() + "\n";
    });
    MyDebug::Log("AI cars: ", count, ", active: ", activeCount, "\n", names);
}

void MaterialSwitcher::Update() {
    if (eng::Input::GetKeyDown(eng::KeyCode::Alpha7)) Prepare();
    if (eng::Input::GetKeyDown(eng::KeyCode::Alpha8)) ToggleMaterial();
}

// The renderer list is rebuilt from nothing while the remembered materials are kept. Renderers
// that appear afterwards are not swapped until this runs again.
void MaterialSwitcher::Prepare() {
    _renderers.clear();
    eng::ForEachLoadedObject([&](eng::GameObject* go) {
        // An object may carry several renderers, and each needs its own entry to get its own
        // material back.
        std::vector<eng::Renderer*> found;
        go->GetComponents<eng::Renderer>(found);
        for (eng::Renderer* r : found) {
            _renderers.push_back(r);
            // A second gathering keeps the material remembered first: by then the renderer
            // may already wear the test material.
            _matList.try_emplace(r, r->sharedMaterial());
        }
    });
}

void MaterialSwitcher::ToggleMaterial() {
    if (switched)
        ResetMaterial();
    else
        SetMaterial(switchMaterial);
}

void MaterialSwitcher::SetMaterial(const eng::MaterialPtr& m) {
    // The flag flips even when there is no material to set, so the next toggle takes the reset
    // branch and simply hands the remembered materials out again.
    switched = true;
    if (!m) {
        eng::Debug::LogWarning("MaterialSwitcher on \"", gameObject()->name(), "\": no material to switch to");
        return;
    }
    for (const auto& h : _renderers)
        if (eng::Renderer* r = h.get()) r->setSharedMaterial(m);
}

void MaterialSwitcher::ResetMaterial() {
    switched = false;
    // The handle tells whether the renderer still exists; the raw pointer in the map serves purely
    // as a lookup key and is never followed.
    for (const auto& h : _renderers)
        if (eng::Renderer* r = h.get())
            if (auto it = _matList.find(r); it != _matList.end()) r->setSharedMaterial(it->second);
}

void DebugRandomHSV::Update() {
    eng::Renderer* bg = myBg.get();
    if (!bg) return;
    // Real time keeps the flicker going while the game is paused. The next change is counted from
    // now, not from the missed due time, so a long frame causes one change and no burst. At 60
    // frames a second the default 0.09 s means a new colour about every sixth frame.
    if (eng::Time::realtimeSinceStartup() > nextFlicker) {
        current = eng::Random::ColorHSV(hue1, hue2, sat1, sat2, val1, val2, 1, 1);
        nextFlicker = eng::Time::realtimeSinceStartup() + flickerRate;
    }
    bg->material()->setColor(current);
}

// This runs at each enabling, so switching the tool back on turns it off again.
void DebugPostProcess::OnEnable() { setEnabled(false); }

void DebugEditorOnly::Start() { gameObject()->SetActive(false); }

CameraTransition* CameraAnimTest::effect() { return GetComponent<CameraTransition>(); }

void CameraAnimTest::Start() {
    if (CameraTransition* fx = effect()) {
        // Keeps the effect's own line count for Reset, replacing whatever value the field was
        // given. Without the effect the field's value stands.
        screenLinesStartValue = fx->screenLines;
        fx->tapeNoise = false;
    }
}

void CameraAnimTest::Update() {
    // A triangle wave between 0 and animTime. With animTime 0.5, time 0.25 gives 0.25, time 0.5
    // gives the peak of 0.5, and time 0.75 gives 0.25 again; at the peak the line count is 24 *
    // 0.5 = 12. animTime must be above zero, since fmod by zero yields no number.
    float t = std::fmod(eng::Time::time(), 2 * animTime);
    anim = animTime - std::abs(t - animTime);
    if (CameraTransition* fx = effect()) {
        fx->tapeNoiseAmount = anim;
        fx->screenLines = screenLinesEndValue * anim;
    }
}

// Update writes the noise amount and the line count again, so the values set here last only while
// the component is not updating.
void CameraAnimTest::Reset() {
    timer = 0;
    vaihto = false;
    if (CameraTransition* fx = effect()) {
        fx->tapeNoise = false;
        fx->tapeNoiseAmount = 0.64f;
        fx->screenLines = screenLinesStartValue;
    }
}

void TestiViive::Awake() {
    eng::Debug::Log("Poista tama...", gameObject()->name());
    eng::Time::setTimeScale(0);
    holding = true;
    // The delay has to run on real time: with the time scale at 0, a wait in game time would never
    // end.
    InvokeRealtime("Aloita", 2.0f);
}

void TestiViive::OnDestroy() {
    // Once the hold is over the flag is false, so removing the tool later does not disturb a time
    // scale set by something else.
    if (holding) Aloita();
}

// Serves both the timed call and the early removal. The scale becomes 1, whatever it was before
// Awake.
void TestiViive::Aloita() {
    holding = false;
    eng::Time::setTimeScale(1);
}
