// Player 1's bindings kept between runs: the save text of the set under "Bindings" in the
// settings store. Both the input manager and the remapping screen read and write it here.
#pragma once

#include <string>

#include "input/action_set.h"

namespace input {

// When the store holds a bindings text, loads it into the set and returns true; a text that
// cannot be read puts the set back to its defaults with one log line. `text` receives the
// stored text when there is one.
bool LoadSavedBindings(PlayerActionSet& set, std::string* text = nullptr);
// Stores the set's save text; returns it.
std::string SaveBindings(const PlayerActionSet& set);

}  // namespace input
