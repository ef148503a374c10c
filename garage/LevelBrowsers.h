// Menu browsers of maps: sets of level objects paged through in a selection scene, the
// records of one map, the progress summary beside the reset option, and the reset of the
// "selection made" flag when a garage or shop screen starts.
#pragma once

#include <string>
#include <vector>

#include "engine/core/gameobject.h"
#include "engine/core/templates.h"
#include "engine/render/renderer.h"
#include "engine/render/text_mesh.h"

class SelectLevel : public eng::Component {
public:
    std::vector<eng::TemplateRef> levelGos;
    std::vector<eng::Handle<eng::GameObject>> levelSets;
    int i = 0;
    void ChangeLevel(int suunta);
    void Awake() override;
    void Start() override;
    void Update() override;
};

class StageSelectSettings : public eng::Component {
public:
    void Start() override;
};

class StatsBrowse : public eng::Component {
public:
    eng::Handle<eng::TextMesh> myTitle, myText;
    std::string mapName = "desert";
    eng::Handle<eng::Renderer> titleRend, textRend;
    bool visibility = true;
    bool anyKeyPressed = false;
    void Click(int suunta);
    void Visibility(bool status);
    void Start() override;
    void Update() override;

private:
    void write();
};

class ResetStats : public eng::Component {
public:
    eng::Handle<eng::TextMesh> myText;
    bool dontUpdate = false;
    static std::string formattedThousands(int luku);
    void Start() override { write(); }
    void Update() override {
        if (!dontUpdate) write();
    }

private:
    void write();
};

class ResetShopActivity : public eng::Component {
public:
    void Start() override;
};
