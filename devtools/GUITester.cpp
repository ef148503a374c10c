/*
 * Start builds the row of hit-point markers once from the game manager's current maximum, and
 * Update then rewrites the texts and rescales the three bars each frame. Update leaves the row
 * alone: markers go on and off only when UpdateHP is called, which is also registered under its
 * name. Without a game manager all three methods return early and the last shown values stay.
 */
#include "devtools/GUITester.h"

#include <sstream>

#include "engine/core/register.h"
#include "engine/core/templates.h"
#include "game/GameManager.h"

REGISTER_COMPONENT(GUITester) {
    t.field("hpMarker", &GUITester::hpMarker);
    t.field("hpMarkerBG", &GUITester::hpMarkerBG);
    t.field("hpRoot", &GUITester::hpRoot);
    t.field("speed", &GUITester::speed);
    t.field("hp", &GUITester::hp);
    t.field("time", &GUITester::time);
    t.field("moneyCurrent", &GUITester::moneyCurrent);
    t.field("moneyStash", &GUITester::moneyStash);
    t.field("moneyMultiplier", &GUITester::moneyMultiplier);
    t.field("bagCount", &GUITester::bagCount);
    t.field("targetPlace", &GUITester::targetPlace);
    t.field("healthBar", &GUITester::healthBar);
    t.field("catchBar", &GUITester::catchBar);
    t.field("boostBar", &GUITester::boostBar);
    t.field("progressbarSize", &GUITester::progressbarSize);
    t.field("localMoneyMultiplier", &GUITester::localMoneyMultiplier);
    t.field("maxHP", &GUITester::maxHP);
    t.op("UpdateHP", &GUITester::UpdateHP);
}

namespace {
void set(eng::Handle<eng::TextMesh>& t, const std::string& s) {
    if (eng::TextMesh* m = t.get()) m->text = s;
}
// Only the z axis carries the value; x and y are put back to 1, so a bar's thickness has to come
// from its parent or its mesh.
void bar(eng::Handle<eng::Transform>& b, float length) {
    if (eng::Transform* t = b.get()) t->setLocalScale({1, 1, length});
}
}  // namespace

void GUITester::Start() {
    GameManager* gm = GameManager::Instance.get();
    if (!gm) return;
    maxHP = gm->getCurrentMaxHP();
    eng::Transform* root = hpRoot.get();
    if (root && hpMarker)
        for (int k = 0; k < maxHP; ++k) {
            eng::GameObject* m = eng::Instantiate(hpMarker.get());
            // Spacing follows the marker's own x scale. At a scale of 0.5 the step is 0.6, so the
            // third marker (k = 2) stands 1.2 units from the root along its right.
            float step = 1.2f * m->transform()->localScale().x;
            m->transform()->setPosition(root->position() + root->right() * (static_cast<float>(k) * step));
            m->transform()->SetParent(root, true);
            m->SetActive(true);
            hpMarkers2.emplace_back(m);
            if (hpMarkerBG) {
                eng::GameObject* bg = eng::Instantiate(hpMarkerBG.get());
                // The background sits one unit further along the marker's forward axis. It is not
                // added to hpMarkers2, so UpdateHP leaves it showing and a lost hit point appears
                // as an empty slot.
                bg->transform()->setPosition(m->transform()->position() + m->transform()->forward());
                bg->transform()->SetParent(root, true);
                bg->SetActive(true);
            }
        }
    lastHP = gm->currentHitpoints;
}

void GUITester::Update() {
    GameManager* gm = GameManager::Instance.get();
    if (!gm) return;
    // The field remembers the highest multiplier seen, so the text shakes on a new high only. It
    // starts at 0 by default, which makes the first positive multiplier shake too.
    if (localMoneyMultiplier < gm->getMultiplier()) {
        if (eng::TextMesh* m = moneyMultiplier.get()) m->gameObject()->SendMessage("ShakeMe");
        localMoneyMultiplier = gm->getMultiplier();
    }
    std::ostringstream kmh;
    kmh << gm->playerMagnitude << " KM/H";
    set(speed, kmh.str());
    set(time, gm->cops ? gm->formattedTime() : "");
    set(hp, "HP: " + std::to_string(gm->currentHitpoints));
    set(moneyCurrent, gm->strMoney());
    set(moneyStash, "In Stash: " + std::to_string(gm->stashMoney));
    set(moneyMultiplier, gm->strMultiplier());
    set(bagCount, "Loot: " + std::to_string(gm->moneyBagsCollected) + "/" + std::to_string(gm->moneyBagLocations));
    set(targetPlace, gm->getTargetPlaceName());
    int max = gm->getCurrentMaxHP();
    // The casts avoid integer division, and the test on max avoids dividing by zero. With 3 of 4
    // hit points and the default size of 6 the length is 6 * 0.75 + 0.05 = 4.55.
    bar(healthBar, barLength(max > 0 ? static_cast<float>(gm->currentHitpoints) / static_cast<float>(max) : 0.0f));
    bar(catchBar, barLength(gm->getPoliceArrestPercent()));
    bar(boostBar, barLength(gm->getBoostPercent()));
}

void GUITester::UpdateHP() {
    GameManager* gm = GameManager::Instance.get();
    if (!gm) return;
    // Everything goes off first, then the leading markers come on: with 5 markers and 3 hit
    // points, 0 to 2 are lit. The row keeps the length Start gave it, so hit points beyond it are
    // not shown.
    for (auto& m : hpMarkers2)
        if (m) m->SetActive(false);
    for (int k = 0; k < gm->currentHitpoints && k < static_cast<int>(hpMarkers2.size()); ++k)
        if (hpMarkers2[static_cast<size_t>(k)]) hpMarkers2[static_cast<size_t>(k)]->SetActive(true);
}
