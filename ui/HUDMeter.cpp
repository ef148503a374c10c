/*
 * Clones a template marker into a row at start, one copy per hit point of the maximum read at that
 * moment, and afterwards only switches the copies on and off. A maximum that changes later adds no
 * markers.
 */
#include "ui/HUDMeter.h"

#include "engine/core/register.h"
#include "game/GameManager.h"

using namespace eng;

REGISTER_COMPONENT(HUDMeter) {
    t.field("marker", &HUDMeter::marker);
    t.field("padding", &HUDMeter::padding);
    t.field("onlyChase", &HUDMeter::onlyChase);
    t.field("count", &HUDMeter::count);
}

void HUDMeter::Start() {
    GameManager* gm = GameManager::Instance.get();
    GameObject* original = marker.get();
    if (!gm || !original) return;
    count = gm->getCurrentMaxHP();
    markers.clear();
    const Vector3 right = transform()->right();
    for (int i = 0; i < count; ++i) {
        GameObject* copy = Instantiate(original, transform()->position(), transform()->rotation());
        // The spacing is the copy's own width plus `padding` as a share of it: scale 0.5 and
        // padding 0.4 give a step of 0.7, so marker 2 stands 1.4 along the right axis.
        const float step = copy->transform()->localScale().x * (padding + 1);
        copy->transform()->setPosition(transform()->position() + right * (static_cast<float>(i) * step));
        copy->setName(str("marker_", i));
        copy->transform()->SetParent(transform(), true);
        copy->SetActive(true);
        markers.emplace_back(copy);
    }
}

void HUDMeter::Update() {
    GameManager* gm = GameManager::Instance.get();
    if (!gm || !gm->playerHurt || (onlyChase && !gm->cops)) return;
    for (size_t i = 0; i < markers.size(); ++i)
        if (GameObject* m = markers[i].get()) m->SetActive(static_cast<int>(i) < gm->currentHitpoints);
}
