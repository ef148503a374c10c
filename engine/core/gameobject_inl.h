// Template members of GameObject and Component.
#pragma once

#include "engine/core/typeinfo.h"

namespace eng {

// The cast needs no run-time check because the type asked for is T's own; a null result stays
// null.
template <class T>
T* GameObject::AddComponent() {
    return static_cast<T*>(AddComponent(typeOf<T>()));
}

// Returns the first match in component order. The dynamic_cast lets T be a base class or an
// interface as well as the exact type.
template <class T>
T* GameObject::GetComponent() const {
    for (Component* c : components_)
        if (!c->isDestroying())
            if (T* t = dynamic_cast<T*>(c)) return t;
    return nullptr;
}

// Appends to `out` without clearing it, which lets FindObjectsOfType and the child search gather
// results from many objects in one vector.
template <class T>
void GameObject::GetComponents(std::vector<T*>& out) const {
    for (Component* c : components_)
        if (!c->isDestroying())
            if (T* t = dynamic_cast<T*>(c)) out.push_back(t);
}

// Searches depth first: this object, then each child's whole branch in sibling order. Without
// includeInactive, an inactive object ends the search of its branch.
template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (Transform* child : transform_->children())
        if (T* t = child->gameObject()->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

template <class T>
void GameObject::GetComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return;
    GetComponents<T>(out);
    for (Transform* child : transform_->children())
        child->gameObject()->GetComponentsInChildren<T>(out, includeInactive);
}

// Starts at this object itself and climbs to the root; inactive objects are searched too.
template <class T>
T* GameObject::GetComponentInParent() const {
    for (const Transform* t = transform_; t; t = t->parent())
        if (T* c = t->gameObject()->GetComponent<T>()) return c;
    return nullptr;
}

template <class T>
T* Component::GetComponent() const { return gameObject_->GetComponent<T>(); }
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent() const { return gameObject_->GetComponentInParent<T>(); }

}  // namespace eng
