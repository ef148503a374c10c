// Templates of the test scenes, made here so that only developer builds carry them:
// "DevCrate", a small wooden crate with a body that the pooler hands out and the spawner
// drops. It switches itself off a few seconds after each use, so the test pool is handed
// back its copies as a real bullet pool is.
#include "engine/core/register.h"
#include "engine/core/templates.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/material.h"
#include "engine/render/primitives.h"
#include "engine/render/renderer.h"

class DevTimedOff : public eng::Component {
public:
    float lifetime = 4;

    void OnEnable() override { Invoke("Off", lifetime); }
    void Off() { gameObject()->SetActive(false); }
};

REGISTER_COMPONENT(DevTimedOff) {
    t.field("lifetime", &DevTimedOff::lifetime);
    t.op("Off", &DevTimedOff::Off);
}

namespace {

void crate(eng::GameObject* root) {
    constexpr eng::Vector3 kSize{0.8f, 0.8f, 0.8f};
    root->AddComponent<eng::MeshFilter>()->setMesh(eng::primitives::BevelledBox(kSize, 0.08f));
    root->AddComponent<eng::MeshRenderer>()->setSharedMaterial(eng::Materials::OfColor({0.62f, 0.45f, 0.25f, 1}));
    root->AddComponent<eng::BoxCollider>()->setSize(kSize);
    root->AddComponent<eng::Rigidbody>()->setMass(20);
    root->AddComponent<DevTimedOff>();
}

const bool kRegistered = [] {
    eng::Templates::Register("DevCrate", crate);
    return true;
}();

}  // namespace
