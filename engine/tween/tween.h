// Tweens: a value driven from where it stands to a goal over a duration, with an easing
// curve, loops, a delay, and game or real time. The tween module advances every tween once
// per frame, right after the components' Update.
//
//   Tweens::LocalMoveAxis(transform(), 1, targetCoordinate, duration)
//       .SetEase(myEase).SetLoops(-1, myLoop);
//
// A tween's start value is read when it starts (after its delay). A tween with a target
// object dies quietly with it; Kill(target) ends every tween of an object at once.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/gameobject.h"
#include "engine/tween/ease.h"

namespace eng {

// A handle to a running tween; empty once the tween has finished or been killed.
class Tween {
public:
    Tween() = default;
    bool IsActive() const;
    bool IsPlaying() const;   // active and not paused
    explicit operator bool() const { return IsActive(); }

    Tween& SetEase(Ease ease);
    // Number of cycles, -1 for endless; a yoyo cycle is one way, so 2 goes out and back.
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    Tween& SetDelay(float seconds);
    // Real time ignores the time scale (menus, pauses); game time stops with it.
    Tween& SetRealTime(bool realTime = true);
    // The object the tween belongs to (for Kill(target) and to die with it). Transform
    // tweens belong to their transform already.
    Tween& SetTarget(Object* target);
    Tween& OnComplete(std::function<void()> callback);

    void Pause();
    void Play();
    // Jumps to the end (the end of the current cycle for endless loops), calls the
    // completion callback and ends the tween.
    void Complete();
    // Ends the tween where it stands; with `complete`, as Complete() does.
    void Kill(bool complete = false);

    float Duration() const;
    float Elapsed() const;      // seconds played since the delay, all cycles together
    int CompletedLoops() const;

private:
    friend struct TweenAccess;
    Tween(uint32_t index, uint32_t generation) : index_(index), generation_(generation) {}
    uint32_t index_ = 0;
    uint32_t generation_ = 0;
};

enum class RotateMode {
    Fast,            // each Euler angle the short way round
    FastBeyond360,   // the Euler angles exactly as given, for spins of a turn or more
};

struct PathOptions {
    int resolution = 5;          // straight pieces per segment for constant speed
    bool constantSpeed = true;   // otherwise t runs evenly over the segments
    float lookAhead = -1;        // face the point this share of the path ahead; < 0 keeps rotation
    Vector3 up = Vector3::up();
    bool local = false;          // points and pose in the parent's frame
};

class Tweens {
public:
    // The game calls this before making tweens; tweens are never recycled and a dead target
    // never raises, whatever is asked, so calling it again changes nothing.
    static void Init() {}

    static Tween Move(Transform* t, Vector3 to, float duration);
    static Tween LocalMove(Transform* t, Vector3 to, float duration);
    // One coordinate (0 x, 1 y, 2 z); the others stay free for other movers.
    static Tween MoveAxis(Transform* t, int axis, float to, float duration);
    static Tween LocalMoveAxis(Transform* t, int axis, float to, float duration);
    static Tween Rotate(Transform* t, Vector3 euler, float duration, RotateMode mode = RotateMode::Fast);
    static Tween LocalRotate(Transform* t, Vector3 euler, float duration, RotateMode mode = RotateMode::Fast);
    static Tween Scale(Transform* t, Vector3 to, float duration);
    static Tween Scale(Transform* t, float to, float duration) { return Scale(t, Vector3{to, to, to}, duration); }
    // Along a Catmull-Rom path through `points` (see engine/tween/path.h), first to last.
    static Tween Path(Transform* t, std::vector<Vector3> points, float duration, const PathOptions& options = {});
    // The same for something that is not moved through its transform (a rigid body);
    // `setRotation` may be empty, and is called only with a look-ahead.
    static Tween Path(std::function<void(Vector3)> setPosition, std::function<void(Quaternion)> setRotation,
                      std::vector<Vector3> points, float duration, const PathOptions& options, Object* target);

    // Any value through a getter and a setter.
    static Tween To(std::function<float()> get, std::function<void(float)> set, float to, float duration);
    static Tween To(std::function<Vector2()> get, std::function<void(Vector2)> set, Vector2 to, float duration);
    static Tween To(std::function<Vector3()> get, std::function<void(Vector3)> set, Vector3 to, float duration);
    static Tween To(std::function<Color()> get, std::function<void(Color)> set, Color to, float duration);

    // Material or sprite colour, alpha and main texture offset. `m` is anything with
    // color()/setColor() (and mainTextureOffset()/setMainTextureOffset()), held by pointer or
    // shared pointer; with a plain pointer give the owning renderer as `target`, so the tween
    // dies with it.
    template <class M>
    static Tween MaterialColor(M m, Color to, float duration, Object* target = nullptr) {
        return To([m] { return m->color(); }, [m](Color c) { m->setColor(c); }, to, duration).SetTarget(target);
    }
    template <class M>
    static Tween MaterialFade(M m, float alpha, float duration, Object* target = nullptr) {
        return To([m] { return m->color().a; },
                  [m](float a) {
                      Color c = m->color();
                      c.a = a;
                      m->setColor(c);
                  },
                  alpha, duration)
            .SetTarget(target);
    }
    template <class M>
    static Tween MaterialOffset(M m, Vector2 to, float duration, Object* target = nullptr) {
        return To([m] { return m->mainTextureOffset(); }, [m](Vector2 o) { m->setMainTextureOffset(o); }, to,
                  duration)
            .SetTarget(target);
    }

    // Every tween whose target is `target`, or a component of it when it is a scene object.
    // Returns how many ended.
    static int Kill(Object* target, bool complete = false);
    static int Complete(Object* target);
    static void KillAll();
    static int ActiveCount();
};

}  // namespace eng
