// Templates (object trees kept as data) and copies of object trees.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/core/gameobject.h"

namespace eng {

// Copies an object tree: field values are copied through the registry, and references that
// point inside the copied tree point at the copy. The copy goes to the active scene, or
// under `parent`; its callbacks start once the whole tree exists.
GameObject* Instantiate(const GameObject* original);
GameObject* Instantiate(const GameObject* original, Vector3 position, Quaternion rotation,
                        Transform* parent = nullptr);
// As Instantiate, but the copy's root starts switched off (no callbacks until SetActive).
GameObject* InstantiateInactive(const GameObject* original, Vector3 position, Quaternion rotation,
                                Transform* parent = nullptr);

class Templates {
public:
    using Builder = std::function<void(GameObject* root)>;
    // A template made in code: `build` fills the root object (named after the template).
    static void Register(const std::string& name, Builder build);
    static bool Exists(std::string_view name);
    static std::vector<std::string> Names();
    // The template's original tree (built on first use, never live). Null with one log line
    // when the name is unknown or the template fails to build.
    static GameObject* Get(std::string_view name);
};

// A template reference held in a field; scene data gives the template's name.
class TemplateRef {
public:
    TemplateRef() = default;
    TemplateRef(std::string name) : name_(std::move(name)) {}
    TemplateRef(const char* name) : name_(name ? name : "") {}
    const std::string& name() const { return name_; }
    bool empty() const { return name_.empty(); }
    GameObject* get() const;
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const TemplateRef& o) const { return name_ == o.name_; }

private:
    std::string name_;
    mutable Handle<GameObject> original_;
};

}  // namespace eng
