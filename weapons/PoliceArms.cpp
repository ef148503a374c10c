#include "weapons/PoliceArms.h"

#include "engine/physics/physics.h"
#include "vehicles/car_links.h"
#include "weapons/GunControl2.h"

using namespace eng;

namespace weapons {

void ArmPoliceCar(GameObject* root) {
    root->setTag("Enemy");
    // The target is a trigger a little larger than the body, so that it moves nothing and
    // the turret finds the car from any side.
    GameObject* target = GameObject::Create("gunTarget");
    target->transform()->SetParent(root->transform(), false);
    target->setLayer(GunControl2::NPCLayer);
    auto* box = carlinks::AddByName<BoxCollider>(target, "BoxCollider");
    if (!box) return;
    box->setIsTrigger(true);
    if (const auto* hull = root->GetComponent<BoxCollider>()) {
        box->setCenter(hull->center());
        box->setSize(hull->size() + Vector3::one() * 0.4f);
    }
}

}  // namespace weapons
