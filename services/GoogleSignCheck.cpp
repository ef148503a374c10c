/*
 * Polls the sign-in state on a repeating timer and shows whichever of the two buttons applies.
 * Buttons that are not set are skipped.
 */
#include "services/GoogleSignCheck.h"

#include "engine/core/register.h"
#include "services/GPManager.h"

REGISTER_COMPONENT(GoogleSignCheck) {
    t.field("signIn", &GoogleSignCheck::signIn);
    t.field("signOut", &GoogleSignCheck::signOut);
    t.op("Check", &GoogleSignCheck::Check);
}

namespace {
void show(const eng::Handle<eng::GameObject>& button, bool on) {
    if (eng::GameObject* b = button.get()) b->SetActive(on);
}
}  // namespace

// Both stay hidden until the first Check, half a second in, so the wrong one does not flash up.
void GoogleSignCheck::Awake() {
    show(signIn, false);
    show(signOut, false);
}

// Real time, so a paused menu still follows the sign-in.
void GoogleSignCheck::Start() { InvokeRepeatingRealtime("Check", 0.5f, 0.4f); }

void GoogleSignCheck::Check() {
    GPManager* gp = GPManager::Instance.get();
    // Without a manager the buttons keep their last state.
    if (!gp) return;
    const bool signedIn = gp->IsUserAuthenticated();
    show(signOut, signedIn);
    show(signIn, !signedIn);
}
