/*
 * Moves the camera in `myCam` onto one of the viewpoints in `kuvakulmat`, copying both position
 * and rotation. The timed random cut and the step to the next viewpoint both end in show, which
 * checks the index and keeps `kamera` at the last view shown.
 */
#include "presentation/TitleCameras.h"

#include "engine/core/random.h"
#include "engine/core/register.h"

REGISTER_COMPONENT(TitleCameras) {
    t.field("myCam", &TitleCameras::myCam);
    t.field("kuvakulmat", &TitleCameras::kuvakulmat);
    t.op("RandomKamera", &TitleCameras::RandomKamera);
    t.op("SeuraavaKamera", &TitleCameras::SeuraavaKamera);
}

void TitleCameras::Start() {
    if (!kuvakulmat.empty()) InvokeRepeating("RandomKamera", 0, kCutSeconds);
}

void TitleCameras::RandomKamera() { show(eng::Random::Range(0, static_cast<int>(kuvakulmat.size()))); }

void TitleCameras::SeuraavaKamera() {
    const int n = static_cast<int>(kuvakulmat.size());
    // Wraps at the end: with 4 viewpoints, 3 leads back to 0.
    if (n > 0) show((kamera + 1) % n);
}

void TitleCameras::show(int index) {
    eng::Camera* cam = myCam.get();
    eng::GameObject* view = index >= 0 && index < static_cast<int>(kuvakulmat.size()) ? kuvakulmat[index].get() : nullptr;
    if (!cam || !view) return;
    kamera = index;
    cam->transform()->SetPositionAndRotation(view->transform()->position(), view->transform()->rotation());
}
