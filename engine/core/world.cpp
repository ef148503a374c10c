/*
 * Runs the life of objects and components: activation, start, per-frame callbacks, destruction and
 * reset. The World singleton holds the shared state, and the Engine functions work on it. A
 * component gets Awake, then enableComponent parks it in pendingStart; flushStarts calls Start and
 * puts it on the ordered callback lists that frame runs. Destroy requests collect in destroyQueue
 * until processDestroys near the end of the frame. Objects in a scene that is not loaded keep
 * their active flags but get no Awake or OnEnable.
 */
#include "engine/core/world.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/typeinfo.h"

namespace eng {

World& World::get() {
    static World* world = [] {
        auto* w = new World();
        w->kept = w->newScene("DontDestroyOnLoad", true);
        // Created as not loaded, so isLive is false for what it holds and nothing in it is
        // awakened; the same goes for limbo.
        w->templateStore = w->newScene("<templates>", false);
        w->limbo = w->newScene("<limbo>", false);
        w->active = w->newScene("", true);
        return w;
    }();
    return *world;
}

// ---------------------------------------------------------------- callback lists

void CallbackList::insert(const Item& item) {
    // Sorted by order, then by sequence number, so equal orders run in creation order. Adding
    // order 0, seq 9 to (0,7), (5,3) gives (0,7), (0,9), (5,3).
    auto it = std::lower_bound(items_.begin(), items_.end(), item, [](const Item& a, const Item& b) {
        return a.order != b.order ? a.order < b.order : a.seq < b.seq;
    });
    items_.insert(it, item);
}

void CallbackList::add(Component* c, int order, uint64_t seq) {
    // Inserting during a run would shift items under the loop, so additions wait in adds_ for
    // settle.
    if (iterating_) adds_.push_back({c, order, seq});
    else insert({c, order, seq});
}

void CallbackList::remove(Component* c, int order, uint64_t seq) {
    Item key{c, order, seq};
    auto it = std::lower_bound(items_.begin(), items_.end(), key, [](const Item& a, const Item& b) {
        return a.order != b.order ? a.order < b.order : a.seq < b.seq;
    });
    // The component is compared as well because a hole keeps its order and seq: one removed, added
    // again and removed once more in the same run fails here and is found in adds_.
    if (it != items_.end() && it->seq == seq && it->c == c) {
        if (iterating_) {
            // Only blanked during a run, so the items after it keep their positions.
            it->c = nullptr;
            holes_ = true;
        } else {
            items_.erase(it);
        }
        return;
    }
    for (auto a = adds_.begin(); a != adds_.end(); ++a)
        if (a->c == c) {
            adds_.erase(a);
            return;
        }
}

void CallbackList::settle() {
    if (holes_) {
        items_.erase(std::remove_if(items_.begin(), items_.end(), [](const Item& i) { return i.c == nullptr; }),
                     items_.end());
        holes_ = false;
    }
    for (const Item& a : adds_) insert(a);
    adds_.clear();
}

// ---------------------------------------------------------------- scenes

Scene* World::newScene(const std::string& name, bool loaded) {
    auto s = std::make_unique<Scene>();
    s->name_ = name;
    s->loaded_ = loaded;
    scenes.push_back(std::move(s));
    return scenes.back().get();
}

// Each destroyNow takes its root out of roots_, which ends the loop. Objects go first because
// their removal still reads the scene; s is dangling afterwards.
void World::destroyScene(Scene* s) {
    while (!s->roots_.empty()) destroyNow(s->roots_.back());
    scenes.erase(std::remove_if(scenes.begin(), scenes.end(), [s](auto& p) { return p.get() == s; }), scenes.end());
}

Scene* World::sceneOf(const GameObject* go) const {
    const Transform* t = go->transform();
    while (t->parent()) t = t->parent();
    return t->gameObject()->scene_;
}

bool World::isLive(const GameObject* go) const {
    Scene* s = sceneOf(go);
    return s && s->loaded_;
}

// ---------------------------------------------------------------- tags

void World::tagAdd(GameObject* go) {
    if (!go->tag_.empty()) tagged[go->tag_.id()].push_back(go);
}

// Must be called while tag_ still holds the old tag, because that picks the list to search.
void World::tagRemove(GameObject* go) {
    if (go->tag_.empty()) return;
    auto it = tagged.find(go->tag_.id());
    if (it == tagged.end()) return;
    auto& v = it->second;
    v.erase(std::remove(v.begin(), v.end(), go), v.end());
}

// ---------------------------------------------------------------- activation

void World::enableComponent(Component* c) {
    // A repeated call does nothing, which keeps OnEnable and OnDisable in pairs.
    if (c->onLists_ || c->isDestroying()) return;
    c->onLists_ = true;
    if (c->started_) {
        uint32_t cb = c->type_->callbacks;
        if (cb & kCbUpdate) updates.add(c, c->order_, c->sequence_);
        if (cb & kCbLateUpdate) lateUpdates.add(c, c->order_, c->sequence_);
        if (cb & kCbFixedUpdate) fixedUpdates.add(c, c->order_, c->sequence_);
        if (cb & kCbGui) guis.add(c, c->order_, c->sequence_);
    } else {
        // Update callbacks must not come before Start, so flushStarts puts it on the lists later.
        pendingStart.emplace_back(c);
    }
    c->OnEnable();
}

void World::disableComponent(Component* c) {
    if (!c->onLists_) return;
    c->onLists_ = false;
    // A component that has not started is on no callback list; its pendingStart entry stays, and
    // flushStarts skips it while it is disabled.
    if (c->started_) {
        uint32_t cb = c->type_->callbacks;
        if (cb & kCbUpdate) updates.remove(c, c->order_, c->sequence_);
        if (cb & kCbLateUpdate) lateUpdates.remove(c, c->order_, c->sequence_);
        if (cb & kCbFixedUpdate) fixedUpdates.remove(c, c->order_, c->sequence_);
        if (cb & kCbGui) guis.remove(c, c->order_, c->sequence_);
    }
    c->OnDisable();
}

void World::flushStarts() {
    // Start may enable further components; they join the list and start in this pass.
    for (size_t i = 0; i < pendingStart.size(); ++i) {
        Component* c = pendingStart[i].get();
        // Skips destroyed components, disabled ones, and second entries left by a component that
        // was disabled and enabled again before its Start.
        if (!c || c->started_ || !c->onLists_) continue;
        c->started_ = true;
        c->Start();
        if (c->onLists_ && !c->isDestroying()) {
            uint32_t cb = c->type_->callbacks;
            if (cb & kCbUpdate) updates.add(c, c->order_, c->sequence_);
            if (cb & kCbLateUpdate) lateUpdates.add(c, c->order_, c->sequence_);
            if (cb & kCbFixedUpdate) fixedUpdates.add(c, c->order_, c->sequence_);
            if (cb & kCbGui) guis.add(c, c->order_, c->sequence_);
        }
    }
    pendingStart.clear();
}

// Activates go and its self-active descendants, parent before child. Awake and OnEnable run
// component by component, so the first one's OnEnable comes before the second one's Awake.
void World::becameActive(GameObject* go) {
    go->activeInHierarchy_ = true;
    // In a scene that is not live only the flags are set; awakenTree runs the callbacks once the
    // tree is live.
    if (!isLive(go)) {
        for (Transform* child : go->transform_->children_)
            if (child->gameObject()->activeSelf_) becameActive(child->gameObject());
        return;
    }
    go->awakened_ = true;
    // Awake and OnEnable may add components; index-based so that they are seen too.
    for (size_t i = 0; i < go->components_.size() && go->activeInHierarchy_; ++i) {
        Component* c = go->components_[i];
        if (c->isDestroying()) continue;
        // Awake runs once per component; a later activation brings only OnEnable.
        if (!c->awoken_) {
            c->awoken_ = true;
            c->Awake();
        }
        if (c->enabled_ && go->activeInHierarchy_) enableComponent(c);
    }
    if (!go->activeInHierarchy_) return;
    for (size_t i = 0; i < go->transform_->children_.size(); ++i) {
        GameObject* child = go->transform_->children_[i]->gameObject();
        if (child->activeSelf_ && !child->activeInHierarchy_ && go->activeInHierarchy_) becameActive(child);
    }
}

// Disables go and its active descendants. enabled_ is left alone, so becameActive can bring back
// the same components; timers and routines are cancelled, not paused.
void World::becameInactive(GameObject* go) {
    go->activeInHierarchy_ = false;
    for (size_t i = 0; i < go->components_.size(); ++i) {
        Component* c = go->components_[i];
        disableComponent(c);
        if (c->timerCount_ > 0) cancelTimers(c, Name());
        if (c->routineCount_ > 0) stopRoutines(c, Name(), true);
    }
    for (size_t i = 0; i < go->transform_->children_.size(); ++i) {
        GameObject* child = go->transform_->children_[i]->gameObject();
        if (child->activeInHierarchy_) becameInactive(child);
    }
}

void World::refreshActive(GameObject* go) {
    Transform* p = go->transform_->parent_;
    bool should = go->activeSelf_ && (!p || p->gameObject()->activeInHierarchy_);
    if (should && !go->activeInHierarchy_) becameActive(go);
    else if (!should && go->activeInHierarchy_) becameInactive(go);
}

void World::awakenTree(GameObject* root) {
    // The tree has become live (a scene was activated or a copy finished): objects that are
    // active in the hierarchy get their Awake and OnEnable now.
    Transform* p = root->transform_->parent_;
    bool should = root->activeSelf_ && (!p || p->gameObject()->activeInHierarchy_);
    // Flags kept while the tree was not live are recomputed by the walk.
    std::vector<Transform*> stack{root->transform_};
    while (!stack.empty()) {
        Transform* t = stack.back();
        stack.pop_back();
        // becameActive passes over children whose flag is already set, so a stale true would cost
        // that child its Awake.
        t->gameObject()->activeInHierarchy_ = false;
        for (Transform* c : t->children_) stack.push_back(c);
    }
    if (!should) return;
    becameActive(root);
}

Component* World::addComponent(GameObject* go, const TypeInfo& type) {
    // typeOf leaves create null for abstract types and those without a default constructor.
    if (!type.create) {
        Debug::LogError("AddComponent: type ", type.name, " cannot be created");
        return nullptr;
    }
    Component* c = type.create();
    c->gameObject_ = go;
    c->type_ = &type;
    c->order_ = type.defaultOrder;
    c->sequence_ = nextSequence++;
    go->components_.push_back(c);
    if (go->activeInHierarchy_ && isLive(go)) {
        c->awoken_ = true;
        c->Awake();
        if (c->enabled_ && go->activeInHierarchy_ && !c->isDestroying()) enableComponent(c);
    }
    return c;
}

// ---------------------------------------------------------------- destroy

void World::requestDestroy(Object* o, float delay) {
    if (!o || o->isDestroying()) return;
    if (delay <= 0) {
        // Marked now so that the object reads as being destroyed; removed at the end of frame.
        if (auto* go = dynamic_cast<GameObject*>(o)) {
            std::vector<Transform*> stack{go->transform_};
            while (!stack.empty()) {
                Transform* t = stack.back();
                stack.pop_back();
                t->gameObject()->destroying_ = true;
                for (Component* c : t->gameObject()->components_) c->destroying_ = true;
                for (Transform* ch : t->children_) stack.push_back(ch);
            }
        } else if (auto* c = dynamic_cast<Component*>(o)) {
            if (dynamic_cast<Transform*>(c)) {
                Debug::LogWarning("Destroy: a transform cannot be removed from its object");
                return;
            }
            c->destroying_ = true;
        }
        // A due time of -1 means at the next processDestroys, whatever the clock says.
        destroyQueue.push_back({Handle<Object>(o), -1.0});
    } else {
        // Measured on the scaled game clock: at time 10 a delay of 2.5 is due at 12.5. Nothing is
        // marked yet, so the object works as usual until then.
        destroyQueue.push_back({Handle<Object>(o), time + delay});
    }
}

// OnDisable comes before OnDestroy, and a component that never had Awake gets no OnDestroy. It
// stays in components_ until both have run.
void World::destroyNow(Component* c) {
    GameObject* go = c->gameObject_;
    c->destroying_ = true;
    disableComponent(c);
    if (c->timerCount_ > 0) cancelTimers(c, Name());
    if (c->routineCount_ > 0) stopRoutines(c, Name(), true);
    if (c->awoken_) c->OnDestroy();
    auto& v = go->components_;
    v.erase(std::remove(v.begin(), v.end(), c), v.end());
    delete c;
}

void World::destroyNow(GameObject* go) {
    go->destroying_ = true;
    // Children first, so that each object is gone before its parent.
    while (!go->transform_->children_.empty()) destroyNow(go->transform_->children_.back()->gameObject());
    if (go->activeInHierarchy_ && isLive(go)) {
        // Marked before becameInactive, so an OnDisable callback cannot enable them again.
        for (Component* c : go->components_) c->destroying_ = true;
        becameInactive(go);
    }
    // Runs from last to first and leaves out index 0: with three components it visits 2, then 1.
    for (size_t i = go->components_.size(); i-- > 1;) {
        Component* c = go->components_[i];
        c->destroying_ = true;
        if (c->timerCount_ > 0) cancelTimers(c, Name());
        if (c->routineCount_ > 0) stopRoutines(c, Name(), true);
        if (c->awoken_) c->OnDestroy();
    }
    Transform* t = go->transform_;
    if (t->parent_) {
        auto& siblings = t->parent_->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), t), siblings.end());
        t->parent_ = nullptr;
    } else if (go->scene_) {
        auto& roots = go->scene_->roots_;
        roots.erase(std::remove(roots.begin(), roots.end(), go), roots.end());
    }
    // The tag lists hold raw pointers, so the entry must go before the delete.
    tagRemove(go);
    delete go;
}

void World::processDestroys(bool all) {
    // Entries added while destroying (OnDestroy calling Destroy) are handled in the same pass.
    size_t kept = 0;
    for (size_t i = 0; i < destroyQueue.size(); ++i) {
        // Copied, because a Destroy call from OnDestroy can grow the queue and move its entries.
        DeferredDestroy d = destroyQueue[i];
        Object* o = d.target.get();
        if (!o) continue;
        if (!all && d.due >= 0 && d.due > time) {
            // Entries not yet due are packed to the front: with A later, B now, C later, the queue
            // ends as A, C. kept never passes i, so no unread entry is overwritten.
            destroyQueue[kept++] = d;
            continue;
        }
        if (auto* go = dynamic_cast<GameObject*>(o)) destroyNow(go);
        else if (auto* c = dynamic_cast<Component*>(o)) destroyNow(c);
    }
    destroyQueue.resize(kept);
}

// ---------------------------------------------------------------- frame

void World::frame(double realDelta) {
    if (realDelta < 0) realDelta = 0;
    // A capture rate replaces the measured time: 25 gives 0.04 seconds a frame however long it
    // took.
    if (captureFramerate > 0) realDelta = 1.0 / captureFramerate;
    ++frameCount;
    for (EngineModule* m : modules) m->beginFrame();

    unscaledDeltaTime = static_cast<float>(realDelta);
    realTime += realDelta;
    unscaledTime += realDelta;
    // Clamped before scaling: with a maximum of 1/3 and timeScale 0.5, a 2 second stall adds about
    // 0.167 to the game clock, which also limits the fixed steps that follow.
    double gameDelta = std::min(realDelta, static_cast<double>(maximumDeltaTime)) * timeScale;
    deltaTime = static_cast<float>(gameDelta);
    double frameTime = time + gameDelta;

    flushStarts();
    // Fixed steps catch the fixed clock up with the frame's game time.
    if (fixedDeltaTime > 0) {
        // The remainder carries over. From fixedTime 0 with step 0.02 and frameTime 0.05, steps
        // run at 0.02 and 0.04, and the last 0.01 waits for the next frame. The 1e-5 keeps
        // rounding from delaying a step that is due.
        while (fixedTime + fixedDeltaTime <= frameTime + 1e-5) {
            fixedTime += fixedDeltaTime;
            // Callbacks in a step read the fixed clock through time; the frame's own time is set
            // after the loop.
            time = fixedTime;
            inFixed = true;
            flushStarts();
            fixedUpdates.run([](Component* c) { c->FixedUpdate(); });
            for (EngineModule* m : modules) m->fixedStep(fixedDeltaTime);
            ++fixedStepCount;
            runRoutines(WaitKind::FixedStep);
            inFixed = false;
        }
    }
    time = frameTime;

    // The fixed steps may have enabled new components, which need Start before their first Update.
    flushStarts();
    updates.run([](Component* c) { c->Update(); });
    for (EngineModule* m : modules) m->afterUpdate();
    runRoutines(WaitKind::NextFrame);
    runTimers();
    lateUpdates.run([](Component* c) { c->LateUpdate(); });
    for (EngineModule* m : modules) m->lateFrame();
    for (EngineModule* m : modules) m->render();

    runRoutines(WaitKind::EndOfFrame);
    processDestroys(false);
    advanceLoad();
    for (EngineModule* m : modules) m->endFrame();
}

void World::reset() {
    if (load) load.reset();
    // Destroying a coroutine that is not suspended is undefined behaviour, so a running one is
    // passed over.
    for (auto& r : routines)
        if (r.h && !r.running) r.h.destroy();
    routines.clear();
    timers.clear();
    deadTimers = 0;
    // Destroy every object, live or not, without callbacks into half-torn state: live trees
    // get their OnDisable and OnDestroy as in a scene unload.
    std::vector<Scene*> all;
    // Pointers are copied because callbacks during the destroys may add scenes and so move the
    // vector's storage.
    for (auto& s : scenes) all.push_back(s.get());
    for (Scene* s : all)
        while (!s->roots_.empty()) destroyNow(s->roots_.back());
    processDestroys(true);
    // Repeated because OnDisable and OnDestroy can start new routines and timers.
    for (auto& r : routines)
        if (r.h && !r.running) r.h.destroy();
    routines.clear();
    timers.clear();
    destroyQueue.clear();
    pendingStart.clear();
    updates.clear();
    lateUpdates.clear();
    fixedUpdates.clear();
    guis.clear();
    tagged.clear();
    scenes.erase(std::remove_if(scenes.begin(), scenes.end(),
                                [this](auto& s) {
                                    Scene* p = s.get();
                                    // These three are made only once, in get, so they must
                                    // survive; the active scene is dropped and replaced below.
                                    return p != kept && p != templateStore && p != limbo;
                                }),
                 scenes.end());
    active = newScene("", true);
    time = unscaledTime = realTime = fixedTime = levelLoadTime = 0;
    deltaTime = unscaledDeltaTime = 0;
    timeScale = 1;
    fixedDeltaTime = 0.02f;
    maximumDeltaTime = 1.0f / 3.0f;
    frameCount = 0;
    captureFramerate = 0;
    fixedStepCount = 0;
    targetFrameRate = -1;
    quitting = false;
    focused = true;
    sceneChanged.clear();
    for (EngineModule* m : modules) m->reset();
}

// ---------------------------------------------------------------- Engine facade

void Engine::AddModule(EngineModule* module) {
    auto& mods = World::get().modules;
    mods.push_back(module);
    // Stable, so modules with equal moduleOrder run in the order they were added. frame loops over
    // this vector, so a module callback must not add or remove modules.
    std::stable_sort(mods.begin(), mods.end(),
                     [](EngineModule* a, EngineModule* b) { return a->moduleOrder() < b->moduleOrder(); });
}

void Engine::RemoveModule(EngineModule* module) {
    auto& mods = World::get().modules;
    mods.erase(std::remove(mods.begin(), mods.end(), module), mods.end());
}

void Engine::Frame(double realDelta) { World::get().frame(realDelta); }

void Engine::HeadlessFrames(int count) {
    // quitting is tested before each frame, so a quit ends the run early. Sixty frames make one
    // second of real time unless captureFramerate is set.
    for (int i = 0; i < count && !World::get().quitting; ++i) World::get().frame(1.0 / 60.0);
}

void Engine::Reset() { World::get().reset(); }

namespace {
// Visits active objects of loaded scenes, parents before children; an inactive object ends the
// descent because nothing below it can be active. Pending objects are raw pointers, so f must not
// delete objects at once.
template <class F>
void forEachLiveActive(F&& f) {
    World& w = World::get();
    std::vector<GameObject*> stack;
    for (auto& s : w.scenes) {
        if (!s->isLoaded()) continue;
        for (GameObject* r : s->roots()) stack.push_back(r);
    }
    while (!stack.empty()) {
        GameObject* go = stack.back();
        stack.pop_back();
        if (!go->activeInHierarchy()) continue;
        f(go);
        for (Transform* ch : go->transform()->children()) stack.push_back(ch->gameObject());
    }
}
}  // namespace

void Engine::NotifyFocus(bool hasFocus) {
    World::get().focused = hasFocus;
    forEachLiveActive([&](GameObject* go) {
        for (Component* c : go->components())
            if ((c->type().callbacks & kCbFocus) && c->isActiveAndEnabled()) c->OnApplicationFocus(hasFocus);
    });
}

void Engine::NotifyPause(bool paused) {
    forEachLiveActive([&](GameObject* go) {
        for (Component* c : go->components())
            if ((c->type().callbacks & kCbPause) && c->isActiveAndEnabled()) c->OnApplicationPause(paused);
    });
}

void Engine::RunGui() {
    World::get().guis.run([](Component* c) { c->OnGUI(); });
}

void Engine::SendTrigger(GameObject* target, Phase phase, Collider* other) {
    if (!target || !target->activeInHierarchy()) return;
    const auto& comps = target->components();
    for (size_t i = 0; i < comps.size(); ++i) {
        Component* c = comps[i];
        // One bit covers Enter, Stay and Exit: a type that overrides only OnTriggerEnter is also
        // called for Stay and reaches the base version. The enabled state is tested for each
        // component because an earlier handler may have changed it.
        if (!(c->type().callbacks & kCbTrigger) || !c->isActiveAndEnabled()) continue;
        switch (phase) {
            case Phase::Enter: c->OnTriggerEnter(other); break;
            case Phase::Stay: c->OnTriggerStay(other); break;
            case Phase::Exit: c->OnTriggerExit(other); break;
        }
    }
}

void Engine::SendCollision(GameObject* target, Phase phase, const Collision& collision) {
    if (!target || !target->activeInHierarchy()) return;
    const auto& comps = target->components();
    for (size_t i = 0; i < comps.size(); ++i) {
        Component* c = comps[i];
        if (!(c->type().callbacks & kCbCollision) || !c->isActiveAndEnabled()) continue;
        switch (phase) {
            case Phase::Enter: c->OnCollisionEnter(collision); break;
            case Phase::Stay: c->OnCollisionStay(collision); break;
            case Phase::Exit: c->OnCollisionExit(collision); break;
        }
    }
}

void Engine::SendVisibility(GameObject* target, bool visible) {
    if (!target || !target->activeInHierarchy()) return;
    const auto& comps = target->components();
    for (size_t i = 0; i < comps.size(); ++i) {
        Component* c = comps[i];
        if (!(c->type().callbacks & kCbVisibility) || !c->isActiveAndEnabled()) continue;
        if (visible) c->OnBecameVisible();
        else c->OnBecameInvisible();
    }
}

int Engine::LiveObjectCount() {
    World& w = World::get();
    return static_cast<int>(w.slots.size() - 1 - w.freeSlots.size());
}

// Covers inactive objects too, unlike forEachLiveActive. The order is fixed before fn first runs,
// so objects fn creates are not visited.
void ForEachLoadedObject(const std::function<void(GameObject*)>& fn) {
    World& w = World::get();
    std::vector<GameObject*> order;
    for (auto& s : w.scenes) {
        if (!s->isLoaded()) continue;
        // Pushed in reverse so that the stack yields siblings in order: root A with children B and
        // C, then root D, gives A, B, C, D.
        std::vector<GameObject*> stack(s->roots().rbegin(), s->roots().rend());
        while (!stack.empty()) {
            GameObject* go = stack.back();
            stack.pop_back();
            order.push_back(go);
            const auto& ch = go->transform()->children();
            for (auto it = ch.rbegin(); it != ch.rend(); ++it) stack.push_back((*it)->gameObject());
        }
    }
    // Skips objects that an earlier fn call marked for destruction; fn must not delete objects at
    // once, because order holds raw pointers.
    for (GameObject* go : order)
        if (!go->isDestroying()) fn(go);
}

}  // namespace eng
