/*
 * Scales a bar along x to show one fraction of the round's state. Update picks one routine by
 * `progressBarType`, and each routine works through size, colour and caption, the last two of
 * which write only on a change. Start must run before a bar is drawn: it sets `me`, which size
 * uses unchecked, and reads the material's original colour before any recolouring.
 */
#include "ui/Healthbar.h"

#include "engine/core/register.h"
#include "engine/core/time.h"
#include "engine/render/text_mesh.h"
#include "game/GameManager.h"
#include "garage/UpgradeManager.h"

using namespace eng;

REGISTER_COMPONENT(Healthbar) {
    t.field("progressBarType", &Healthbar::progressBarType);
    t.field("myText", &Healthbar::myText);
    t.field("rendi", &Healthbar::rendi);
    t.field("healthCritical", &Healthbar::healthCritical);
    t.field("armorColor", &Healthbar::armorColor);
    t.field("critical", &Healthbar::critical);
    t.field("chaseOnly", &Healthbar::chaseOnly);
    t.field("flickerRate", &Healthbar::flickerRate);
}

void Healthbar::Start() {
    me = transform();
    transform()->setLocalScale({1, 1, 1});
    if (Renderer* r = rendi.get())
        if (MaterialPtr m = r->sharedMaterial()) origColor = m->color();
    if (progressBarType == ProgressBar::turbo) transform()->setLocalScale({0.01f, 1, 1});
}

void Healthbar::Update() {
    GameManager* gm = GameManager::Instance.get();
    // The routines below rely on this test and do not check the manager or `me` again.
    if (!gm || !me || (chaseOnly && !gm->cops)) return;
    switch (progressBarType) {
        case ProgressBar::hp: HealthBar(); break;
        case ProgressBar::turbo: TurboBar(); break;
        case ProgressBar::mod: ModBar(); break;
        case ProgressBar::xp: XpBar(); break;
        case ProgressBar::xpAnim: XpAnim(); break;
    }
}

void Healthbar::size(float x, float y) { me->setLocalScale({x, y, 1}); }

void Healthbar::colour(Color c) {
    Renderer* r = rendi.get();
    if (!r) return;
    MaterialPtr m = r->sharedMaterial();
    // The bar's own copy of its material, made once; a colour that did not change costs nothing.
    if (m && m->color() != c) r->material()->setColor(c);
}

void Healthbar::caption(const std::string& text) {
    if (myText && myText->text != text) myText->text = text;
}

void Healthbar::HealthBar() {
    GameManager& gm = *GameManager::Instance.get();
    size(gm.getHealthPercent(), 1);
    caption(gm.strHealth());
    const UpgradeManager* garage = UpgradeManager::Instance.get();
    const int extra = garage ? garage->getExtraHP() : 0;
    // The order decides the colour: critical wins over armour. With a maximum of 5, of which 2 are
    // extra, 4 and 5 show the armour colour, 2 and 3 the original, and 1 or less blinks.
    critical = gm.currentHitpoints <= 1;
    if (critical) colour(blinkingHealthCol());
    else if (gm.currentHitpoints > gm.getCurrentMaxHP() - extra) colour(armorColor);
    else colour(origColor);
}

void Healthbar::TurboBar() {
    GameManager& gm = *GameManager::Instance.get();
    const float f = gm.getTurboPercent();
    size(f, 1);
    Renderer* r = rendi.get();
    // While turbo is in use the bar is hidden and its caption blanked. The caption then stays
    // blank through the recharge, until the fraction reaches 0.98 and TURBO appears.
    if (gm.getTurbo()) {
        caption("");
        if (r) r->setEnabled(false);
        return;
    }
    if (r) r->setEnabled(true);
    if (f < 0.98f) {
        colour(armorColor);
    } else {
        colour(origColor);
        caption("TURBO");
    }
}

void Healthbar::ModBar() {
    const UpgradeManager* garage = UpgradeManager::Instance.get();
    Renderer* r = rendi.get();
    if (!garage || garage->currentPerk <= 0) {
        if (r) r->setEnabled(false);
        return;
    }
    const float f = garage->getCurrentModPercent();
    // A full charge hides the bar and shrinks it to 0.01, the same sliver used below in place of a
    // zero width.
    if (f >= 1) {
        if (r) r->setEnabled(false);
        size(0.01f, 1);
        return;
    }
    if (r) r->setEnabled(true);
    size(f > 0 ? f : 0.01f, 1);
}

void Healthbar::XpBar() {
    GameManager& gm = *GameManager::Instance.get();
    // A full experience bar is 3 wide, so a fraction of 0.5 gives 1.5.
    size(3 * gm.getRelativeXpPercent(), 2);
    if (myText) caption(gm.strXp());
}

void Healthbar::XpAnim() {
    GameManager& gm = *GameManager::Instance.get();
    // The animation's progress scales the final width: 0.6 experience at half progress gives 3 *
    // 0.6 * 0.5 = 0.9.
    size(3 * gm.getXpPercent() * gm.getXpAnimPercent(), 2);
}

Color Healthbar::blinkingHealthCol() {
    // Each colour holds for `flickerRate` seconds, so at 0.35 a full cycle takes about 0.7. The
    // switch starts false, which makes black the first colour picked.
    if (Time::time() > nextFlicker) {
        cacheCol = colorSwitch ? healthCritical : Color{0, 0, 0, 1};
        colorSwitch = !colorSwitch;
        nextFlicker = Time::time() + flickerRate;
    }
    return cacheCol;
}
