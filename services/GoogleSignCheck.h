// Shows a menu's sign-in button while nobody is signed in to the game services, and its
// sign-out button while someone is.
#pragma once

#include "engine/core/gameobject.h"

class GoogleSignCheck : public eng::Component {
public:
    eng::Handle<eng::GameObject> signIn, signOut;

    void Check();

    void Awake() override;
    void Start() override;
};
