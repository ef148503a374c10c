// Delayed and repeating calls by operation name.
#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/typeinfo.h"
#include "engine/core/world.h"

namespace eng {

// A negative period marks a single call; zero or more repeats. An unknown operation is refused
// here with a warning, so the mistake shows up when the call is scheduled.
void World::addTimer(Component* c, Name method, double delay, double period, bool realtime) {
    if (!c || method.empty()) return;
    if (!c->type().findOp(method)) {
        Debug::LogWarning("Invoke: ", c->type().name, " on ", c->gameObject()->name(), " has no operation ",
                          method.str());
        return;
    }
    if (!c->gameObject()->activeInHierarchy()) {
        // Timed calls belong to active objects; deactivation would drop this one at once.
        return;
    }
    // Raises a tiny period but leaves negative ones alone, as they mean no repeat.
    if (period >= 0 && period < 1e-4) period = 1e-4;
    TimerEntry e;
    e.target = Handle<Component>(c);
    e.raw = c;
    e.method = method;
    e.realtime = realtime;
    e.due = (realtime ? realTime : time) + std::max(0.0, delay);
    e.period = period;
    timers.push_back(e);
    // Counts the component's live entries, which lets cancelTimers and hasTimer skip the scan at
    // 0.
    ++c->timerCount_;
}

// An empty name cancels all of the component's calls. Entries are only marked dead, since an
// operation may cancel while runTimers is walking the list by index.
void World::cancelTimers(Component* c, Name method) {
    if (c->timerCount_ == 0) return;
    for (TimerEntry& e : timers)
        if (!e.dead && e.raw == c && (method.empty() || e.method == method)) {
            e.dead = true;
            ++deadTimers;
            --c->timerCount_;
        }
}

bool World::hasTimer(const Component* c, Name method) const {
    if (c->timerCount_ == 0) return false;
    for (const TimerEntry& e : timers)
        if (!e.dead && e.raw == c && e.method == method) return true;
    return false;
}

void World::runTimers() {
    size_t n = timers.size();  // calls added now wait for the next frame
    for (size_t i = 0; i < n; ++i) {
        if (timers[i].dead) continue;
        double now = timers[i].realtime ? realTime : time;
        if (timers[i].due > now) continue;
        Component* c = timers[i].target.get();
        if (!c || c->isDestroying()) {
            timers[i].dead = true;
            ++deadTimers;
            if (c) --c->timerCount_;
            continue;
        }
        // The name is copied and the entry updated before the call, because the operation may add
        // timers and move the vector, or cancel this very one.
        Name method = timers[i].method;
        if (timers[i].period >= 0) {
            // A repeat that fell far behind (time scale jump) runs once, not in a burst.
            timers[i].due += timers[i].period;
            // With period 1 and due 10, running at 10.2 sets due to 11; running at 15 finds 11
            // already past and sets 16.
            if (timers[i].due <= now) timers[i].due = now + timers[i].period;
        } else {
            timers[i].dead = true;
            ++deadTimers;
            --c->timerCount_;
        }
        if (const OpInfo* op = c->type().findOp(method)) {
            std::string error;
            if (!op->call(c, Value(), error))
                Debug::LogWarning("Invoke ", method.str(), " on ", c->gameObject()->name(), ": ", error);
        }
    }
    // Erasing waits until the loop is done with its indices. 33 dead of 65 are removed, 33 of 66
    // are not yet.
    if (deadTimers > 32 && deadTimers * 2 > timers.size()) {
        timers.erase(std::remove_if(timers.begin(), timers.end(), [](const TimerEntry& e) { return e.dead; }),
                     timers.end());
        deadTimers = 0;
    }
}

}  // namespace eng
