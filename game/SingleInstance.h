// The rule of every persistent manager: the first one made becomes the instance and is kept
// across scene changes; a later copy removes its own object.
#pragma once

#include <string_view>

#include "engine/core/gameobject.h"
#include "engine/core/log.h"

namespace single_instance {

// True when `self` is (now) the instance; false when it was a spare copy, which goes away.
template <class T>
bool Claim(eng::Handle<T>& instance, T* self, std::string_view spareLogLine = {}) {
    if (instance && instance.get() != self) {
        if (!spareLogLine.empty()) eng::Debug::Log(spareLogLine);
        eng::Destroy(self->gameObject());
        return false;
    }
    instance = self;
    eng::DontDestroyOnLoad(self->gameObject());
    return true;
}

}  // namespace single_instance
