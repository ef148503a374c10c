// Photo mode: a free camera copied from the main camera while the game is paused or lost.
#include "engine/core/layers.h"
#include "engine/core/typeinfo.h"
#include "engine/data/settings.h"
#include "engine/render/camera.h"
#include "game/GameManager.h"
#include "game/MyDebug.h"

using namespace eng;

namespace {
constexpr float kPhotoFarClip = 1999;
constexpr float kPhotoDepth = 8;
}  // namespace

void GameManager::EnterPhotoMode() {
    // The pause itself, not the pause status: that stays true for a moment after a resume,
    // and photo mode started then would run over the game and pause it on the way out.
    if (!isPaused && currentPhase != GamePhase::Lose) return;
    photoModeOn = !photoModeOn;
    if (!photoModeOn) {
        ExitPhotoMode();
        return;
    }
    GameObject* main = GameObject::Find("Main Camera");
    if (!main) {
        // Without a camera to copy there is no photo mode; the pause menu stays as it was.
        Debug::LogWarning("Photo mode needs an object named \"Main Camera\"");
        photoModeOn = false;
        return;
    }
    mainCam = main;
    GameObject* copy = InstantiateInactive(main, main->transform()->position(), main->transform()->rotation());
    if (copy->transform()->childCount() > 0) Destroy(copy->transform()->GetChild(0)->gameObject());
    if (GameObject* hud = photoModeHUDPrefab.get()) photoModeHUD = Instantiate(hud);
    copy->setName("PhotoModeCamera");
    copy->setTag(Name("Untagged"));
    if (Camera* cam = copy->GetComponent<Camera>()) {
        cam->farClipPlane = kPhotoFarClip;
        cam->depth = kPhotoDepth;
        const int ui = LayerMask::NameToLayer("InGameUI");
        if (ui >= 0) cam->cullingMask &= ~LayerMask::Bit(ui);
    }
    // The free camera's controller belongs to the presentation code; added when it exists.
    if (const TypeInfo* ctrl = TypeInfo::Find("PhotoModeCtrl")) copy->AddComponent(*ctrl);
    else MyDebug::Log("no photo camera controller");
    photoCam = copy;
    copy->SetActive(true);
}

void GameManager::ExitPhotoMode() {
    photoModeOn = false;
    if (GameObject* hud = photoModeHUD.get()) Destroy(hud);
    photoModeHUD.reset();
    if (GameObject* cam = photoCam.get()) Destroy(cam);
    photoCam.reset();
    if (PlayerPrefs::HasKey("PhotoModePause")) PlayerPrefs::DeleteKey("PhotoModePause");
    Pause();
}
