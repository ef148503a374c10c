// A component that records its callbacks into a shared log, for order tests.
#pragma once

#include <string>
#include <vector>

#include "engine/core/gameobject.h"

namespace test {

// One log for the whole test program, as an inline function's static is shared by every file that
// includes it. It keeps growing until a test clears it.
inline std::vector<std::string>& events() {
    static std::vector<std::string> e;
    return e;
}

class Probe : public eng::Component {
public:
    // Read as each entry is written: a label set after Awake has run leaves "probe.Awake" in the
    // log.
    std::string label = "probe";
    int pings = 0;
    int lastArg = 0;
    void Awake() override { events().push_back(label + ".Awake"); }
    void OnEnable() override { events().push_back(label + ".OnEnable"); }
    void OnDisable() override { events().push_back(label + ".OnDisable"); }
    void Start() override { events().push_back(label + ".Start"); }
    void Update() override { events().push_back(label + ".Update"); }
    void LateUpdate() override { events().push_back(label + ".LateUpdate"); }
    void FixedUpdate() override { events().push_back(label + ".FixedUpdate"); }
    void OnDestroy() override { events().push_back(label + ".OnDestroy"); }
    void Ping() { ++pings; events().push_back(label + ".Ping"); }
    // Keeps only the latest argument and does not count towards pings.
    void PingWith(int v) { lastArg = v; events().push_back(label + ".PingWith"); }
};

}  // namespace test
