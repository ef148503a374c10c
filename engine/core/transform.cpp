/*
 * Keeps the tree of transforms and converts between local and world space. Only local values are
 * stored; world values are worked out through the parent chain on each call, and world setters
 * convert back to local ones. A root is listed in its scene's roots_, while a child is listed in
 * its parent's children_ and its object has a null scene_. SetParent moves an object between these
 * lists and then brings its live and active state into line. version_ rises on the changed
 * transform itself, not on its children.
 */
#include "engine/core/gameobject.h"

#include <algorithm>

#include "engine/core/world.h"

namespace eng {

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    // IsChildOf also counts the transform itself. A cycle would make the walks up the parent chain
    // endless.
    if (parent && (parent == this || parent->IsChildOf(this))) return;  // no cycles
    World& w = World::get();
    // Read before relinking, because the world values depend on the old parent.
    Vector3 wp = position();
    Quaternion wr = rotation();
    Vector3 ws = lossyScale();
    GameObject* go = gameObject();
    if (parent_) {
        auto& s = parent_->children_;
        s.erase(std::remove(s.begin(), s.end(), this), s.end());
    } else if (go->scene_) {
        auto& roots = go->scene_->roots_;
        roots.erase(std::remove(roots.begin(), roots.end(), go), roots.end());
    }
    // Must come before parent_ is overwritten, as a child's scene is found through its old parent.
    Scene* oldScene = parent_ ? w.sceneOf(parent_->gameObject()) : go->scene_;
    parent_ = parent;
    if (parent) {
        parent->children_.push_back(this);
        go->scene_ = nullptr;
    } else {
        // An object that loses its parent stays in its scene, unless that is limbo or none; then
        // it joins the active scene.
        go->scene_ = oldScene && oldScene != w.limbo ? oldScene : w.active;
        go->scene_->roots_.push_back(go);
    }
    if (worldPositionStays) {
        setPosition(wp);
        setRotation(wr);
        Vector3 ps = parent ? parent->lossyScale() : Vector3::one();
        // World scale 2 under a parent scale of 4 gives local 0.5. If the parent's scale is near
        // zero, the world value is used undivided.
        auto div = [](float a, float b) { return std::fabs(b) > 1e-8f ? a / b : a; };
        setLocalScale({div(ws.x, ps.x), div(ws.y, ps.y), div(ws.z, ps.z)});
    }
    ++version_;
    Scene* newScene = w.sceneOf(go);
    bool wasLive = oldScene && oldScene->isLoaded();
    bool nowLive = newScene && newScene->isLoaded();
    // Entering a loaded scene awakens the tree, and an object that was already live only has its
    // active state refreshed. Outside loaded scenes just the flag is worked out.
    if (nowLive && !wasLive) w.awakenTree(go);
    else if (wasLive) w.refreshActive(go);
    else {
        Transform* p = parent_;
        go->activeInHierarchy_ = go->activeSelf_ && (!p || p->gameObject()->activeInHierarchy_);
    }
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return t;
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= static_cast<int>(children_.size())) return nullptr;
    return children_[index];
}

// Each path part must name a direct child of the one before. The first match that is not being
// destroyed is taken, with no return to a later sibling of the same name. An empty path gives this
// transform, and "a/" gives the same as "a".
Transform* Transform::Find(std::string_view path) const {
    const Transform* cur = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view head = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* c : cur->children_)
            if (c->gameObject()->name() == head && !c->gameObject()->isDestroying()) {
                next = c;
                break;
            }
        if (!next) return nullptr;
        cur = next;
        if (slash == std::string_view::npos) break;
        path = path.substr(slash + 1);
    }
    return const_cast<Transform*>(cur);
}

int Transform::GetSiblingIndex() const {
    if (!parent_) {
        Scene* s = gameObject()->scene_;
        if (!s) return 0;
        auto it = std::find(s->roots_.begin(), s->roots_.end(), gameObject());
        return static_cast<int>(it - s->roots_.begin());
    }
    auto it = std::find(parent_->children_.begin(), parent_->children_.end(), this);
    return static_cast<int>(it - parent_->children_.begin());
}

// Does nothing for roots. Clamping after the removal makes the end a valid place: of 3 siblings 2
// remain, so index 9 becomes 2, the last position.
void Transform::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& s = parent_->children_;
    s.erase(std::remove(s.begin(), s.end(), this), s.end());
    index = std::clamp(index, 0, static_cast<int>(s.size()));
    s.insert(s.begin() + index, this);
}

bool Transform::IsChildOf(const Transform* other) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == other) return true;
    return false;
}

// SetParent takes each child off the list, which ends the loop. Working from the back, children A,
// B, C join the roots as C, B, A.
void Transform::DetachChildren() {
    while (!children_.empty()) children_.back()->SetParent(nullptr, true);
}

void Transform::setLocalPosition(Vector3 p) { localPosition_ = p; ++version_; }
void Transform::setLocalRotation(Quaternion r) { localRotation_ = r.normalized(); ++version_; }
void Transform::setLocalScale(Vector3 s) { localScale_ = s; ++version_; }

Vector3 Transform::position() const {
    return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_;
}

Quaternion Transform::rotation() const {
    return parent_ ? parent_->rotation() * localRotation_ : localRotation_;
}

// Multiplies axis by axis and ignores rotation, so it is only approximate when a turned child sits
// under an unevenly scaled parent.
Vector3 Transform::lossyScale() const {
    return parent_ ? Vector3::Scale(parent_->lossyScale(), localScale_) : localScale_;
}

void Transform::setPosition(Vector3 p) {
    setLocalPosition(parent_ ? parent_->InverseTransformPoint(p) : p);
}

void Transform::setRotation(Quaternion r) {
    // Cancels the parent's rotation so that rotation() gives r back.
    setLocalRotation(parent_ ? Quaternion::Inverse(parent_->rotation()) * r : r);
}

void Transform::SetPositionAndRotation(Vector3 p, Quaternion r) {
    setPosition(p);
    setRotation(r);
}

// Order matters: scale, rotate, then move. For an unrotated root with scale 2 at x = 5, point x =
// 1 lands at 7.
Vector3 Transform::TransformPoint(Vector3 p) const {
    Vector3 local = localRotation_ * Vector3::Scale(localScale_, p) + localPosition_;
    return parent_ ? parent_->TransformPoint(local) : local;
}

// Undoes TransformPoint in reverse order, outermost parent first, so 7 goes back to 1 in that
// example. An axis scaled to nearly zero cannot be undone and gives 0.
Vector3 Transform::InverseTransformPoint(Vector3 p) const {
    Vector3 local = parent_ ? parent_->InverseTransformPoint(p) : p;
    Vector3 v = Quaternion::Inverse(localRotation_) * (local - localPosition_);
    auto div = [](float a, float b) { return std::fabs(b) > 1e-8f ? a / b : 0.0f; };
    return {div(v.x, localScale_.x), div(v.y, localScale_.y), div(v.z, localScale_.z)};
}

// Leaves out positions, so x = 1 under scale 2 gives 2 wherever the transform stands.
Vector3 Transform::TransformVector(Vector3 v) const {
    Vector3 local = localRotation_ * Vector3::Scale(localScale_, v);
    return parent_ ? parent_->TransformVector(local) : local;
}

Vector3 Transform::InverseTransformVector(Vector3 v) const {
    Vector3 local = parent_ ? parent_->InverseTransformVector(v) : v;
    Vector3 r = Quaternion::Inverse(localRotation_) * local;
    auto div = [](float a, float b) { return std::fabs(b) > 1e-8f ? a / b : 0.0f; };
    return {div(r.x, localScale_.x), div(r.y, localScale_.y), div(r.z, localScale_.z)};
}

void Transform::Translate(Vector3 delta, bool worldSpace) {
    setPosition(position() + (worldSpace ? delta : TransformDirection(delta)));
}

void Transform::Rotate(Vector3 eulers, bool worldSpace) {
    Quaternion q = Quaternion::Euler(eulers);
    // Multiplying on the left turns about the world axes, on the right about the transform's own.
    if (worldSpace) setRotation(q * rotation());
    else setLocalRotation(localRotation_ * q);
}

void Transform::Rotate(Vector3 axis, float angle, bool worldSpace) {
    Quaternion q = Quaternion::AngleAxis(angle, axis);
    if (worldSpace) setRotation(q * rotation());
    else setLocalRotation(localRotation_ * q);
}

void Transform::RotateAround(Vector3 point, Vector3 axis, float angle) {
    Quaternion q = Quaternion::AngleAxis(angle, axis);
    // Swings the offset from the point, then turns the object by the same amount: half a turn
    // about Y around the origin takes x = 1 to x = -1.
    setPosition(point + q * (position() - point));
    setRotation(q * rotation());
}

void Transform::LookAt(Vector3 target, Vector3 up) {
    Vector3 d = target - position();
    // A target closer than about one millionth of a unit gives no usable direction, so the
    // rotation is kept.
    if (d.sqrMagnitude() > 1e-12f) setRotation(Quaternion::LookRotation(d, up));
}

// Parent matrices multiply on the left, so this matches TransformPoint.
Matrix4x4 Transform::localToWorldMatrix() const {
    Matrix4x4 local = Matrix4x4::TRS(localPosition_, localRotation_, localScale_);
    return parent_ ? parent_->localToWorldMatrix() * local : local;
}

}  // namespace eng
