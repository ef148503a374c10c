// The live action sets the input module steps each frame. A set joins when it is made and
// leaves when it is destroyed.
#pragma once

namespace input {
class PlayerActionSet;
namespace detail {
void RegisterSet(PlayerActionSet* set);
void UnregisterSet(PlayerActionSet* set);
}  // namespace detail
}  // namespace input
