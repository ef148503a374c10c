// Area effects find a car through each of its colliders; they act on each thing once.
#pragma once

#include <algorithm>
#include <vector>

namespace weapons {

// Appends `item` unless `seen` holds it already; true when it was new.
template <class T>
bool AddOnce(std::vector<T*>& seen, T* item) {
    if (std::find(seen.begin(), seen.end(), item) != seen.end()) return false;
    seen.push_back(item);
    return true;
}

}  // namespace weapons
