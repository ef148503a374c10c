// One template per car shape, built in code on first use: "Car_SEDAN" ... "Car_FISHERKING"
// for the garage cars by catalogue index, "Police_Light", "Police_Medium", "Police_Heavy",
// the civilian cars with their AI driver ("Civilian_Hatch" ...), the same cars as path cars,
// driven along a road path instead ("Traffic_Hatch" ...), the raiders' "Raider_Buggy" and
// "Raider_Pickup", and the sidekick car "Helper_Sidekick".
#include "engine/core/templates.h"
#include "game/MoneyReceiver.h"
#include "vehicles/car_model.h"
#include "vehicles/player_car_signs.h"
#include "opponents/PathAgent1.h"
#include "opponents/PoliceCar.h"
#include "presentation/Blinky.h"
#include "weapons/PoliceArms.h"

namespace {
void RegisterAll(std::span<const CarShape> shapes, void (*fit)(eng::GameObject*) = nullptr) {
    for (const CarShape& shape : shapes)
        eng::Templates::Register(CarTemplateName(shape), [&shape, fit](eng::GameObject* root) {
            BuildCar(root, shape);
            if (fit) fit(root);
        });
}

const bool kRegistered = [] {
    RegisterAll(GarageCars(), [](eng::GameObject* root) {
        blinky::AddDamageTint(root);
        FitPlayerSigns(root);
        // Money handed straight to the player's car ("PickedMoney") is paid into the round.
        root->AddComponent<MoneyReceiver>();
    });
    RegisterAll(PoliceCars(), [](eng::GameObject* root) {
        weapons::ArmPoliceCar(root);
        opponents::FitPoliceCar(root);
    });
    RegisterAll(CivilianCars(), opponents::FitCivilianCar);
    RegisterAll(RaiderCars(), [](eng::GameObject* root) {
        weapons::ArmPoliceCar(root);
        opponents::FitAICar(root);
    });
    RegisterAll(HelperCars(), [](eng::GameObject* root) {
        weapons::ArmHelperCar(root);
        opponents::FitAICar(root);
    });
    for (const CarShape& shape : CivilianCars())
        eng::Templates::Register("Traffic_" + CarTemplateName(shape).substr(9), [&shape](eng::GameObject* root) {
            BuildCar(root, shape, false);
            opponents::FitPathCar(root);
        });
    return true;
}();
}  // namespace
