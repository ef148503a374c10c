// The component base. The engine calls the callbacks below by their fixed names; a type
// that does not override a per-frame callback is never put on that callback's list, so it
// costs nothing per frame. Only enabled components of active objects are called.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/name.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/core/value.h"

namespace eng {

class GameObject;
class Transform;
class Collider;
struct Collision;
struct TypeInfo;

enum CallbackBits : uint32_t {
    kCbUpdate = 1u << 0,
    kCbLateUpdate = 1u << 1,
    kCbFixedUpdate = 1u << 2,
    kCbTrigger = 1u << 3,     // any of the trigger callbacks
    kCbCollision = 1u << 4,   // any of the contact callbacks
    kCbFocus = 1u << 5,
    kCbPause = 1u << 6,
    kCbVisibility = 1u << 7,
    kCbGui = 1u << 8,
};

class Component : public Object {
public:
    Component();
    ~Component() override;

    GameObject* gameObject() const { return gameObject_; }
    Transform* transform() const;
    const TypeInfo& type() const { return *type_; }

    bool enabled() const { return enabled_; }
    void setEnabled(bool on);
    bool isActiveAndEnabled() const;
    // Position in the per-frame callback lists: lower runs first; ties keep creation order.
    int executionOrder() const { return order_; }
    void setExecutionOrder(int order);

    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;
    bool CompareTag(Name tag) const;

    // Timed calls by operation name on this component. Game time unless Realtime. A timed
    // call survives the component being disabled; it is dropped when the object is
    // deactivated or destroyed, and by CancelInvoke.
    void Invoke(Name method, float delay);
    void InvokeRepeating(Name method, float delay, float period);
    void InvokeRealtime(Name method, float delay);
    void InvokeRepeatingRealtime(Name method, float delay, float period);
    void CancelInvoke();
    void CancelInvoke(Name method);
    bool IsInvoking(Name method) const;
    bool IsInvoking() const;

    // Routines run until they finish, are stopped, or their object is deactivated or
    // destroyed; disabling the component alone does not stop them.
    Coroutine StartCoroutine(Routine routine, Name name = {});
    void StopCoroutine(Coroutine routine);
    void StopCoroutine(Name name);
    void StopAllCoroutines();

    // Messages to this component's object (see GameObject::SendMessage).
    void SendMessage(Name method, const Value& arg = {}, bool requireReceiver = false) const;
    void BroadcastMessage(Name method, const Value& arg = {}, bool requireReceiver = false) const;

    // Engine callbacks.
    // Work a scene needs before it goes live, done while it loads (behind the loading screen
    // for a background load): called on each of the scene's components once a frame after
    // its objects are made, until every one returns true, before the load's ready point.
    virtual bool PrepareWhileLoading() { return true; }
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void FixedUpdate() {}
    virtual void OnTriggerEnter(Collider* other) {}
    virtual void OnTriggerStay(Collider* other) {}
    virtual void OnTriggerExit(Collider* other) {}
    virtual void OnCollisionEnter(const Collision& collision) {}
    virtual void OnCollisionStay(const Collision& collision) {}
    virtual void OnCollisionExit(const Collision& collision) {}
    virtual void OnApplicationFocus(bool hasFocus) {}
    virtual void OnApplicationPause(bool paused) {}
    virtual void OnBecameVisible() {}
    virtual void OnBecameInvisible() {}
    virtual void OnGUI() {}
    virtual void OnDestroy() {}

private:
    friend class World;
    friend class GameObject;
    GameObject* gameObject_ = nullptr;
    const TypeInfo* type_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool onLists_ = false;      // on the per-frame lists or the pending-start list
    int order_ = 0;
    uint64_t sequence_ = 0;     // creation order, for stable sorting
    int timerCount_ = 0;
    int routineCount_ = 0;
};

}  // namespace eng
