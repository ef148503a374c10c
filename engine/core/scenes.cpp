// Scene loading: known scenes by name, built at once or over several frames into a staging
// scene that becomes live when activated.
#include <algorithm>
#include <chrono>
#include <thread>

#include "engine/core/log.h"
#include "engine/core/world.h"

namespace eng {

void SceneManager::RegisterScene(const std::string& name, Factory factory) {
    World::get().sceneFactories[name] = std::move(factory);
}

bool SceneManager::IsKnownScene(std::string_view name) {
    return World::get().sceneFactories.count(std::string(name)) > 0;
}

std::vector<std::string> SceneManager::KnownScenes() {
    std::vector<std::string> out;
    for (auto& [n, f] : World::get().sceneFactories) out.push_back(n);
    std::sort(out.begin(), out.end());
    return out;
}

namespace {
std::shared_ptr<AsyncOperation> startLoad(std::string_view name, bool async) {
    World& w = World::get();
    auto it = w.sceneFactories.find(std::string(name));
    if (it == w.sceneFactories.end()) {
        Debug::LogError("Scene \"", name, "\" is not a known scene; nothing loaded");
        return nullptr;
    }
    if (w.load) {
        // A newer request replaces one still being built.
        if (w.load->scene) w.destroyScene(w.load->scene);
        w.load.reset();
    }
    auto load = std::make_unique<World::PendingLoad>();
    load->name = std::string(name);
    load->source = it->second();
    load->op = std::make_shared<AsyncOperation>();
    load->async = async;
    w.load = std::move(load);
    return w.load->op;
}
}  // namespace

void SceneManager::LoadScene(std::string_view name) { startLoad(name, false); }

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name) {
    return startLoad(name, true);
}

std::shared_ptr<AsyncOperation> SceneManager::PendingLoad() {
    World& w = World::get();
    return w.load ? w.load->op : nullptr;
}

std::string SceneManager::PendingLoadName() {
    World& w = World::get();
    return w.load ? w.load->name : std::string();
}

Scene* SceneManager::GetActiveScene() { return World::get().active; }
const std::string& SceneManager::activeSceneName() { return World::get().active->name(); }

int SceneManager::AddActiveSceneChanged(std::function<void(Scene*, Scene*)> fn) {
    World& w = World::get();
    int id = w.nextListenerId++;
    w.sceneChanged.emplace_back(id, std::move(fn));
    return id;
}

void SceneManager::RemoveActiveSceneChanged(int id) {
    auto& v = World::get().sceneChanged;
    v.erase(std::remove_if(v.begin(), v.end(), [id](auto& p) { return p.first == id; }), v.end());
}

void World::advanceLoad() {
    if (!load) return;
    PendingLoad& l = *load;
    if (!l.began) {
        l.began = true;
        l.scene = newScene(l.name, false);
        if (!l.source || !l.source->begin()) {
            Debug::LogError("Scene \"", l.name, "\" could not be read; nothing loaded");
            destroyScene(l.scene);
            l.op->done_ = true;
            load.reset();
            return;
        }
        l.steps = l.source->stepCount();
        if (l.async) {
            l.op->progress_ = 0.1f;
            return;  // the pieces follow from the next frame on
        }
    }
    // A background load builds a share of the scene each frame; a direct load all of it.
    int perFrame = l.async ? std::max(1, l.steps / 8) : l.steps;
    Scene* saved = buildTarget;
    buildTarget = l.scene;
    for (int i = 0; i < perFrame && l.step < l.steps; ++i) l.source->build(l.step++);
    buildTarget = saved;
    if (l.step < l.steps) {
        l.op->progress_ = 0.1f + 0.8f * static_cast<float>(l.step) / static_cast<float>(l.steps);
        if (l.op->progress_ >= 0.9f) l.op->progress_ = 0.89f;
        return;
    }
    if (!prepareLoad()) return;
    l.op->built_ = true;
    l.op->progress_ = 0.9f;
    if (l.async && !l.op->allowSceneActivation) return;
    activateLoad();
}

// The built scene's components prepare before the ready point: a background load asks
// once a frame, a direct load until all are done. Objects they make join the scene.
bool World::prepareLoad() {
    PendingLoad& l = *load;
    if (!l.gathered) {
        l.gathered = true;
        std::vector<Transform*> stack;
        for (GameObject* r : l.scene->roots_) stack.push_back(r->transform_);
        while (!stack.empty()) {
            Transform* t = stack.back();
            stack.pop_back();
            for (Component* c : t->gameObject()->components_) l.preparing.push_back(c);
            for (Transform* c : t->children_) stack.push_back(c);
        }
    }
    Scene* saved = buildTarget;
    buildTarget = l.scene;
    do {
        std::erase_if(l.preparing, [](Component* c) { return c->PrepareWhileLoading(); });
        if (!l.async && !l.preparing.empty()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    } while (!l.async && !l.preparing.empty());
    buildTarget = saved;
    if (!l.preparing.empty()) l.op->progress_ = 0.89f;
    return l.preparing.empty();
}

void World::activateLoad() {
    std::unique_ptr<PendingLoad> l = std::move(load);
    Scene* old = active;
    // The old scene goes first, as in any single-scene change; kept objects stay.
    if (old) destroyScene(old);
    active = l->scene;
    active->loaded_ = true;
    levelLoadTime = time;
    std::vector<GameObject*> roots = active->roots_;
    for (GameObject* r : roots) awakenTree(r);
    l->op->progress_ = 1.0f;
    l->op->done_ = true;
    for (EngineModule* m : modules) m->onSceneActivated(active);
    auto listeners = sceneChanged;
    for (auto& [id, fn] : listeners) fn(nullptr, active);
}

}  // namespace eng
