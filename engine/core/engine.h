// The frame loop and the engine modules that plug into it.
//
// One frame: devices (modules' beginFrame), fixed steps (FixedUpdate, then each module's
// fixedStep: physics, then triggers and contacts, then routines waiting for the fixed step),
// Update, routines and timed calls that are due, LateUpdate, modules' lateFrame (tweens,
// animation), modules' render (visibility and drawing), end of frame (routines waiting for
// it, deferred destroys, scene changes), modules' endFrame.
#pragma once

#include <functional>
#include <vector>

#include "engine/core/gameobject.h"

namespace eng {

class Scene;

class EngineModule {
public:
    virtual ~EngineModule() = default;
    virtual int moduleOrder() const { return 0; }  // lower runs first in every phase
    virtual void beginFrame() {}
    virtual void fixedStep(float dt) {}
    virtual void afterUpdate() {}
    virtual void lateFrame() {}
    virtual void render() {}
    virtual void endFrame() {}
    virtual void onLayerChanged(GameObject* object) {}
    virtual void onSceneActivated(Scene* scene) {}
    virtual void reset() {}  // the engine was reset: drop all state
};

class Engine {
public:
    // Modules register once, usually from a static initialiser of their library.
    static void AddModule(EngineModule* module);
    static void RemoveModule(EngineModule* module);
    // Runs one frame; `realDelta` is the real time since the last frame in seconds.
    static void Frame(double realDelta);
    // Headless frames step a fixed 1/60 s of real time.
    static void HeadlessFrames(int count);
    // Destroys every object, template copy, timer and routine, and resets the clocks; for
    // tests and for leaving the game.
    static void Reset();
    // Delivers app focus and pause notices to every active component that takes them.
    static void NotifyFocus(bool hasFocus);
    static void NotifyPause(bool paused);
    // Calls OnGUI of active components; the GUI module calls this inside its frame.
    static void RunGui();
    // Physics and render modules deliver their notices through these.
    enum class Phase { Enter, Stay, Exit };
    static void SendTrigger(GameObject* target, Phase phase, Collider* other);
    static void SendCollision(GameObject* target, Phase phase, const Collision& collision);
    static void SendVisibility(GameObject* target, bool visible);
    // Counts objects and components alive, for tests and benchmarks.
    static int LiveObjectCount();
};

// First component of type T on an active object in the loaded scenes, and all of them.
void ForEachLoadedObject(const std::function<void(GameObject*)>& fn);

template <class T>
T* FindObjectOfType() {
    T* found = nullptr;
    ForEachLoadedObject([&](GameObject* go) {
        if (!found && go->activeInHierarchy())
            if (T* t = go->GetComponent<T>()) found = t;
    });
    return found;
}

template <class T>
std::vector<T*> FindObjectsOfType() {
    std::vector<T*> out;
    ForEachLoadedObject([&](GameObject* go) {
        if (go->activeInHierarchy()) go->GetComponents<T>(out);
    });
    return out;
}

}  // namespace eng
