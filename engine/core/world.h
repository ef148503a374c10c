// Engine-internal state behind the public facades (GameObject, Component, Time, Engine,
// SceneManager). Game code never includes this.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/gameobject.h"
#include "engine/core/routine.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/core/typeinfo.h"

namespace eng {

// A per-frame callback list: enabled, started components in (order, creation) order.
// Removal during a pass leaves a hole; additions during a pass wait until it ends.
class CallbackList {
public:
    // The position comes from (order, seq): with ascending numbers, (0, 7) runs before (0, 9), and
    // both run before (5, 2). remove takes the same two numbers as add, so pass the values the
    // component was added with.
    void add(Component* c, int order, uint64_t seq);
    void remove(Component* c, int order, uint64_t seq);
    template <class F>
    void run(F&& f) {
        // The flag has to be up before the first callback, because a callback may enable or
        // disable components on this same list. A nested run on the same list would lower it while
        // the outer loop is still walking.
        iterating_ = true;
        for (size_t i = 0; i < items_.size(); ++i)
            if (Component* c = items_[i].c) f(c);
        iterating_ = false;
        // Comes after the flag is lowered, once no loop holds an index into items_ and the list
        // may change shape again.
        settle();
    }
    // Counts entries in items_, so holes left during a pass are included and additions still
    // waiting in adds_ are not.
    size_t size() const { return items_.size(); }
    void clear() { items_.clear(); adds_.clear(); holes_ = false; }

private:
    struct Item {
        Component* c;
        int order;
        uint64_t seq;
    };
    void settle();
    void insert(const Item& item);
    std::vector<Item> items_;
    std::vector<Item> adds_;
    bool iterating_ = false;
    bool holes_ = false;
};

// One delayed call of a named method on a component. With the default period of -1 it is a single
// call; a value of 0 or more is not "once".
struct TimerEntry {
    Handle<Component> target;
    Component* raw = nullptr;
    Name method;
    double due = 0;
    double period = -1;  // < 0: once
    bool realtime = false;
    bool dead = false;
};

struct RoutineEntry {
    Routine::handle_type h;
    Handle<Component> owner;
    Component* raw = nullptr;
    uint32_t id = 0;
    uint32_t parent = 0;     // routine waiting for this one
    Name name;
    int suspendFrame = 0;
    uint64_t suspendFixed = 0;
    bool running = false;
    bool dead = false;
    bool stopRequested = false;
};

// The target is kept as a handle and not as a plain pointer, since the object may go away by
// another path before the due time comes.
struct DeferredDestroy {
    Handle<Object> target;
    double due = 0;
};

class World {
public:
    static World& get();

    // --- handles
    struct Slot {
        Object* ptr = nullptr;
        uint32_t generation = 1;
    };
    // The list starts with one empty slot at index 0, so the first slot appended gets index 1 and
    // no appended object has index 0.
    std::vector<Slot> slots{Slot{}};
    std::vector<uint32_t> freeSlots;
    int nextInstanceId = 1;
    void attach(Object* o);
    void detach(Object* o);

    // --- scenes
    std::vector<std::unique_ptr<Scene>> scenes;  // loaded and staging scenes
    // This and the scene pointers below are plain pointers: assigning one neither creates nor
    // frees a scene. Whoever destroys a scene must see that none of them still points at it.
    Scene* active = nullptr;
    Scene* kept = nullptr;        // objects kept across scene changes
    Scene* templateStore = nullptr;  // template originals: never live
    Scene* limbo = nullptr;       // copies under construction
    // JsonSceneSource::build reads this on its first step and keeps the value, so it must be set
    // before that step runs.
    Scene* buildTarget = nullptr; // scene being built by a scene source
    Scene* newScene(const std::string& name, bool loaded);
    void destroyScene(Scene* s);
    Scene* sceneOf(const GameObject* go) const;
    bool isLive(const GameObject* go) const;

    // --- tags
    std::unordered_map<uint32_t, std::vector<GameObject*>> tagged;
    void tagAdd(GameObject* go);
    void tagRemove(GameObject* go);

    // --- components and lists
    uint64_t nextSequence = 1;
    // Each list has its own iterating flag, so a pass over updates does not hold back additions to
    // lateUpdates.
    CallbackList updates, lateUpdates, fixedUpdates, guis;
    std::vector<Handle<Component>> pendingStart;
    void enableComponent(Component* c);
    void disableComponent(Component* c);
    void flushStarts();
    void becameActive(GameObject* go);
    void becameInactive(GameObject* go);
    void refreshActive(GameObject* go);   // after a change of activeSelf or parent
    void awakenTree(GameObject* root);     // a tree became live
    Component* addComponent(GameObject* go, const TypeInfo& type);

    // --- copies
    GameObject* cloneTree(const GameObject* src, CloneMap& map,
                          std::vector<std::pair<Component*, const Component*>>& pairs);
    GameObject* instantiate(const GameObject* original, const Vector3* position, const Quaternion* rotation,
                            Transform* parent, bool inactive);

    // --- destroy
    std::vector<DeferredDestroy> destroyQueue;
    void requestDestroy(Object* o, float delay);
    void destroyNow(GameObject* go);
    void destroyNow(Component* c);
    void processDestroys(bool all);

    // --- timers
    std::vector<TimerEntry> timers;
    size_t deadTimers = 0;
    void addTimer(Component* c, Name method, double delay, double period, bool realtime);
    void cancelTimers(Component* c, Name method);  // empty name: all
    bool hasTimer(const Component* c, Name method) const;
    void runTimers();

    // --- routines
    std::vector<RoutineEntry> routines;
    // Ids start at 1, which leaves 0 free as the default of currentRoutine and of
    // RoutineEntry::parent.
    uint32_t nextRoutineId = 1;
    uint32_t currentRoutine = 0;
    uint64_t fixedStepCount = 0;
    Coroutine startRoutine(Component* owner, Routine::handle_type h, Name name, uint32_t parent);
    void resumeRoutine(size_t index);
    void finishRoutine(size_t index);
    void stopRoutine(uint32_t id);
    void stopRoutines(Component* c, Name name, bool all);
    void runRoutines(WaitKind phase);
    RoutineEntry* findRoutine(uint32_t id);

    // --- clocks
    double time = 0, unscaledTime = 0, realTime = 0, fixedTime = 0, levelLoadTime = 0;
    float deltaTime = 0, unscaledDeltaTime = 0, timeScale = 1, fixedDeltaTime = 0.02f;
    float maximumDeltaTime = 1.0f / 3.0f;
    int frameCount = 0;
    int captureFramerate = 0;
    bool inFixed = false;
    int targetFrameRate = -1;
    bool quitting = false;
    bool focused = true;
    bool headless = true;
    std::string dataPath;

    // --- modules
    std::vector<EngineModule*> modules;

    // --- scene loading
    struct PendingLoad {
        std::string name;
        std::unique_ptr<SceneSource> source;
        Scene* scene = nullptr;
        int step = 0;
        int steps = 0;
        bool began = false;
        std::shared_ptr<AsyncOperation> op;
        bool async = false;
        bool gathered = false;                // the components to prepare are listed
        std::vector<Component*> preparing;    // those not yet prepared
    };
    // A single pointer, so one load is held at a time. Resetting it also frees the source it owns,
    // along with the parsed document and context inside a JsonSceneSource.
    std::unique_ptr<PendingLoad> load;
    std::unordered_map<std::string, SceneManager::Factory> sceneFactories;
    std::vector<std::pair<int, std::function<void(Scene*, Scene*)>>> sceneChanged;
    int nextListenerId = 1;
    void advanceLoad();
    bool prepareLoad();
    void activateLoad();

    void frame(double realDelta);
    void reset();
};

}  // namespace eng
