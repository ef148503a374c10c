// The component registry. Each component type declares in one place (a REGISTER_COMPONENT
// block in its .cpp, see engine/core/register.h) the fields scene data may set and the
// operations messages and timed calls may reach. Scene and template files go through it.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/component.h"
#include "engine/core/name.h"
#include "engine/core/value.h"

namespace eng {

class GameObject;

// Where a field value comes from, for log lines, and how its references are resolved.
struct LoadContext {
    std::string file;
    std::string object;     // path of the object being read
    std::string component;  // type of the component being read
    // Resolves an object path inside the scene or template being read (set by the reader).
    std::function<GameObject*(std::string_view path)> resolve;
    // Work that must wait until every object of the file exists (references).
    std::vector<std::function<void()>> deferred;
    int errors = 0;
    void error(std::string_view field, std::string_view message);
};

// Original-to-copy map used when a tree is copied: references into the tree are remapped.
struct CloneMap {
    std::unordered_map<const Object*, Object*> map;
    Object* remap(const Object* original) const {
        auto it = map.find(original);
        return it == map.end() ? const_cast<Object*>(original) : it->second;
    }
};

struct FieldInfo {
    std::string name;
    Name key;
    std::string typeName;
    std::function<bool(Component*, const nlohmann::json&, LoadContext&, std::string& error)> read;
    std::function<void(const Component*, nlohmann::json& out)> write;
    std::function<void(Component* dst, const Component* src, const CloneMap&)> copy;
};

struct OpInfo {
    Name name;
    int arity = 0;
    // False with a message in `error` when the argument does not fit.
    std::function<bool(Component*, const Value&, std::string& error)> call;
};

struct TypeInfo {
    std::string name;
    Name key;
    const std::type_info* cppType = nullptr;
    const TypeInfo* (*base)() = nullptr;
    Component* (*create)() = nullptr;
    uint32_t callbacks = 0;
    int defaultOrder = 0;
    bool registered = false;  // declared with REGISTER_COMPONENT (scene data may name it)
    std::vector<FieldInfo> fields;
    std::unordered_map<uint32_t, OpInfo> ops;

    const FieldInfo* findField(Name field) const;
    const OpInfo* findOp(Name op) const;
    bool isA(const TypeInfo& other) const;
    // Every field of this type and its bases, bases first.
    void allFields(std::vector<const FieldInfo*>& out) const;

    static const TypeInfo* Find(std::string_view name);
    static std::vector<const TypeInfo*> All();
    static void Add(TypeInfo* info);
};

namespace detail {
template <class T>
uint32_t detectCallbacks() {
    uint32_t m = 0;
    using C = Component;
    if constexpr (!std::is_same_v<decltype(&T::Update), void (C::*)()>) m |= kCbUpdate;
    if constexpr (!std::is_same_v<decltype(&T::LateUpdate), void (C::*)()>) m |= kCbLateUpdate;
    if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), void (C::*)()>) m |= kCbFixedUpdate;
    if constexpr (!std::is_same_v<decltype(&T::OnTriggerEnter), void (C::*)(Collider*)> ||
                  !std::is_same_v<decltype(&T::OnTriggerStay), void (C::*)(Collider*)> ||
                  !std::is_same_v<decltype(&T::OnTriggerExit), void (C::*)(Collider*)>)
        m |= kCbTrigger;
    if constexpr (!std::is_same_v<decltype(&T::OnCollisionEnter), void (C::*)(const Collision&)> ||
                  !std::is_same_v<decltype(&T::OnCollisionStay), void (C::*)(const Collision&)> ||
                  !std::is_same_v<decltype(&T::OnCollisionExit), void (C::*)(const Collision&)>)
        m |= kCbCollision;
    if constexpr (!std::is_same_v<decltype(&T::OnApplicationFocus), void (C::*)(bool)>) m |= kCbFocus;
    if constexpr (!std::is_same_v<decltype(&T::OnApplicationPause), void (C::*)(bool)>) m |= kCbPause;
    if constexpr (!std::is_same_v<decltype(&T::OnBecameVisible), void (C::*)()> ||
                  !std::is_same_v<decltype(&T::OnBecameInvisible), void (C::*)()>)
        m |= kCbVisibility;
    if constexpr (!std::is_same_v<decltype(&T::OnGUI), void (C::*)()>) m |= kCbGui;
    return m;
}
std::string demangle(const char* name);
}  // namespace detail

// The type record of T; exists for every component type, declared or not.
template <class T>
TypeInfo& typeOf() {
    static_assert(std::is_base_of_v<Component, T>);
    static TypeInfo* info = [] {
        auto* t = new TypeInfo();
        t->name = detail::demangle(typeid(T).name());
        t->cppType = &typeid(T);
        if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>)
            t->create = []() -> Component* { return new T(); };
        t->callbacks = detail::detectCallbacks<T>();
        return t;
    }();
    return *info;
}

}  // namespace eng
