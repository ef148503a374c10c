// Service components that scenes may carry but that change nothing in the game.
#pragma once

#include "engine/core/gameobject.h"
#include "engine/render/text_mesh.h"

// Notes that the player's car has entered its trigger; nothing reads the note.
class TriggerAchievement : public eng::Component {
public:
    bool triggered = false;
    void OnTriggerEnter(eng::Collider* other) override;
};

class AchievementsLister : public eng::Component {
public:
    eng::Handle<eng::TextMesh> teksti;
};

class GameCenterManager : public eng::Component {};
