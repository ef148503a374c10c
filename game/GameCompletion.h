// The two markers of a completed game ("vegas" fully robbed, stored as "IsGameCompleted").
#pragma once

#include "engine/core/gameobject.h"

namespace eng {
class TextMesh;
}

// Keeps its object for players who completed the game: for the others it moves the object
// to `moveTarget` and, with `disable`, switches it off.
class IsGameCompleted : public eng::Component {
public:
    bool disable = true;
    bool move = false;
    eng::Vector3 moveTarget{};

    void Awake() override;
};

// "*NEW*" for a player who saw this screen before completing the game, once it is completed.
class GameCompletedNotifier : public eng::Component {
public:
    eng::Handle<eng::TextMesh> myText;

    void Awake() override;
};
