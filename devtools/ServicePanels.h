// Button panels for trying the game services and the adverts by hand, on our local
// services: sign in and out, report a score and an achievement, show the boards, load the
// rank (`GPTester` on the manager of the running game, `GPTesterNoInstance` on a manager
// named in scene data), and request, show and drop the adverts (`MainosDebug`). A reward
// earned here continues a lost round as a reward in play does.
#pragma once

#include <string>

#include "engine/core/gameobject.h"
#include "engine/render/geometry.h"

class GPManager;

class GPTester : public eng::Component {
public:
    int buttonWidth = 250, buttonHeight = 200;
    // The board of "desert" and the achievement of a finished getaway.
    std::string leaderboardId, achievementId = "achievement_getaway";

    void Awake() override;
    void Update() override;
    void OnGUI() override;

protected:
    virtual GPManager* manager() const;
    virtual void reportAchievement(GPManager& m);
    eng::Rect place(int column, int row) const;
};

class GPTesterNoInstance : public GPTester {
public:
    eng::Handle<GPManager> manageri;

protected:
    GPManager* manager() const override { return manageri.get(); }
    // The latest achievement of the round, not a fixed one.
    void reportAchievement(GPManager& m) override;
};

class MainosDebug : public eng::Component {
public:
    void OnGUI() override;
};
