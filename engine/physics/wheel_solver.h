// The wheel step: suspension, wheel spin and tyre grip for the wheels of one body, solved
// as impulses before Bullet integrates the body.
#pragma once

namespace eng {

class Rigidbody;

class WheelSolver {
public:
    static void Step(Rigidbody& body, float dt);
};

}  // namespace eng
