// The continue offer on the game-over panel: watching the rewarded video buys one continue
// per round.
#pragma once

#include "engine/core/gameobject.h"
#include "engine/physics/collider.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_mesh.h"

class ButtonRewardedVideo : public eng::Component {
public:
    bool clicked = false;
    eng::Handle<eng::TextMesh> myText;
    eng::Handle<eng::Collider> myColl;
    eng::Handle<eng::SpriteRenderer> myRend;

    void Click();

    void Start() override { clicked = false; }
    void Update() override;

private:
    void offer(const char* caption, bool clickable);
};
