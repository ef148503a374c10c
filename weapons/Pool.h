// The fixed pools' one way of keeping copies. A copy is free while it is not active in the
// scene hierarchy; lending is recorded nowhere else. Copies are held by handle, so one that
// was destroyed with something it was parented to is simply passed over.
#pragma once

#include <string_view>
#include <vector>

#include "engine/core/gameobject.h"
#include "engine/core/templates.h"

namespace pool {

using List = std::vector<eng::Handle<eng::GameObject>>;

// Appends `count` switched-off copies of `original` at the scene's top level.
void Fill(List& list, const eng::GameObject* original, int count);
// The index of the lowest-indexed free copy, or -1.
int FirstFreeIndex(const List& list);
// The lowest-indexed free copy, or null.
eng::GameObject* FirstFree(const List& list);
// As FirstFree, with any motion left from the copy's last use cleared from its body.
eng::GameObject* LendStill(const List& list);

// The template at `index` of a template list; null with one log line naming the pool and
// the list when the list is too short or the name is unknown.
const eng::GameObject* TemplateAt(const std::vector<eng::TemplateRef>& templates, int index,
                                  std::string_view pool, std::string_view listName);

}  // namespace pool
