/*
 * Keeps the list of live action sets and steps them once per frame as an engine module. Callbacks
 * run from Step may create or destroy sets, so the list has to bear changes during the pass.
 */
#include "input/action_set_registry.h"

#include <algorithm>
#include <vector>

#include "engine/core/engine.h"
#include "input/action_set.h"

namespace input::detail {
namespace {

class ActionSetModule final : public eng::EngineModule {
public:
    // After the device layer has applied this frame's events.
    int moduleOrder() const override { return 100; }

    void beginFrame() override {
        stepping_ = true;
        // Indexed, since a set created during a step can make the vector reallocate; the new set
        // is stepped in the same pass.
        for (size_t i = 0; i < sets_.size(); ++i)
            if (sets_[i]) sets_[i]->Step();
        stepping_ = false;
        std::erase(sets_, nullptr);
    }

    // Sets belong to their components, which the reset destroys; nothing is kept here.
    void reset() override {}

    void add(PlayerActionSet* set) { sets_.push_back(set); }
    void remove(PlayerActionSet* set) {
        auto it = std::find(sets_.begin(), sets_.end(), set);
        if (it == sets_.end()) return;
        // Erasing during the pass would move the later sets down and skip one, so the slot is
        // emptied and swept after the loop.
        if (stepping_) *it = nullptr;
        else sets_.erase(it);
    }

private:
    std::vector<PlayerActionSet*> sets_;
    bool stepping_ = false;
};

ActionSetModule& module() {
    // Made on first use, so the order of static initialisation between source files does not
    // matter.
    static ActionSetModule* m = [] {
        auto* made = new ActionSetModule;
        eng::Engine::AddModule(made);
        return made;
    }();
    return *m;
}

[[maybe_unused]] const bool kRegistered = (module(), true);

}  // namespace

void RegisterSet(PlayerActionSet* set) { module().add(set); }
void UnregisterSet(PlayerActionSet* set) { module().remove(set); }

}  // namespace input::detail
