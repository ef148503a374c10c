// One template per car shape, built in code on first use: "Car_SEDAN" ... "Car_FISHERKING"
// for the garage cars by catalogue index, "Police_Light", "Police_Medium", "Police_Heavy",
// and the civilian cars.
#include "engine/core/templates.h"
#include "vehicles/car_model.h"

namespace {
void RegisterAll(std::span<const CarShape> shapes) {
    for (const CarShape& shape : shapes)
        eng::Templates::Register(CarTemplateName(shape), [&shape](eng::GameObject* root) { BuildCar(root, shape); });
}

const bool kRegistered = [] {
    RegisterAll(GarageCars());
    RegisterAll(PoliceCars());
    RegisterAll(CivilianCars());
    return true;
}();
}  // namespace
