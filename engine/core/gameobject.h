// Scene objects and their transform hierarchy.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/name.h"
#include "engine/core/object.h"
#include "engine/core/value.h"

namespace eng {

class Scene;
struct TypeInfo;

class Transform final : public Component {
public:
    Transform* parent() const { return parent_; }
    // With worldPositionStays the world pose is kept; otherwise the local pose is.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    Transform* root();
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const;
    // A direct child's name, or a path of names such as "Pivot/MainCamera".
    Transform* Find(std::string_view path) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling() { SetSiblingIndex(1 << 30); }
    bool IsChildOf(const Transform* other) const;
    void DetachChildren();
    const std::vector<Transform*>& children() const { return children_; }

    Vector3 localPosition() const { return localPosition_; }
    Quaternion localRotation() const { return localRotation_; }
    Vector3 localScale() const { return localScale_; }
    Vector3 localEulerAngles() const { return localRotation_.eulerAngles(); }
    void setLocalPosition(Vector3 p);
    void setLocalRotation(Quaternion r);
    void setLocalScale(Vector3 s);
    void setLocalEulerAngles(Vector3 e) { setLocalRotation(Quaternion::Euler(e)); }

    Vector3 position() const;
    Quaternion rotation() const;
    Vector3 eulerAngles() const { return rotation().eulerAngles(); }
    Vector3 lossyScale() const;
    void setPosition(Vector3 p);
    void setRotation(Quaternion r);
    void setEulerAngles(Vector3 e) { setRotation(Quaternion::Euler(e)); }
    void SetPositionAndRotation(Vector3 p, Quaternion r);

    Vector3 forward() const { return rotation() * Vector3::forward(); }
    Vector3 right() const { return rotation() * Vector3::right(); }
    Vector3 up() const { return rotation() * Vector3::up(); }
    void setForward(Vector3 f) { setRotation(Quaternion::LookRotation(f)); }

    Vector3 TransformPoint(Vector3 p) const;
    Vector3 InverseTransformPoint(Vector3 p) const;
    Vector3 TransformDirection(Vector3 d) const { return rotation() * d; }
    Vector3 InverseTransformDirection(Vector3 d) const { return Quaternion::Inverse(rotation()) * d; }
    Vector3 TransformVector(Vector3 v) const;
    Vector3 InverseTransformVector(Vector3 v) const;

    void Translate(Vector3 delta, bool worldSpace = false);
    void Rotate(Vector3 eulers, bool worldSpace = false);
    void Rotate(Vector3 axis, float angle, bool worldSpace = false);
    void RotateAround(Vector3 point, Vector3 axis, float angle);
    void LookAt(Vector3 target, Vector3 up = Vector3::up());
    void LookAt(const Transform* target, Vector3 up = Vector3::up()) { if (target) LookAt(target->position(), up); }

    Matrix4x4 localToWorldMatrix() const;
    Matrix4x4 worldToLocalMatrix() const { return localToWorldMatrix().inverse(); }

    // Bumped whenever this transform's local pose changes; modules that mirror poses use it.
    uint32_t version() const { return version_; }

private:
    friend class GameObject;
    friend class World;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    Vector3 localPosition_{};
    Quaternion localRotation_{};
    Vector3 localScale_{1, 1, 1};
    uint32_t version_ = 0;
};

class GameObject final : public Object {
public:
    // Creates an object in the active scene (active, at the origin).
    static GameObject* Create(std::string_view name = "GameObject");
    // Looks up an active object by name, or by a path of names from a root ("A/B").
    static GameObject* Find(std::string_view nameOrPath);
    static GameObject* FindWithTag(Name tag);
    static GameObject* FindGameObjectWithTag(Name tag) { return FindWithTag(tag); }
    static std::vector<GameObject*> FindGameObjectsWithTag(Name tag);

    const std::string& name() const { return name_; }
    void setName(std::string_view n) { name_ = n; }
    Name tag() const { return tag_; }
    void setTag(Name tag);
    bool CompareTag(Name tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    void setLayer(int layer);
    bool isStatic() const { return static_; }
    void setStatic(bool s) { static_ = s; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    // Enable and disable callbacks run inside this call.
    void SetActive(bool active);

    Transform* transform() const { return transform_; }
    Scene* scene() const;

    Component* AddComponent(const TypeInfo& type);
    template <class T>
    T* AddComponent();
    Component* GetComponent(const TypeInfo& type) const;
    Component* GetComponent(std::string_view typeName) const;
    template <class T>
    T* GetComponent() const;
    template <class T>
    void GetComponents(std::vector<T*>& out) const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;
    const std::vector<Component*>& components() const { return components_; }

    // Calls the operation named `method` on every component of this object that declares it
    // (disabled components included, as with any direct call). A receiver whose operation
    // takes no argument also receives a message sent with one. Nothing happens on an
    // inactive object. With requireReceiver, a message nobody took writes one log line.
    bool SendMessage(Name method, const Value& arg = {}, bool requireReceiver = false);
    // The same for this object and every active object below it.
    bool BroadcastMessage(Name method, const Value& arg = {}, bool requireReceiver = false);
    // The same for this object and its parents.
    bool SendMessageUpwards(Name method, const Value& arg = {}, bool requireReceiver = false);

private:
    friend class World;
    friend class Transform;
    friend class Component;
    friend void DontDestroyOnLoad(GameObject*);
    GameObject();
    ~GameObject() override;
    bool deliver(Name method, const Value& arg);
    void broadcastInto(Name method, const Value& arg, bool& taken);

    std::string name_;
    Name tag_;
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool static_ = false;
    bool awakened_ = false;  // components have had Awake (when first active)
    Transform* transform_ = nullptr;
    std::vector<Component*> components_;  // components_[0] is the transform
    Scene* scene_ = nullptr;               // set on roots; children follow their root
};

// Destroys an object (with its children) or a component at the end of the frame, or after
// `delay` seconds of game time.
void Destroy(Object* object, float delay = 0.0f);
// Keeps a root object (and its tree) across scene changes.
void DontDestroyOnLoad(GameObject* object);

}  // namespace eng

#include "engine/core/gameobject_inl.h"
