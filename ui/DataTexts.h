// Texts that each show one value: a stored setting, a volume step, the bank, the car's
// figures, a translated label, the chosen map's name, the active card, the journey log, the
// round's practice-mode and chase-view notes and the second player's device and weapon.
// None of them changes anything but its own text.
#pragma once

#include <string>

#include "engine/core/gameobject.h"
#include "engine/render/text_mesh.h"

class PlayerPrefTextString : public eng::Component {
public:
    enum class PrefType : int { integer = 0, floatingPoint = 1, textString = 2 };
    PrefType myPrefType = PrefType::integer;
    std::string playerPref = "Experience";
    std::string prefix, suffix;
    bool doUpdate = false;
    eng::Handle<eng::TextMesh> myText;

    static std::string formattedThousands(int luku);
    // prefix + the stored value + suffix.
    std::string Compose() const;

    void Start() override;
    void Update() override;
};

class DynamicText : public eng::Component {
public:
    enum class Property : int { music = 0, sfx = 1, money = 2, carSpecs = 3, ambient = 4 };
    Property myProperty = Property::music;
    std::string prefix = "MUSIC: ";
    std::string suffix = "%";
    eng::Handle<eng::TextMesh> myTextMesh;

    std::string Compose() const;
    void Update() override;
};

class TextTranslation : public eng::Component {
public:
    std::string languageKey = "lang_settings";
    std::string prefix, suffix;
    eng::Handle<eng::TextMesh> myText;
    std::string myTranslation;

    void Start() override;
};

class TextLevelname : public eng::Component {
public:
    eng::Handle<eng::TextMesh> myText;   // the object's own when not set
    bool uppercase = false;
    bool titlecase = false;
    std::string teksti;

    void Start() override;
    void Update() override;
};

class TextPerkDescription : public eng::Component {
public:
    eng::Handle<eng::TextMesh> myText;
    void Update() override;
};

class TextJourneyData : public eng::Component {
public:
    eng::Handle<eng::TextMesh> myText;
    void Start() override;
};

class TextFreeride : public eng::Component {
public:
    eng::Handle<eng::TextMesh> myText;
    bool includeOtherInfo = false;

    static std::string Compose(bool practice, bool chaseView, bool includeOtherInfo);
    void Start() override;
};

class MultiplayerInfo : public eng::Component {
public:
    eng::Handle<eng::TextMesh> myText;
    void Start() override;
};

// Carries a text for a level's task list; it has no behaviour.
class TextLevelTasks : public eng::Component {
public:
    eng::Handle<eng::TextMesh> myText;
    std::string teksti;
};
