// The language choice: browsing steps through the seven languages of the text table;
// clicking stores the choice and goes on. Once a language has been chosen the scene passes
// on by itself.
#pragma once

#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/gameobject.h"
#include "engine/render/renderer.h"
#include "engine/render/text_mesh.h"

class LanguageButton : public eng::Component {
public:
    enum class Kieli : int { english = 0, francais = 1, spain = 2, german = 3, italy = 4, portuguese = 5, finnish = 6 };
    static constexpr int kLanguageCount = 7;

    int languageCount = kLanguageCount;
    Kieli kielivalinta = Kieli::english;
    bool useGamepad = false;
    std::string goTo = "title";
    // The chosen language's picture: `myMat` holds one material per language, in the order
    // above. The name under it is shown too.
    eng::Handle<eng::Renderer> myRend;
    std::vector<eng::MaterialPtr> myMat;
    eng::Handle<eng::TextMesh> myText;
    eng::Handle<eng::AudioSource> myAudio;   // played on each step

    void Click(int ignored);
    void Browse(int dir);

    void Awake() override;
    void Update() override;

private:
    void show();
};

class BrowseLanguage : public eng::Component {
public:
    eng::Handle<LanguageButton> slaveButton;
    bool negative = false;

    void Click();
    void Update() override;
};
