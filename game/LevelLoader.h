// The loading screen: loads the stored level in the background, holds it at its ready
// point, then lets it in after 2 s of real time or at once on a press.
#pragma once

#include <memory>
#include <string>

#include "engine/core/gameobject.h"
#include "engine/core/mathf.h"
#include "engine/core/scene.h"
#include "engine/render/text_mesh.h"

class ButtonScriptCS;

class LevelLoader : public eng::Component {
public:
    std::string nextLevel;
    std::string lName;
    std::string currentHighscoreId, currentFastestlapId;
    bool manualSelection = false;
    std::string manualLevel = "desert";
    float progress = 0;
    std::string prosentti;
    bool loadingDone = false;
    float readyAt = eng::Mathf::Infinity;
    eng::Handle<eng::TextMesh> loadingText, guideText, levelname, carname;
    eng::Handle<eng::GameObject> progressbar, progressbarBG;
    // The screen's skip button (the slide show's): once pressed, the level comes in as soon
    // as it is loaded.
    eng::Handle<ButtonScriptCS> skipButton;

    // The load in progress, for the screen and for tests.
    std::shared_ptr<eng::AsyncOperation> operation;

    void Awake() override;
    void Start() override;
    void Update() override;

    // Space, mouse button 0, a touch that begins, or "Submit", this frame.
    static bool skipPressed();
    // The skip button has been pressed since the screen opened.
    bool skipButtonPressed() const;

private:
    eng::Routine LoadAsync();
    void showLoadingParts(bool on);
    void setBarDepth(float depth);
};
