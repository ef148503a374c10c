/*
 * Fills the small panel texts by polling the round and the gamepad manager, so no one has to
 * notify them of a change. What they write goes through one shared helper. The confirm button is
 * the one part that acts on the round, by asking it for the results.
 */
#include "ui/ResultTexts.h"

#include "engine/core/register.h"
#include "engine/core/time.h"
#include "engine/physics/collider.h"
#include "engine/render/text_mesh.h"
#include "game/GameManager.h"
#include "input/GamepadManager.h"

using namespace eng;

REGISTER_COMPONENT(BustedTextCtrlDependant) {
    t.field("myText", &BustedTextCtrlDependant::myText);
    t.field("prefix", &BustedTextCtrlDependant::prefix);
}
REGISTER_COMPONENT(ButtonBusted) {
    t.field("clicked", &ButtonBusted::clicked);
    t.field("myColl", &ButtonBusted::myColl);
    t.op("Click", &ButtonBusted::Click);
}
REGISTER_COMPONENT(TextXPThisRound) { t.field("myText", &TextXPThisRound::myText); }
REGISTER_COMPONENT(WinResultTitle) { t.field("myText", &WinResultTitle::myText); }
REGISTER_COMPONENT(HeistGoalText) {
    t.field("myText", &HeistGoalText::myText);
    t.field("flickerRate", &HeistGoalText::flickerRate);
    t.field("m_Colors", &HeistGoalText::m_Colors);
}
REGISTER_COMPONENT(LBGuide) {
    t.field("myText", &LBGuide::myText);
    t.field("prefix", &LBGuide::prefix);
    t.field("suffix", &LBGuide::suffix);
}
REGISTER_COMPONENT(BankGuide) {
    t.field("myText", &BankGuide::myText);
    t.field("origText", &BankGuide::origText);
}

namespace {
void setText(const Handle<TextMesh>& mesh, const std::string& text) {
    // An equal text is not assigned again, which lets the Update methods call this every frame
    // without touching the mesh.
    if (TextMesh* m = mesh.get(); m && m->text != text) m->text = text;
}
}  // namespace

void BustedTextCtrlDependant::Start() {
    // Asked once, so a later change of device does not alter this text; LBGuide asks again each
    // frame.
    if (GamepadManager* pad = GamepadManager::Instance.get())
        setText(myText, prefix + pad->CtrlDependentContinueButtonName());
}

void ButtonBusted::Update() {
    const GameManager* gm = GameManager::Instance.get();
    const GamepadManager* pad = GamepadManager::Instance.get();
    if (gm && gm->gameOver && !clicked && pad && pad->Confirm()) Click();
}

void ButtonBusted::Click() {
    // A disabled collider blocks the key as well as the click, while a missing one blocks neither.
    if ((myColl && !myColl->enabled()) || clicked) return;
    // Set before the call, so that the results are requested only once even if Confirm is still
    // reported in later frames.
    clicked = true;
    if (GameManager* gm = GameManager::Instance.get()) gm->ViewResults();
}

void TextXPThisRound::Start() { setText(myText, ""); }

void TextXPThisRound::Update() {
    const GameManager* gm = GameManager::Instance.get();
    if (!gm || !gm->gameOver) return;
    // With no experience gained the text stays empty, as Start left it; 250 points give
    // "EXPERIENCE: +250XP".
    if (const int xp = gm->getThisRoundExperience(); xp > 0) setText(myText, str("EXPERIENCE: +", xp, "XP"));
}

void WinResultTitle::Start() {
    if (!myText) myText = GetComponent<TextMesh>();
    setText(myText, "");
}

void WinResultTitle::Update() {
    const GameManager* gm = GameManager::Instance.get();
    if (!gm || !gm->gameOver) return;
    // In other phases the title keeps what it had, which is the empty text until a result phase is
    // reached.
    if (gm->currentPhase == GameManager::GamePhase::WinResult) setText(myText, "ESCAPED!");
    else if (gm->currentPhase == GameManager::GamePhase::LoseResult) setText(myText, "BUSTED!");
}

void HeistGoalText::Start() { setText(myText, ""); }

void HeistGoalText::Update() {
    const GameManager* gm = GameManager::Instance.get();
    if (!gm) return;
    if (Time::time() > nextFlicker) {
        // The index moves before it is used: with the default list the first change shows entry 1,
        // then 2, and 3 wraps to 0.
        ++i;
        if (i < 0 || i >= static_cast<int>(m_Colors.size())) i = 0;
        // With an empty list the index is 0 and this test fails, so the last colour stays; an
        // empty entry is passed over in the same way.
        if (i < static_cast<int>(m_Colors.size()) && !m_Colors[static_cast<size_t>(i)].empty())
            cacheCol = m_Colors[static_cast<size_t>(i)];
        nextFlicker = Time::time() + flickerRate;
    }
    // Built every frame and not only when the colour changes, so that the robbery text is up to
    // date between two flickers.
    setText(myText, str("<color=", cacheCol, ">", gm->strUnfinishedRobberies(), "</color>"));
}

void LBGuide::Update() {
    if (const GamepadManager* pad = GamepadManager::Instance.get())
        setText(myText, prefix + pad->CtrlDependentButtonName(2) + suffix);
}

void BankGuide::Start() {
    // Only remembers the text the mesh came with; the mesh itself is left as it is.
    if (myText) origText = myText->text;
}
