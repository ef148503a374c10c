/*
 * Follows GameManager's cameraSetting by polling: Start places the node, and Update calls apply
 * only when the setting differs from chosen.
 */
#include "presentation/ChaseCamSetting.h"

#include "engine/core/register.h"
#include "game/GameManager.h"

void ChaseCamSetting::apply(int setting) {
    // Returning before chosen is written means Update keeps trying until the setting is a valid
    // index.
    if (setting < 0 || setting >= static_cast<int>(position.size())) return;
    chosen = setting;
    transform()->setLocalPosition(position[static_cast<size_t>(setting)]);
}

void ChaseCamSetting::Start() {
    GameManager* gm = GameManager::Instance.get();
    if (!gm) return;
    chosen = gm->cameraSetting;
    apply(chosen);
}

void ChaseCamSetting::Update() {
    GameManager* gm = GameManager::Instance.get();
    if (gm && gm->cameraSetting != chosen) apply(gm->cameraSetting);
}

REGISTER_COMPONENT(ChaseCamSetting) {
    t.field("position", &ChaseCamSetting::position);
    t.field("chosen", &ChaseCamSetting::chosen);
}
