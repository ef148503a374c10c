#include "presentation/StreetLight.h"

#include "engine/core/random.h"
#include "engine/core/register.h"
#include "engine/data/settings.h"
#include "engine/render/light.h"
#include "game/MySceneLoader.h"
#include "weapons/Breakable.h"

using namespace eng;

REGISTER_COMPONENT(StreetLight) {
    t.field("myRoot", &StreetLight::myRoot);
    t.field("lightPrefab", &StreetLight::lightPrefab);
}

namespace {

void BuildGlow(GameObject* root) {
    GameObject* cone = GameObject::Create("cone");
    cone->transform()->SetParent(root->transform(), false);
    cone->transform()->setLocalEulerAngles({90, 0, 0});   // straight down
    auto* l = cone->AddComponent<Light>();
    l->type = LightType::Spot;
    l->color = {1.0f, 0.82f, 0.55f, 1};
    l->intensity = 2.2f;
    l->range = 16;
    l->spotAngle = 110;
}

const bool kRegistered = [] {
    Templates::Register(streetlight::kGlowTemplate, BuildGlow);
    return true;
}();

}  // namespace

bool StreetLight::IsDarkMap(const std::string& level) {
    return level == "winter" || level == "dtroit" || level == "vegas" || level == "testailu";
}

// Runs once. The thinning and the glow are decided at start; the pole is watched each frame
// after (the lamp is never taken away at creation, so the watch keeps working).
void StreetLight::Start() {
    if (Random::Range(0.0f, 1.0f) > percent) {
        gameObject()->SetActive(false);
        return;
    }
    if (PlayerPrefs::GetInt("CarLights", 0) == 1 && IsDarkMap(MySceneLoader::loadedLevelName()))
        if (GameObject* glow = lightPrefab.get())
            Instantiate(glow, transform()->position(), transform()->rotation(), transform());
}

void StreetLight::Update() {
    Breakable* pole = myRoot.get();
    if (pole && pole->isDestroyed() && gameObject()->activeSelf()) gameObject()->SetActive(false);
}
