/*
 * Creates scene objects, changes their tag, layer and active state, finds them, passes messages to
 * their components and moves roots into the kept scene. Most calls go through the World singleton,
 * which holds the scenes, the tag index and the modules and carries out adding, activating and
 * destroying. A message goes from SendMessage, broadcastInto or SendMessageUpwards into deliver,
 * which looks the operation up in each component's type data.
 */
#include "engine/core/gameobject.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/typeinfo.h"
#include "engine/core/world.h"

namespace eng {

GameObject::GameObject() {
    World& w = World::get();
    // The transform is built by hand, not through AddComponent, so its owner, type and creation
    // number are filled in here. It must be pushed first: other code counts on components_[0]
    // being the transform, as cloneTree does when it starts at index 1.
    transform_ = new Transform();
    transform_->gameObject_ = this;
    transform_->type_ = &typeOf<Transform>();
    transform_->sequence_ = w.nextSequence++;
    transform_->awoken_ = true;
    components_.push_back(transform_);
}

GameObject::~GameObject() {
    for (Component* c : components_) delete c;
}

GameObject* GameObject::Create(std::string_view name) {
    World& w = World::get();
    auto* go = new GameObject();
    go->name_ = name;
    // A build target wins over the active scene. Code that builds elsewhere sets it before calling
    // Create and puts the old value back afterwards.
    Scene* s = w.buildTarget ? w.buildTarget : w.active;
    go->scene_ = s;
    s->roots_.push_back(go);
    if (s->loaded_) {
        go->activeInHierarchy_ = true;
        // A new object holds only its transform, already marked awoken, so in a loaded scene no
        // Awake is owed.
        go->awakened_ = true;
    } else {
        go->activeInHierarchy_ = true;  // flags only; callbacks start when the scene goes live
    }
    return go;
}

Scene* GameObject::scene() const { return World::get().sceneOf(this); }

void GameObject::setTag(Name tag) {
    // "Untagged" is stored as the empty name, so setting it on an object without a tag ends at the
    // next line.
    if (tag == Name("Untagged")) tag = Name();
    if (tag == tag_) return;
    World& w = World::get();
    // Order matters: tagRemove gets only the object, so it must run while tag_ still holds the old
    // name, and tagAdd once it holds the new one.
    w.tagRemove(this);
    tag_ = tag;
    w.tagAdd(this);
}

void GameObject::setLayer(int layer) {
    if (layer < 0 || layer > 31) {
        Debug::LogWarning("object \"", name_, "\": layer ", layer, " is outside 0 to 31; kept ", layer_);
        return;
    }
    if (layer == layer_) return;
    layer_ = layer;
    for (EngineModule* m : World::get().modules) m->onLayerChanged(this);
}

void GameObject::SetActive(bool active) {
    // The test is on the object's own flag, so a change made under an inactive parent is still
    // recorded.
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    World::get().refreshActive(this);
}

Component* GameObject::AddComponent(const TypeInfo& type) { return World::get().addComponent(this, type); }

Component* GameObject::GetComponent(const TypeInfo& type) const {
    for (Component* c : components_)
        if (!c->isDestroying() && c->type().isA(type)) return c;
    return nullptr;
}

Component* GameObject::GetComponent(std::string_view typeName) const {
    // Each component's type chain is walked up to its root, so a base type's name also finds a
    // component of a derived type.
    for (Component* c : components_)
        if (!c->isDestroying())
            for (const TypeInfo* t = &c->type(); t; t = t->base ? t->base() : nullptr)
                if (t->name == typeName) return c;
    return nullptr;
}

// ---------------------------------------------------------------- find

namespace {
// Matches the first name against the roots and leaves the rest to Transform::Find. For "A/B/C" the
// slash is at 1, head is "A" and "B/C" is searched below it. When a root of that name lacks the
// rest of the path, the next root of the same name is tried.
GameObject* findPath(const std::vector<GameObject*>& roots, std::string_view path) {
    size_t slash = path.find('/');
    std::string_view head = path.substr(0, slash);
    for (GameObject* r : roots) {
        if (r->name() != head || r->isDestroying()) continue;
        if (slash == std::string_view::npos) return r;
        if (Transform* t = r->transform()->Find(path.substr(slash + 1))) return t->gameObject();
    }
    return nullptr;
}
}  // namespace

GameObject* GameObject::Find(std::string_view nameOrPath) {
    if (nameOrPath.empty()) return nullptr;
    World& w = World::get();
    if (nameOrPath.front() == '/') nameOrPath.remove_prefix(1);
    if (nameOrPath.find('/') != std::string_view::npos) {
        for (auto& s : w.scenes) {
            if (!s->isLoaded()) continue;
            if (GameObject* go = findPath(s->roots(), nameOrPath))
                if (go->activeInHierarchy()) return go;
        }
        return nullptr;
    }
    GameObject* found = nullptr;
    // The walk cannot be stopped from the callback, so the test on found keeps the first match and
    // makes the remaining visits cheap.
    ForEachLoadedObject([&](GameObject* go) {
        if (!found && go->activeInHierarchy() && go->name() == nameOrPath) found = go;
    });
    return found;
}

GameObject* GameObject::FindWithTag(Name tag) {
    World& w = World::get();
    auto it = w.tagged.find(tag.id());
    if (it == w.tagged.end()) return nullptr;
    // setTag registers objects wherever they are, clones still in limbo included, so each entry is
    // checked for being active, not being destroyed and live.
    for (GameObject* go : it->second)
        if (go->activeInHierarchy() && !go->isDestroying() && w.isLive(go)) return go;
    return nullptr;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(Name tag) {
    std::vector<GameObject*> out;
    World& w = World::get();
    auto it = w.tagged.find(tag.id());
    if (it == w.tagged.end()) return out;
    for (GameObject* go : it->second)
        if (go->activeInHierarchy() && !go->isDestroying() && w.isLive(go)) out.push_back(go);
    return out;
}

// ---------------------------------------------------------------- messages

bool GameObject::deliver(Name method, const Value& arg) {
    bool taken = false;
    // A receiver may add or remove components; walk by index over a stable count.
    for (size_t i = 0; i < components_.size(); ++i) {
        // The pointer is read afresh on each pass because a receiver that adds a component can
        // make the vector reallocate.
        Component* c = components_[i];
        if (c->isDestroying()) continue;
        const OpInfo* op = c->type().findOp(method);
        if (!op) continue;
        // Set before the call, so an operation that fails still counts as a receiver: its error is
        // logged, but no "has no receiver" line follows.
        taken = true;
        std::string error;
        if (!op->call(c, arg, error))
            Debug::LogWarning("message ", method.str(), " to ", name_, " (", c->type().name, "): ", error);
    }
    return taken;
}

bool GameObject::SendMessage(Name method, const Value& arg, bool requireReceiver) {
    bool taken = activeInHierarchy_ && !destroying_ ? deliver(method, arg) : false;
    if (!taken && requireReceiver)
        Debug::LogWarning("SendMessage ", method.str(), " on ", name_, " has no receiver");
    return taken;
}

void GameObject::broadcastInto(Name method, const Value& arg, bool& taken) {
    // Returning here cuts off the whole branch, not just this object.
    if (!activeInHierarchy_ || destroying_) return;
    if (deliver(method, arg)) taken = true;
    for (size_t i = 0; i < transform_->children_.size(); ++i)
        transform_->children_[i]->gameObject()->broadcastInto(method, arg, taken);
}

bool GameObject::BroadcastMessage(Name method, const Value& arg, bool requireReceiver) {
    bool taken = false;
    broadcastInto(method, arg, taken);
    if (!taken && requireReceiver)
        Debug::LogWarning("BroadcastMessage ", method.str(), " on ", name_, " has no receiver");
    return taken;
}

bool GameObject::SendMessageUpwards(Name method, const Value& arg, bool requireReceiver) {
    bool taken = false;
    // An inactive object is passed over but the climb goes on, so a message sent from an inactive
    // child still reaches its active parents.
    for (Transform* t = transform_; t; t = t->parent()) {
        GameObject* go = t->gameObject();
        if (go->activeInHierarchy_ && go->deliver(method, arg)) taken = true;
    }
    if (!taken && requireReceiver)
        Debug::LogWarning("SendMessageUpwards ", method.str(), " on ", name_, " has no receiver");
    return taken;
}

// ---------------------------------------------------------------- destroy and keep

void Destroy(Object* object, float delay) { World::get().requestDestroy(object, delay); }

void DontDestroyOnLoad(GameObject* object) {
    if (!object) return;
    World& w = World::get();
    Transform* t = object->transform();
    // Only roots carry their own scene and sit in a scene's root list, so a child has nothing to
    // move by itself.
    if (t->parent()) {
        Debug::LogWarning("DontDestroyOnLoad only works for root objects: ", object->name());
        return;
    }
    Scene* from = object->scene_;
    if (from == w.kept) return;
    if (from) {
        auto& roots = from->roots_;
        roots.erase(std::remove(roots.begin(), roots.end(), object), roots.end());
    }
    object->scene_ = w.kept;
    w.kept->roots_.push_back(object);
    // An object moved out of a scene still under construction becomes live now.
    if (from && !from->loaded_ && from != w.templateStore) w.awakenTree(object);
}

}  // namespace eng
