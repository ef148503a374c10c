/*
 * Runs tweens that move a value, transform or path position to a goal over time. The makers fill a
 * slot in one shared registry and hand back a Tween holding the slot's index and generation, which
 * every later call checks. After each update the module steps the live slots: a tween waits out
 * its delay, reads its start value in begin, is written by apply and ends in finish. Getters,
 * setters and completion callbacks may kill or make tweens, so the code compares generations after
 * running them and holds back dead slots meanwhile.
 */
#include "engine/tween/tween.h"

#include <cmath>
#include <deque>
#include <memory>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/tween/path.h"

namespace eng {

namespace {

enum class Kind : uint8_t { Value, Position, LocalPosition, Axis, LocalAxis, Rotation, LocalRotation, Scale, Path };

struct PathState {
    PathCurve curve;
    PathOptions options;
    std::function<void(Vector3)> setPosition;
    std::function<void(Quaternion)> setRotation;
};

struct Slot {
    uint32_t generation = 0;  // 0: free
    // The update pass in which a callback made this tween, or 0 if it was made outside an update.
    uint32_t bornPass = 0;
    Kind kind = Kind::Value;
    Ease ease = Ease::Linear;
    LoopType loopType = LoopType::Restart;
    RotateMode rotateMode = RotateMode::Fast;
    bool started = false, paused = false, realTime = false, hasTarget = false;
    // `width` is how many floats of from, to and change are in use; `loops` is -1 for an endless
    // tween.
    int axis = 0, width = 1, loops = 1;
    float duration = 0, delayLeft = 0;
    // Time since the delay ended, over all cycles; a double, so that long endless tweens keep
    // their precision.
    double elapsed = 0;
    // `from` and `change` are filled by begin, not by the makers, so a delayed tween starts from
    // wherever its value stands by then.
    float from[4] = {}, to[4] = {}, change[4] = {};
    // The tween ends when `target` is gone. `owner` lets Kill and Complete find the tween through
    // the GameObject as well, and `transform` is what the built-in kinds write to.
    Handle<Object> target;
    Handle<GameObject> owner;
    Handle<Transform> transform;
    std::function<void(float*)> get;
    std::function<void(const float*)> set;
    std::function<void()> onComplete;
    std::unique_ptr<PathState> path;
};

// Slots live in a deque so that a tween made inside a callback never moves the others. A
// dead slot keeps its callbacks until it is reused, and is reused only when no callback
// is running, so a setter or callback that kills its own tween is safe.
struct Registry {
    std::deque<Slot> slots;
    // Slots ready for reuse. Released ones wait in deadSlots until make runs with callDepth at 0.
    std::vector<uint32_t> freeSlots;
    std::vector<uint32_t> deadSlots;
    uint32_t nextGeneration = 0;
    uint32_t pass = 0;
    bool updating = false;
    int callDepth = 0;
    // Equals the number of slots with a nonzero generation; make and release keep it in step.
    int active = 0;
};

Registry& reg() {
    // Built on first use, so it exists even for tweens made while other static objects are being
    // set up.
    static Registry r;
    return r;
}

Slot* lookup(uint32_t index, uint32_t generation) {
    Registry& r = reg();
    // A handle goes stale when its slot is released, and stays so after reuse, because the new
    // tween gets another generation.
    if (generation == 0 || index >= r.slots.size()) return nullptr;
    Slot& s = r.slots[index];
    return s.generation == generation ? &s : nullptr;
}

void release(uint32_t index) {
    Registry& r = reg();
    Slot& s = r.slots[index];
    // A second release does nothing, so the slot is never queued twice or taken off the count
    // twice.
    if (s.generation == 0) return;
    s.generation = 0;
    r.deadSlots.push_back(index);
    --r.active;
}

// Counts user code running (getters, setters, callbacks).
struct UserCall {
    // A count rather than a flag, because callbacks nest: one may complete another tween and so
    // run that tween's setter.
    UserCall() { ++reg().callDepth; }
    ~UserCall() { --reg().callDepth; }
};

// A GameObject owns itself, a component belongs to its GameObject, and anything else has no owner.
GameObject* ownerOf(Object* o) {
    if (auto* go = dynamic_cast<GameObject*>(o)) return go;
    if (auto* c = dynamic_cast<Component*>(o)) return c->gameObject();
    return nullptr;
}

float wrap180(float a) {
    // fmod leaves a value between -360 and 360, so one correction is enough: 340 becomes -20 and
    // -340 becomes 20.
    a = std::fmod(a, 360.0f);
    if (a > 180) a -= 360;
    if (a < -180) a += 360;
    return a;
}

// Reads where the tweened value stands now and fixes the change to the goal.
void begin(Slot& s) {
    // Set before the getter runs, so a getter that completes its own tween does not cause a second
    // start.
    s.started = true;
    Transform* t = s.transform.get();
    Vector3 v;
    switch (s.kind) {
        case Kind::Value: {
            UserCall call;
            s.get(s.from);
            break;
        }
        case Kind::Position: v = t->position(); break;
        case Kind::LocalPosition: v = t->localPosition(); break;
        case Kind::Axis: s.from[0] = t->position()[s.axis]; break;
        case Kind::LocalAxis: s.from[0] = t->localPosition()[s.axis]; break;
        case Kind::Rotation: v = t->eulerAngles(); break;
        case Kind::LocalRotation: v = t->localEulerAngles(); break;
        case Kind::Scale: v = t->localScale(); break;
        // A path has no start value to read: apply passes the eased share straight to applyPath.
        case Kind::Path: s.from[0] = 0; break;
    }
    if (s.width == 3 && s.kind != Kind::Value) {
        s.from[0] = v.x;
        s.from[1] = v.y;
        s.from[2] = v.z;
    }
    for (int k = 0; k < s.width; ++k) {
        s.change[k] = s.to[k] - s.from[k];
        // Fast turns take the shorter way: from 350 to 10 the change is 20, not -340. Other modes
        // keep the plain difference, so 0 to 720 makes two full turns.
        if ((s.kind == Kind::Rotation || s.kind == Kind::LocalRotation) && s.rotateMode == RotateMode::Fast)
            s.change[k] = wrap180(s.change[k]);
    }
}

void applyPath(Slot& s, float share) {
    PathState& p = *s.path;
    const PathOptions& o = p.options;
    // At constant speed the share means distance along the curve and needs converting; otherwise
    // it is used as t directly.
    auto fraction = [&](float sh) { return o.constantSpeed ? p.curve.FractionAtShare(sh) : sh; };
    if (o.constantSpeed) share = std::clamp(share, 0.0f, 1.0f);
    Vector3 pos = p.curve.PointAt(fraction(share));
    // A negative lookAhead turns off rotation along the path.
    bool turn = o.lookAhead >= 0;
    Quaternion rot;
    if (turn) {
        Vector3 dir = p.curve.PointAt(fraction(std::min(share + o.lookAhead, 1.0f))) - pos;
        // At the end of the path the point ahead is the current one, so the direction is taken
        // from a point behind instead. If that coincides too, the rotation is left as it is.
        if (dir.sqrMagnitude() < 1e-12f) dir = pos - p.curve.PointAt(fraction(std::max(share - o.lookAhead, 0.0f)));
        turn = dir.sqrMagnitude() >= 1e-12f;
        if (turn) rot = Quaternion::LookRotation(dir, o.up);
    }
    if (p.setPosition) {
        UserCall call;
        p.setPosition(pos);
        // Still valid if setPosition killed the tween, since a dead slot keeps its path state
        // while user code runs.
        if (turn && p.setRotation) p.setRotation(rot);
        return;
    }
    Transform* t = s.transform.get();
    if (o.local) {
        t->setLocalPosition(pos);
        if (turn) t->setLocalRotation(rot);
    } else if (turn) {
        t->SetPositionAndRotation(pos, rot);
    } else {
        t->setPosition(pos);
    }
}

// Puts the value where it stands `u` (0..1) through cycle `cycle`.
void apply(Slot& s, int cycle, float u) {
    // Odd Yoyo cycles mirror the time before easing, so the value goes back over the same curve: a
    // quarter into cycle 1 it stands where it stood three quarters into cycle 0.
    bool backward = s.loopType == LoopType::Yoyo && (cycle & 1);
    float e = EaseValue(s.ease, backward ? 1 - u : u);
    // Incremental adds one whole change per finished cycle: from 0 with a change of 10, cycle 2 at
    // e = 0.5 gives k = 2.5 and the value 25.
    float k = s.loopType == LoopType::Incremental ? static_cast<float>(cycle) + e : e;
    if (s.kind == Kind::Path) return applyPath(s, k);
    float v[4];
    for (int i = 0; i < s.width; ++i) v[i] = s.from[i] + s.change[i] * k;
    Vector3 v3{v[0], v[1], v[2]};
    Transform* t = s.transform.get();
    switch (s.kind) {
        case Kind::Value: {
            UserCall call;
            s.set(v);
            break;
        }
        case Kind::Position: t->setPosition(v3); break;
        case Kind::LocalPosition: t->setLocalPosition(v3); break;
        case Kind::Axis: {
            // The position is read afresh at each step, so the other two axes stay free for other
            // tweens or code to move.
            Vector3 p = t->position();
            p[s.axis] = v[0];
            t->setPosition(p);
            break;
        }
        case Kind::LocalAxis: {
            Vector3 p = t->localPosition();
            p[s.axis] = v[0];
            t->setLocalPosition(p);
            break;
        }
        case Kind::Rotation: t->setRotation(Quaternion::Euler(v3)); break;
        case Kind::LocalRotation: t->setLocalRotation(Quaternion::Euler(v3)); break;
        case Kind::Scale: t->setLocalScale(v3); break;
        case Kind::Path: break;
    }
}

// begin and apply use the transform without a check, so this must pass first. A path with its own
// setPosition needs no transform.
bool targetsAlive(const Slot& s) {
    if (s.hasTarget && !s.target.get()) return false;
    if (s.kind != Kind::Value && !s.path && !s.transform.get()) return false;
    if (s.path && !s.path->setPosition && !s.transform.get()) return false;
    return true;
}

int currentCycle(const Slot& s) {
    if (s.duration <= 0) return 0;
    int c = static_cast<int>(std::floor(s.elapsed / s.duration));
    // Capped because at the very end the division gives one cycle too many: 3 loops of 1 s at 3 s
    // would be cycle 3, while the last is 2.
    return s.loops > 0 ? std::min(c, s.loops - 1) : c;
}

// Ends a tween at its end and runs its completion callback, which may make new tweens.
void finish(uint32_t index) {
    Slot& s = reg().slots[index];
    uint32_t generation = s.generation;
    // A tween whose target is gone ends without its completion callback.
    if (!targetsAlive(s)) return release(index);
    // Completing a tween still in its delay has to read the start value first, since apply builds
    // on `from` and `change`.
    if (!s.started) begin(s);
    if (s.generation != generation) return;
    // The end of the last cycle, which is not always the goal: a Yoyo tween with 2 loops ends back
    // at its start value. An endless tween goes to the end of its current cycle.
    apply(s, s.loops > 0 ? s.loops - 1 : currentCycle(s), 1.0f);
    // The setter may have killed the tween; its completion callback must then not run.
    if (s.generation != generation) return;
    // Released before the callback, so the callback sees this tween as inactive and killing the
    // same target from there does not touch it.
    release(index);
    UserCall call;
    if (s.onComplete) s.onComplete();
}

void advance(uint32_t index, float gameDt, float realDt) {
    Slot& s = reg().slots[index];
    // Pausing holds the delay as well as the progress.
    if (s.paused) return;
    if (!targetsAlive(s)) return release(index);
    float dt = s.realTime ? realDt : gameDt;
    if (!s.started) {
        s.delayLeft -= dt;
        if (s.delayLeft > 0) return;
        // The time left over after the delay counts towards the first cycle: a delay of 0.5 s and
        // a step of 0.6 s start the tween 0.1 s in.
        dt = -s.delayLeft;
        uint32_t generation = s.generation;
        begin(s);
        // The getter called by begin may have killed this tween.
        if (s.generation != generation) return;
    }
    s.elapsed += dt;
    // A tween without duration ends on its first step after the delay, even if it is set to loop
    // forever. Finishing through finish writes the exact end value however far the step overshot.
    if (s.duration <= 0 || (s.loops > 0 && s.elapsed >= static_cast<double>(s.duration) * s.loops))
        return finish(index);
    // 2.5 s into cycles of 1 s is cycle 2 at u = 0.5.
    double cycles = s.elapsed / s.duration;
    double whole = std::floor(cycles);
    apply(s, static_cast<int>(whole), static_cast<float>(cycles - whole));
}

}  // namespace

// Builds handles and reaches slots for the makers below.
struct TweenAccess {
    static Tween handle(uint32_t index, uint32_t generation) { return Tween(index, generation); }
    // Makes no generation check, so use it only with a handle that make has just returned.
    static Slot& slot(const Tween& t) { return reg().slots[t.index_]; }
    static uint32_t index(const Tween& t) { return t.index_; }
};

namespace {

Tween make(Kind kind, int width, const float* to, float duration, Transform* t) {
    Registry& r = reg();
    // While user code runs, the function being executed may be stored in a dead slot, and reusing
    // that slot would destroy it.
    if (r.callDepth == 0) {
        r.freeSlots.insert(r.freeSlots.end(), r.deadSlots.begin(), r.deadSlots.end());
        r.deadSlots.clear();
    }
    uint32_t index;
    if (!r.freeSlots.empty()) {
        index = r.freeSlots.back();
        r.freeSlots.pop_back();
    } else {
        index = static_cast<uint32_t>(r.slots.size());
        r.slots.emplace_back();
    }
    Slot& s = r.slots[index];
    s = Slot{};
    // Skips 0 when the counter wraps, because 0 marks a free slot.
    if (++r.nextGeneration == 0) ++r.nextGeneration;
    s.generation = r.nextGeneration;
    // The pass number is raised before the slots are walked, so 0 does not match the first pass.
    s.bornPass = r.updating ? r.pass : 0;
    s.kind = kind;
    s.width = width;
    // An infinite or NaN duration becomes 0, which ends the tween on its first step.
    s.duration = std::isfinite(duration) ? duration : 0;
    for (int k = 0; k < width; ++k) s.to[k] = to[k];
    // The transform is the default target. SetTarget can later replace the target, but the
    // transform is still the thing moved.
    if (t) {
        s.transform = t;
        s.target = t;
        s.owner = t->gameObject();
        s.hasTarget = true;
    }
    ++r.active;
    return TweenAccess::handle(index, s.generation);
}

Tween transformTween(Kind kind, Transform* t, Vector3 to, float duration) {
    if (!t) {
        Debug::LogWarning("Tween: no transform to move");
        return {};
    }
    float v[3] = {to.x, to.y, to.z};
    return make(kind, 3, v, duration, t);
}

Tween axisTween(Kind kind, Transform* t, int axis, float to, float duration) {
    // begin and apply index the vector with this axis unchecked, so a bad one is turned away here.
    if (!t || axis < 0 || axis > 2) {
        Debug::LogWarning("Tween: no transform or no axis ", axis, " to move along");
        return {};
    }
    Tween tw = make(kind, 1, &to, duration, t);
    TweenAccess::slot(tw).axis = axis;
    return tw;
}

Tween valueTween(int width, std::function<void(float*)> get, std::function<void(const float*)> set,
                 const float* to, float duration) {
    // No target is given, so the tween lives until it ends or is killed, unless SetTarget ties it
    // to an object. The getter is not called yet.
    Tween tw = make(Kind::Value, width, to, duration, nullptr);
    Slot& s = TweenAccess::slot(tw);
    s.get = std::move(get);
    s.set = std::move(set);
    return tw;
}

bool hasBoth(bool get, bool set) {
    if (get && set) return true;
    Debug::LogWarning("Tween: a value tween needs a getter and a setter");
    return false;
}

class TweenModule final : public EngineModule {
public:
    TweenModule() { Engine::AddModule(this); }
    void afterUpdate() override {
        Registry& r = reg();
        if (r.active == 0) return;
        float gameDt = Time::deltaTime(), realDt = Time::unscaledDeltaTime();
        r.updating = true;
        ++r.pass;
        // The size is read again on each round because callbacks can add slots. The bornPass test
        // leaves tweens made during this pass for the next one, so a chain of completion callbacks
        // cannot run through in a single update.
        for (uint32_t i = 0; i < r.slots.size(); ++i) {
            const Slot& s = r.slots[i];
            if (s.generation != 0 && s.bornPass != r.pass) advance(i, gameDt, realDt);
        }
        r.updating = false;
    }
    void reset() override {
        Tweens::KillAll();
        Registry& r = reg();
        // Called from inside a callback, the slots must stay, as one of them may hold the running
        // function. They are already dead, and make can reuse them later.
        if (r.callDepth == 0) {
            r.slots.clear();
            r.freeSlots.clear();
            r.deadSlots.clear();
        }
    }
};
TweenModule tweenModule;

}  // namespace

// ---------------------------------------------------------------- handle

#define TWEEN_SLOT(ret)                                 \
    Slot* s = lookup(index_, generation_);              \
    if (!s) return ret

bool Tween::IsActive() const { return lookup(index_, generation_) != nullptr; }

bool Tween::IsPlaying() const {
    TWEEN_SLOT(false);
    return !s->paused;
}

Tween& Tween::SetEase(Ease ease) {
    TWEEN_SLOT(*this);
    s->ease = ease;
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
    TWEEN_SLOT(*this);
    // Any negative count means endless, and 0 counts as a single run.
    s->loops = loops < 0 ? -1 : std::max(loops, 1);
    s->loopType = type;
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    TWEEN_SLOT(*this);
    // Has no effect once the start value has been read; a negative, infinite or NaN delay becomes
    // 0.
    if (!s->started) s->delayLeft = std::isfinite(seconds) ? std::max(seconds, 0.0f) : 0.0f;
    return *this;
}

Tween& Tween::SetRealTime(bool realTime) {
    TWEEN_SLOT(*this);
    s->realTime = realTime;
    return *this;
}

Tween& Tween::SetTarget(Object* target) {
    TWEEN_SLOT(*this);
    // Null keeps the present target, so it cannot be used to untie a tween.
    if (!target) return *this;
    s->target = target;
    s->owner = ownerOf(target);
    s->hasTarget = true;
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
    TWEEN_SLOT(*this);
    s->onComplete = std::move(callback);
    return *this;
}

void Tween::Pause() {
    TWEEN_SLOT();
    s->paused = true;
}

void Tween::Play() {
    TWEEN_SLOT();
    s->paused = false;
}

void Tween::Complete() {
    // Works on paused and still delayed tweens too, since finish starts them if needed.
    if (IsActive()) finish(index_);
}

void Tween::Kill(bool complete) {
    if (!IsActive()) return;
    if (complete) finish(index_);
    else release(index_);
}

float Tween::Duration() const {
    TWEEN_SLOT(0.0f);
    return s->duration;
}

float Tween::Elapsed() const {
    TWEEN_SLOT(0.0f);
    return static_cast<float>(s->elapsed);
}

int Tween::CompletedLoops() const {
    TWEEN_SLOT(0);
    if (s->duration <= 0) return 0;
    int c = static_cast<int>(std::floor(s->elapsed / s->duration));
    // Capped at `loops`, not at loops - 1 as in currentCycle, because this counts finished cycles
    // rather than naming the current one.
    return s->loops > 0 ? std::min(c, s->loops) : c;
}

#undef TWEEN_SLOT

// ---------------------------------------------------------------- makers

Tween Tweens::Move(Transform* t, Vector3 to, float d) { return transformTween(Kind::Position, t, to, d); }
Tween Tweens::LocalMove(Transform* t, Vector3 to, float d) { return transformTween(Kind::LocalPosition, t, to, d); }
Tween Tweens::MoveAxis(Transform* t, int axis, float to, float d) { return axisTween(Kind::Axis, t, axis, to, d); }
Tween Tweens::LocalMoveAxis(Transform* t, int axis, float to, float d) {
    return axisTween(Kind::LocalAxis, t, axis, to, d);
}
Tween Tweens::Scale(Transform* t, Vector3 to, float d) { return transformTween(Kind::Scale, t, to, d); }

Tween Tweens::Rotate(Transform* t, Vector3 euler, float d, RotateMode mode) {
    Tween tw = transformTween(Kind::Rotation, t, euler, d);
    // For a null transform there is no slot behind the handle, and slot() would not notice.
    // Setting the mode now is early enough, as begin is the first to read it.
    if (tw) TweenAccess::slot(tw).rotateMode = mode;
    return tw;
}

Tween Tweens::LocalRotate(Transform* t, Vector3 euler, float d, RotateMode mode) {
    Tween tw = transformTween(Kind::LocalRotation, t, euler, d);
    if (tw) TweenAccess::slot(tw).rotateMode = mode;
    return tw;
}

namespace {
Tween pathTween(Transform* t, std::function<void(Vector3)> setPosition, std::function<void(Quaternion)> setRotation,
                std::span<const Vector3> points, float duration, const PathOptions& options) {
    if ((!t && !setPosition) || points.empty()) {
        Debug::LogWarning("Tween: a path tween needs something to move and at least one point");
        return {};
    }
    // A placeholder goal: path tweens are driven by the eased share alone.
    float none = 0;
    Tween tw = make(Kind::Path, 1, &none, duration, t);
    auto state = std::make_unique<PathState>();
    // Build copies the points, so the caller's list need not outlive this call.
    state->curve.Build(points, options.resolution);
    state->options = options;
    state->setPosition = std::move(setPosition);
    state->setRotation = std::move(setRotation);
    TweenAccess::slot(tw).path = std::move(state);
    return tw;
}
}  // namespace

Tween Tweens::Path(Transform* t, std::vector<Vector3> points, float duration, const PathOptions& options) {
    return pathTween(t, nullptr, nullptr, points, duration, options);
}

Tween Tweens::Path(std::function<void(Vector3)> setPosition, std::function<void(Quaternion)> setRotation,
                   std::vector<Vector3> points, float duration, const PathOptions& options, Object* target) {
    return pathTween(nullptr, std::move(setPosition), std::move(setRotation), points, duration, options)
        .SetTarget(target);
}

Tween Tweens::To(std::function<float()> get, std::function<void(float)> set, float to, float d) {
    if (!hasBoth(bool(get), bool(set))) return {};
    // The value is adapted to an array of floats, so every value type shares one slot layout and
    // the same blending code.
    return valueTween(
        1, [get = std::move(get)](float* v) { v[0] = get(); }, [set = std::move(set)](const float* v) { set(v[0]); },
        &to, d);
}

Tween Tweens::To(std::function<Vector2()> get, std::function<void(Vector2)> set, Vector2 to, float d) {
    if (!hasBoth(bool(get), bool(set))) return {};
    float v[2] = {to.x, to.y};
    return valueTween(
        2,
        [get = std::move(get)](float* o) {
            Vector2 g = get();
            o[0] = g.x;
            o[1] = g.y;
        },
        [set = std::move(set)](const float* o) { set({o[0], o[1]}); }, v, d);
}

Tween Tweens::To(std::function<Vector3()> get, std::function<void(Vector3)> set, Vector3 to, float d) {
    if (!hasBoth(bool(get), bool(set))) return {};
    float v[3] = {to.x, to.y, to.z};
    return valueTween(
        3,
        [get = std::move(get)](float* o) {
            Vector3 g = get();
            o[0] = g.x;
            o[1] = g.y;
            o[2] = g.z;
        },
        [set = std::move(set)](const float* o) { set({o[0], o[1], o[2]}); }, v, d);
}

Tween Tweens::To(std::function<eng::Color()> get, std::function<void(eng::Color)> set, eng::Color to, float d) {
    if (!hasBoth(bool(get), bool(set))) return {};
    float v[4] = {to.r, to.g, to.b, to.a};
    return valueTween(
        4,
        [get = std::move(get)](float* o) {
            eng::Color g = get();
            o[0] = g.r;
            o[1] = g.g;
            o[2] = g.b;
            o[3] = g.a;
        },
        [set = std::move(set)](const float* o) { set({o[0], o[1], o[2], o[3]}); }, v, d);
}

// ---------------------------------------------------------------- control

namespace {
template <class Fn>
int forTarget(Object* target, Fn fn) {
    // Without this, a null target would match tweens that have no target or owner.
    if (!target) return 0;
    int n = 0;
    Registry& r = reg();
    for (uint32_t i = 0; i < r.slots.size(); ++i) {
        const Slot& s = r.slots[i];
        if (s.generation == 0) continue;
        // A transform's tween is found through the Transform itself or through its GameObject.
        if (s.target.get() == target || s.owner.get() == target) {
            fn(i);
            ++n;
        }
    }
    return n;
}
}  // namespace

int Tweens::Kill(Object* target, bool complete) {
    // Without `complete`, values stay where they are and no completion callback runs.
    return forTarget(target, [complete](uint32_t i) { complete ? finish(i) : release(i); });
}

int Tweens::Complete(Object* target) { return forTarget(target, finish); }

void Tweens::KillAll() {
    Registry& r = reg();
    // Runs no completion callbacks; slots that are already free are passed over by release.
    for (uint32_t i = 0; i < r.slots.size(); ++i) release(i);
}

int Tweens::ActiveCount() { return reg().active; }

}  // namespace eng
