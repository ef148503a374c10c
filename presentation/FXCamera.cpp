#include "presentation/FXCamera.h"

#include "engine/core/register.h"
#include "game/SingleInstance.h"

eng::Handle<FXCamera> FXCamera::Instance;

REGISTER_COMPONENT(FXCamera) {}

void FXCamera::Awake() {
    if (!single_instance::Claim(Instance, this)) return;
}
