// Templates and copies of object trees.
#include <map>

#include "engine/core/log.h"
#include "engine/core/templates.h"
#include "engine/core/typeinfo.h"
#include "engine/core/world.h"

namespace eng {

namespace {

struct TemplateEntry {
    Templates::Builder build;
    Handle<GameObject> original;
    bool failed = false;
};

// A function-local static is built on first use, so registering from another file's static
// initialiser works. std::less<> allows lookup by string_view without making a string.
std::map<std::string, TemplateEntry, std::less<>>& templates() {
    static std::map<std::string, TemplateEntry, std::less<>> table;
    return table;
}

}  // namespace

// First pass of a copy: makes the objects and components and records each original with its copy
// in `map`. Field values wait for instantiate, because a field may refer to an object further on
// in the tree that has no copy yet.
GameObject* World::cloneTree(const GameObject* src, CloneMap& map, std::vector<std::pair<Component*, const Component*>>& pairs) {
    World& w = *this;
    Scene* saved = w.buildTarget;
    // The copy starts in limbo, so it stays out of the active scene until it is complete.
    w.buildTarget = w.limbo;
    GameObject* dst = GameObject::Create(src->name());
    w.buildTarget = saved;
    dst->setTag(src->tag());
    dst->setLayer(src->layer());
    dst->setStatic(src->isStatic());
    dst->SetActive(src->activeSelf());
    Transform* dt = dst->transform();
    const Transform* st = src->transform();
    dt->setLocalPosition(st->localPosition());
    dt->setLocalRotation(st->localRotation());
    dt->setLocalScale(st->localScale());
    map.map[src] = dst;
    map.map[st] = dt;
    const auto& comps = src->components();
    // Index 0 is the transform, which Create has already made and whose pose was copied above.
    for (size_t i = 1; i < comps.size(); ++i) {
        const Component* sc = comps[i];
        if (sc->isDestroying()) continue;
        Component* dc = dst->AddComponent(sc->type());
        if (!dc) continue;
        dc->setEnabled(sc->enabled());
        dc->setExecutionOrder(sc->executionOrder());
        map.map[sc] = dc;
        pairs.emplace_back(dc, sc);
    }
    for (Transform* child : st->children()) {
        if (child->gameObject()->isDestroying()) continue;
        GameObject* dc = cloneTree(child->gameObject(), map, pairs);
        // Passing false keeps the local pose just copied; keeping the world pose would change it
        // to make up for the parent's.
        dc->transform()->SetParent(dt, false);
    }
    return dst;
}

GameObject* World::instantiate(const GameObject* original, const Vector3* position, const Quaternion* rotation,
                               Transform* parent, bool inactive) {
    if (!original) {
        Debug::LogError("Instantiate: the original is missing");
        return nullptr;
    }
    World& w = *this;
    CloneMap map;
    std::vector<std::pair<Component*, const Component*>> pairs;
    GameObject* root = cloneTree(original, map, pairs);
    std::vector<const FieldInfo*> fields;
    // Second pass: the map now covers the whole tree, so a reference inside it can be turned to
    // the matching copy.
    for (auto& [dst, src] : pairs) {
        fields.clear();
        src->type().allFields(fields);
        for (const FieldInfo* f : fields) f->copy(dst, src, map);
    }
    // The suffix is added once: a copy of "Box(Clone)" is again "Box(Clone)".
    if (original->name().find("(Clone)") == std::string::npos) root->setName(original->name() + "(Clone)");
    // Must come before the tree is awakened below, so that the root is already inactive by then.
    if (inactive) root->SetActive(false);
    Transform* t = root->transform();
    // Leave limbo: under the parent, or as a root of the active scene.
    auto& limboRoots = w.limbo->roots_;
    limboRoots.erase(std::remove(limboRoots.begin(), limboRoots.end(), root), limboRoots.end());
    root->scene_ = nullptr;
    if (parent) {
        parent->children_.push_back(t);
        t->parent_ = parent;
    } else {
        Scene* target = w.buildTarget ? w.buildTarget : w.active;
        root->scene_ = target;
        target->roots_.push_back(root);
    }
    // The position is in world space, so it is set after the parent is linked. Under an unrotated,
    // unscaled parent at x = 10, a position of x = 12 gives a local x of 2.
    if (position) t->setPosition(*position);
    if (rotation) t->setRotation(*rotation);
    // Create sets this flag even in limbo, so it is cleared to let awakenTree start from an
    // inactive root. A root that is not live gets only its flag worked out, with no callbacks.
    root->activeInHierarchy_ = false;
    if (w.isLive(root)) {
        w.awakenTree(root);
    } else {
        Transform* p = t->parent_;
        root->activeInHierarchy_ = root->activeSelf_ && (!p || p->gameObject()->activeInHierarchy_);
    }
    return root;
}

GameObject* Instantiate(const GameObject* original) {
    return World::get().instantiate(original, nullptr, nullptr, nullptr, false);
}

GameObject* Instantiate(const GameObject* original, Vector3 position, Quaternion rotation, Transform* parent) {
    return World::get().instantiate(original, &position, &rotation, parent, false);
}

GameObject* InstantiateInactive(const GameObject* original, Vector3 position, Quaternion rotation, Transform* parent) {
    return World::get().instantiate(original, &position, &rotation, parent, true);
}

void Templates::Register(const std::string& name, Builder build) {
    TemplateEntry& e = templates()[name];
    e.build = std::move(build);
    e.failed = false;
    // Registering a name again drops the original made by the old builder, so the next Get builds
    // a new one.
    if (GameObject* old = e.original.get()) World::get().destroyNow(old);
    e.original.reset();
}

bool Templates::Exists(std::string_view name) { return templates().count(name) > 0; }

std::vector<std::string> Templates::Names() {
    std::vector<std::string> out;
    for (auto& [n, e] : templates()) out.push_back(n);
    return out;
}

GameObject* Templates::Get(std::string_view name) {
    auto it = templates().find(name);
    if (it == templates().end()) {
        Debug::LogWarning("Template \"", name, "\" is not known");
        return nullptr;
    }
    TemplateEntry& e = it->second;
    if (GameObject* go = e.original.get()) return go;
    if (e.failed) return nullptr;
    World& w = World::get();
    Scene* saved = w.buildTarget;
    // Objects the builder creates go to the template store instead of the active scene. The
    // earlier target is put back afterwards, so a builder may itself call Get for another
    // template.
    w.buildTarget = w.templateStore;
    GameObject* root = GameObject::Create(it->first);
    e.build(root);
    w.buildTarget = saved;
    e.original = Handle<GameObject>(root);
    return root;
}

GameObject* TemplateRef::get() const {
    if (name_.empty()) return nullptr;
    if (GameObject* go = original_.get()) return go;
    GameObject* go = Templates::Get(name_);
    // Caches the result for later calls. After a failed lookup the handle stays empty, so a
    // template registered later is still found.
    original_ = Handle<GameObject>(go);
    return go;
}

}  // namespace eng
