// The routine scheduler.
#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/world.h"

namespace eng {

namespace {
// Negative and NaN waits both count as 0, because std::max keeps its first argument when the
// comparison fails: at now = 10, -2 gives 10 and 1.5 gives 11.5.
double waitUntil(float seconds, double now) { return now + std::max(0.0f, seconds); }
}  // namespace

void WaitForSeconds::await_suspend(Routine::handle_type h) const {
    WaitState w;
    w.kind = WaitKind::GameSeconds;
    w.until = waitUntil(seconds, World::get().time);
    h.promise().wait = w;
}

void WaitForSecondsRealtime::await_suspend(Routine::handle_type h) const {
    WaitState w;
    w.kind = WaitKind::RealSeconds;
    w.until = waitUntil(seconds, World::get().realTime);
    h.promise().wait = w;
}

// Runs the awaited routine as a child of the current one. The caller's Routine wait is not due in
// any phase of runRoutines, so it sleeps until finishRoutine resumes it when the child completes.
void Routine::await_suspend(handle_type caller) {
    World& world = World::get();
    RoutineEntry* parent = world.findRoutine(world.currentRoutine);
    Component* owner = parent ? parent->owner.get() : nullptr;
    handle_type child = release();
    if (!owner || !child) {
        // No entry took over the released handle, so it is destroyed here.
        if (child) child.destroy();
        caller.promise().wait = {WaitKind::NextFrame};
        return;
    }
    // startRoutine appends to routines, which can move the entries and leave parent dangling; only
    // the id is used afterwards.
    uint32_t parentId = parent->id;
    WaitState w;
    w.kind = WaitKind::Routine;
    caller.promise().wait = w;
    Coroutine c = world.startRoutine(owner, child, Name(), parentId);
    // The child may have finished at once; the parent is then resumed by the scheduler's
    // next pass of the phase its wait falls back to.
    if (RoutineEntry* p = world.findRoutine(parentId)) {
        if (c.id) p->h.promise().wait.child = c.id;
        else p->h.promise().wait = {WaitKind::NextFrame};
    }
}

// Id 0 means no routine. The pointer holds only until routines grows or is compacted.
RoutineEntry* World::findRoutine(uint32_t id) {
    if (!id) return nullptr;
    for (RoutineEntry& e : routines)
        if (e.id == id && !e.dead) return &e;
    return nullptr;
}

// Takes over the handle and runs the routine up to its first suspension before returning. One that
// ends within that run yields an empty Coroutine.
Coroutine World::startRoutine(Component* owner, Routine::handle_type h, Name name, uint32_t parent) {
    RoutineEntry e;
    e.h = h;
    e.owner = Handle<Component>(owner);
    e.raw = owner;
    e.id = nextRoutineId++;
    e.parent = parent;
    e.name = name;
    routines.push_back(e);
    // Counted before the first resume, since finishRoutine takes the count down if the routine
    // ends there.
    ++owner->routineCount_;
    uint32_t id = e.id;
    resumeRoutine(routines.size() - 1);
    RoutineEntry* now = findRoutine(id);
    return now ? Coroutine{id} : Coroutine{};
}

void World::resumeRoutine(size_t index) {
    uint32_t id = routines[index].id;
    Routine::handle_type h = routines[index].h;
    // Runs nest when a routine starts another, so the outer id is put back afterwards.
    uint32_t saved = currentRoutine;
    currentRoutine = id;
    routines[index].running = true;
    h.resume();
    currentRoutine = saved;
    // The vector may have grown while the routine ran: find the entry again.
    auto it = std::find_if(routines.begin(), routines.end(), [id](const RoutineEntry& e) { return e.id == id; });
    if (it == routines.end()) return;
    it->running = false;
    // runRoutines checks these stamps: a NextFrame wait made in frame 10 is due from frame 11.
    it->suspendFrame = frameCount;
    it->suspendFixed = fixedStepCount;
    size_t i = static_cast<size_t>(it - routines.begin());
    if (it->stopRequested || h.done()) finishRoutine(i);
}

void World::finishRoutine(size_t index) {
    RoutineEntry& e = routines[index];
    if (e.dead) return;
    // Must be read before destroy(), after which the handle cannot be queried.
    bool completed = e.h.done() && !e.stopRequested;
    e.dead = true;
    e.h.destroy();
    e.h = {};
    if (Component* c = e.owner.get()) --c->routineCount_;
    // Copied because the loops below can run routines that grow the vector, and e would then
    // dangle.
    uint32_t id = e.id, parent = e.parent;
    // Children of a stopped routine stop with it.
    for (size_t i = 0; i < routines.size(); ++i)
        if (!routines[i].dead && routines[i].parent == id) stopRoutine(routines[i].id);
    // Only completion wakes the parent, and within the same pass. A parent still marked running is
    // skipped: its child ended inside startRoutine, and Routine::await_suspend sets its wait.
    if (completed && parent) {
        for (size_t i = 0; i < routines.size(); ++i)
            if (routines[i].id == parent && !routines[i].dead && !routines[i].running) {
                routines[i].h.promise().wait = {WaitKind::NextFrame};
                resumeRoutine(i);
                break;
            }
    }
}

void World::stopRoutine(uint32_t id) {
    for (size_t i = 0; i < routines.size(); ++i) {
        RoutineEntry& e = routines[i];
        if (e.id != id || e.dead) continue;
        if (e.running) e.stopRequested = true;  // destroyed once it suspends
        else {
            // Keeps finishRoutine from treating this as a completion.
            e.stopRequested = true;
            finishRoutine(i);
        }
        return;
    }
}

void World::stopRoutines(Component* c, Name name, bool all) {
    if (c->routineCount_ == 0) return;
    // Ids are gathered first because stopping one routine also stops its children; stopRoutine
    // ignores ids that are dead by then.
    std::vector<uint32_t> ids;
    for (const RoutineEntry& e : routines)
        if (!e.dead && e.raw == c && (all || e.name == name)) ids.push_back(e.id);
    for (uint32_t id : ids) stopRoutine(id);
}

void World::runRoutines(WaitKind phase) {
    // Routines started during this pass are left out; startRoutine has already given them their
    // first run.
    size_t n = routines.size();
    for (size_t i = 0; i < n && i < routines.size(); ++i) {
        RoutineEntry& e = routines[i];
        if (e.dead || e.running) continue;
        Component* owner = e.owner.get();
        if (!owner || owner->isDestroying()) {
            e.stopRequested = true;
            finishRoutine(i);
            continue;
        }
        const WaitState& w = e.h.promise().wait;
        bool due = false;
        if (phase == WaitKind::FixedStep) {
            due = w.kind == WaitKind::FixedStep && e.suspendFixed < fixedStepCount;
        } else if (phase == WaitKind::EndOfFrame) {
            // This wait has no stamp check, so it is due in the first end-of-frame pass that
            // reaches it.
            due = w.kind == WaitKind::EndOfFrame;
        } else if (e.suspendFrame < frameCount) {
            switch (w.kind) {
                case WaitKind::NextFrame: due = true; break;
                case WaitKind::GameSeconds: due = time >= w.until; break;
                case WaitKind::RealSeconds: due = realTime >= w.until; break;
                case WaitKind::Until: due = w.test(w.ctx); break;
                default: break;
            }
        }
        if (due) resumeRoutine(i);
    }
    if (routines.size() > 64) {
        size_t dead = std::count_if(routines.begin(), routines.end(), [](const RoutineEntry& e) { return e.dead; });
        // Compacts only after the loop, as erasing shifts the indices it uses. With 65 entries, 33
        // dead ones trigger it and 32 do not.
        if (dead * 2 > routines.size())
            routines.erase(std::remove_if(routines.begin(), routines.end(), [](const RoutineEntry& e) { return e.dead; }),
                           routines.end());
    }
}

}  // namespace eng
