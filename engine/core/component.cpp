/*
 * Connects a component to its game object and to the World. The component keeps its own flags,
 * while the World holds the callback lists, timers and coroutines, so most methods check local
 * state and pass the work on with this component as owner. Messages and tags go to the game object
 * instead. Methods that use the game object check for one first, and refuse or return an empty
 * result when there is none.
 */
#include "engine/core/component.h"

#include "engine/core/gameobject.h"
#include "engine/core/log.h"
#include "engine/core/typeinfo.h"
#include "engine/core/world.h"

namespace eng {

Component::Component() = default;
Component::~Component() = default;

Transform* Component::transform() const { return gameObject_ ? gameObject_->transform() : nullptr; }

void Component::setEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    // The flag is stored in every case, but the World is told only about a component that has
    // awoken on an active, live object.
    if (!gameObject_ || !gameObject_->activeInHierarchy() || !awoken_) return;
    World& w = World::get();
    if (!w.isLive(gameObject_)) return;
    if (on) w.enableComponent(this);
    else w.disableComponent(this);
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && onLists_ && gameObject_ && gameObject_->activeInHierarchy();
}

void Component::setExecutionOrder(int order) {
    if (order == order_) return;
    World& w = World::get();
    bool listed = onLists_ && started_;
    uint32_t cb = type_ ? type_->callbacks : 0;
    // The lists are given order and sequence along with the component, so removal must use the old
    // order, before it changes.
    if (listed) {
        if (cb & kCbUpdate) w.updates.remove(this, order_, sequence_);
        if (cb & kCbLateUpdate) w.lateUpdates.remove(this, order_, sequence_);
        if (cb & kCbFixedUpdate) w.fixedUpdates.remove(this, order_, sequence_);
        if (cb & kCbGui) w.guis.remove(this, order_, sequence_);
    }
    order_ = order;
    if (listed) {
        if (cb & kCbUpdate) w.updates.add(this, order_, sequence_);
        if (cb & kCbLateUpdate) w.lateUpdates.add(this, order_, sequence_);
        if (cb & kCbFixedUpdate) w.fixedUpdates.add(this, order_, sequence_);
        if (cb & kCbGui) w.guis.add(this, order_, sequence_);
    }
}

bool Component::CompareTag(Name tag) const { return gameObject_ && gameObject_->CompareTag(tag); }

// A period of -1 stands for a single call; the last argument is true for the real-time variants.
void Component::Invoke(Name method, float delay) { World::get().addTimer(this, method, delay, -1, false); }
void Component::InvokeRepeating(Name method, float delay, float period) {
    World::get().addTimer(this, method, delay, period, false);
}
void Component::InvokeRealtime(Name method, float delay) { World::get().addTimer(this, method, delay, -1, true); }
void Component::InvokeRepeatingRealtime(Name method, float delay, float period) {
    World::get().addTimer(this, method, delay, period, true);
}
void Component::CancelInvoke() { World::get().cancelTimers(this, Name()); }
void Component::CancelInvoke(Name method) {
    // The empty name is what CancelInvoke() passes for all timers, so here it must not get
    // through.
    if (!method.empty()) World::get().cancelTimers(this, method);
}
bool Component::IsInvoking(Name method) const { return World::get().hasTimer(this, method); }
bool Component::IsInvoking() const { return timerCount_ > 0; }

Coroutine Component::StartCoroutine(Routine routine, Name name) {
    if (!routine.valid()) return {};
    // enabled_ is not looked at, so a disabled component on an active object can still start a
    // routine.
    if (!gameObject_ || !gameObject_->activeInHierarchy() || isDestroying()) {
        Debug::LogWarning("StartCoroutine on inactive object ", gameObject_ ? gameObject_->name() : "?",
                          ": the routine does not run");
        return {};
    }
    // release hands the routine over to the World; the refusals above leave it with the parameter.
    return World::get().startRoutine(this, routine.release(), name, 0);
}

void Component::StopCoroutine(Coroutine routine) {
    if (routine.id) World::get().stopRoutine(routine.id);
}
void Component::StopCoroutine(Name name) {
    // As with timers, an empty name is held back; StopAllCoroutines passes one together with true.
    if (!name.empty()) World::get().stopRoutines(this, name, false);
}
void Component::StopAllCoroutines() { World::get().stopRoutines(this, Name(), true); }

void Component::SendMessage(Name method, const Value& arg, bool requireReceiver) const {
    // With no game object the message is dropped, even when requireReceiver is set.
    if (gameObject_) gameObject_->SendMessage(method, arg, requireReceiver);
}
void Component::BroadcastMessage(Name method, const Value& arg, bool requireReceiver) const {
    if (gameObject_) gameObject_->BroadcastMessage(method, arg, requireReceiver);
}

}  // namespace eng
