// The crib level on the menus: its text, a "*NEW*" notice for a level reached since the crib
// was last visited, and decorations shown from a crib level on. Each reads the settings store
// once, when it is made or starts.
#pragma once

#include "engine/core/gameobject.h"
#include "engine/render/renderer.h"
#include "engine/render/text_mesh.h"

class TextTrophyLevel : public eng::Component {
public:
    eng::Handle<eng::TextMesh> myText;
    int debugXP = 0;
    void Start() override;
};

class ProgressNotifier : public eng::Component {
public:
    eng::Handle<eng::TextMesh> myText;
    bool setVisited = false;
    int currentCribLevel = 0, lastCribLevel = 0;
    void Awake() override;
};

// Shared by the two decoration kinds: shown from `minimumLevel` on and, with
// `hideAfterMaximum`, hidden again from `maximumLevel`.
struct CribBounds {
    int minimumLevel = 1;
    int maximumLevel = 9999;
    bool hideAfterMaximum = false;
    bool shown(int xp) const;
};

class TrophyActivity : public eng::Component {
public:
    int minimumLevel = 1, maximumLevel = 9999;
    bool hideAfterMaximum = false;
    int maximumExp = 999999, minimumExp = 100, xp = 10;
    void Awake() override;
    void Start() override;
};

class TrophyVisibility : public eng::Component {
public:
    int minimumLevel = 1, maximumLevel = 9999;
    bool hideAfterMaximum = false;
    int maximumExp = 999999, minimumExp = 100, xp = 10;
    eng::Handle<eng::Renderer> rendi;
    void Awake() override;
    void Start() override;
};
