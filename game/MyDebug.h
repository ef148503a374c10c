// The developer log. Lines go to the engine log while developing; the shipped build compiles
// every call away.
#pragma once

#include "engine/core/log.h"

class MyDebug {
public:
    template <class... A>
    static void Log([[maybe_unused]] const A&... parts) {
#ifndef GETAWAY_RELEASE
        eng::Debug::Write(eng::LogLevel::Developer, eng::str(parts...));
#endif
    }
};
