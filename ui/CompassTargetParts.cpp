/*
 * Picks the compass arrow's look and moves the chase view's guide from the state of the round.
 * CompassLookIndex reduces that state to one index, and the colour and material components both
 * apply it in Update, so an arrow carrying either follows the same rule. The guide components poll
 * GameManager every frame and change only their own transform or text. Without a GameManager, each
 * Update here returns early.
 */
#include "ui/CompassTargetParts.h"

#include <algorithm>

#include "engine/core/mathf.h"
#include "engine/core/register.h"
#include "engine/core/time.h"
#include "engine/render/codecs.h"
#include "engine/render/renderer.h"
#include "engine/render/text_mesh.h"
#include "game/GameManager.h"

using namespace eng;

REGISTER_COMPONENT(CompassArrowColor) {
    t.field("rendi", &CompassArrowColor::rendi).field("myCols", &CompassArrowColor::myCols);
    t.field("myMat", &CompassArrowColor::myMat);
}
REGISTER_COMPONENT(CompassArrowMat) {
    t.field("rendi", &CompassArrowMat::rendi).field("myMats", &CompassArrowMat::myMats);
    t.field("myMat", &CompassArrowMat::myMat);
}
REGISTER_COMPONENT(UIGuideArrow) {
    t.field("range", &UIGuideArrow::range).field("angleTreshold", &UIGuideArrow::angleTreshold);
    t.field("maxScale", &UIGuideArrow::maxScale).field("minScale", &UIGuideArrow::minScale);
    t.field("maxDist", &UIGuideArrow::maxDist);
}
REGISTER_COMPONENT(UIGuideDist) { t.field("myText", &UIGuideDist::myText); }
REGISTER_COMPONENT(CompassHome) {}
REGISTER_COMPONENT(CompassTexture) {
    t.field("rend", &CompassTexture::rend).field("textures", &CompassTexture::textures);
}

namespace {
GameManager* round() { return GameManager::Instance.get(); }
constexpr float kGuideHeight = 2.15f;
constexpr float kGuideSlide = 9;
constexpr float kGuideGrow = 2;
constexpr float kAngleScale = 50;
}  // namespace

// Direction 2 means the exit look at once, while direction 1 still depends on the round, and
// collected bags win over a crew on board. With direction 1 and the car populated the result is 1,
// and it turns to 2 once AllBagsCollected is true. Other directions give -1, which callers must
// test before indexing.
int CompassLookIndex(const GameManager& gm) {
    if (gm.currentCompassDir == 2) return 2;
    if (gm.currentCompassDir != 1) return -1;
    if (gm.AllBagsCollected()) return 2;
    return gm.playerCarPopulated ? 1 : 0;
}

void CompassArrowColor::Start() {
    if (!rendi) rendi = GetComponent<Renderer>();
    if (Renderer* r = rendi.get()) myMat = r->material();
}

void CompassArrowColor::Update() {
    GameManager* gm = round();
    // The index can reach 2, so a list with fewer than three entries is left alone.
    if (!gm || myCols.size() <= 2 || !myMat) return;
    const int i = CompassLookIndex(*gm);
    if (i >= 0) myMat->setColor(myCols[static_cast<size_t>(i)]);
}

void CompassArrowMat::Start() {
    if (!rendi) rendi = GetComponent<Renderer>();
}

void CompassArrowMat::Update() {
    GameManager* gm = round();
    Renderer* r = rendi.get();
    if (!gm || !r || myMats.size() <= 2) return;
    const int i = CompassLookIndex(*gm);
    if (i >= 0) r->setSharedMaterial(myMats[static_cast<size_t>(i)]);
    // The arrow is hidden while the timer works, though its material is still kept up to date.
    r->setEnabled(!gm->timerWorking);
}

void UIGuideArrow::Start() {
    // The view mode is read only here, so switching to the chase view later does not bring the
    // guide back.
    GameManager* gm = round();
    if (!gm || !gm->getThirdPersonMode()) Destroy(this);
}

void UIGuideArrow::Update() {
    GameManager* gm = round();
    if (!gm) return;
    // The angle becomes a sideways step held between -2 and 2, with small values snapped to the
    // centre. At the default threshold, 5 degrees gives 0.1 and becomes 0, while 95 gives 1.9 and
    // becomes 2, a target x of -8 with range 4.
    float a = gm->getUICompassAngle() / kAngleScale;
    if (a > -angleTreshold && a < angleTreshold) a = 0;
    else if (a > 2 - angleTreshold) a = 2;
    else if (a < angleTreshold - 2) a = -2;
    const float dt = Time::deltaTime();
    Transform* t = transform();
    t->setLocalPosition(Vector3::Lerp(t->localPosition(), {-a * range, kGuideHeight, 0}, Mathf::Clamp01(dt * kGuideSlide)));
    // At least 1, so the clamp below keeps its bounds in order and the division never meets zero.
    const float far = static_cast<float>(std::max(maxDist, 1));
    // Nearer targets give a larger arrow: at distance 50 of 250 the scale is 1.4 - 0.2 = 1.2, and
    // from 250 on the 0.4 is raised to minScale, 0.6.
    const float s = std::max(minScale, maxScale - std::clamp(gm->curDist, 1.0f, far) / far);
    t->setLocalScale(Vector3::Lerp(t->localScale(), {s, s, s}, Mathf::Clamp01(dt * kGuideGrow)));
}

void UIGuideDist::Awake() {
    if (!myText) myText = GetComponent<TextMesh>();
    if (TextMesh* text = myText.get()) text->text = "";
    if (!round()) Destroy(this);
}

void UIGuideDist::Update() {
    GameManager* gm = round();
    TextMesh* text = myText.get();
    if (gm && text) text->text = gm->getTargetPlaceNameClean() + "\n" + gm->getCurrentDistText();
}
