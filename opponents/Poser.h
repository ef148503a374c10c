// A posing figure: stands in its pose, often on some other object, until an alarm reaches
// it; then it steps off and walks away as an ordinary pedestrian. Hit before that, it turns
// into a ragdoll copy.
#pragma once

#include <string>

#include "engine/core/gameobject.h"
#include "engine/core/templates.h"

namespace eng {
class Animation;
class Rigidbody;
}  // namespace eng

class CurrentVisibility;

class Poser : public eng::Component {
public:
    eng::TemplateRef ragdoll;
    eng::TemplateRef exploPrefab;
    eng::Handle<CurrentVisibility> currentVisibility;
    eng::Handle<eng::Animation> anim;
    std::string idleAnim = "driver_sadvarbo";
    eng::Handle<eng::Rigidbody> rb;
    bool bump = false;

    void Start() override;
    void OnTriggerEnter(eng::Collider* other) override;
    void OnCollisionEnter(const eng::Collision& collision) override;

    void Alert();
    void GotHit(int damage);

private:
    void die();
};
