// The tutorial level's controller: a title and an instruction for each of its ten phases,
// each shown during a short slow-motion pause with a continue button. The instruction is
// the one for the input device in use and names the player's current bindings.
#pragma once

#include <string>
#include <vector>

#include "engine/core/gameobject.h"
#include "engine/render/text_mesh.h"

class Tutoriaali : public eng::Component {
public:
    enum class Device { Other, PlayStation, Xbox, Keyboard };
    static constexpr int kPhases = 10;

    static eng::Handle<Tutoriaali> Instance;

    eng::Handle<eng::GameObject> nappi;       // the continue button
    eng::Handle<eng::TextMesh> napinTeksti;  // its caption, optional
    eng::Handle<eng::Renderer> bg;            // the plate behind the instruction
    eng::Handle<eng::TextMesh> maintitle;
    eng::Handle<eng::TextMesh> subtitle;
    bool isPaused = false;
    float textDelay = 1.2f;      // game seconds a pause lasts
    float textEndTime = 999;
    std::string currentBigText, currentSmallText;
    int currentPhase = 0;
    std::vector<std::string> otsikkoTekstit, ohjeTekstit, ohjeTekstitPLAYSTATION, ohjeTekstitXBOX, ohjeTekstitKB;
    float bulletTimeSpeed = 0.17f;
    float bulletTimeDuration = 7;
    bool playstation = false, xbox = false, keyboard = false;
    bool disabled = false;
    bool manual = false;
    bool manualPhaseDone = false;

    Tutoriaali();
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    bool getPauseStatus() const { return isPaused; }
    void Pause(bool suunta);
    void NextPhase();
    void SetPhase(const std::string& otsake, const std::string& ohje);
    void EndPhase();
    void Disable();
    void Otsake(const std::string& teksti);
    void Ohje(const std::string& teksti);
    void Reset();
    // Once a second: the device kind and the instructions that name the bindings.
    void OhjainTarkistus();
    // After `waitTime` game seconds, the escape phase's texts and a pause.
    void HintEscape(float waitTime);
    void ShowEscapeHint();

    Device device() const;
    // The entry of a table, or "" where scene data gave a shorter one.
    static std::string Entry(const std::vector<std::string>& table, int phase);
    // The device kind a pad's name gives; a missing pad is the keyboard.
    static Device DeviceOf(const std::string* padName);

private:
    const std::vector<std::string>& instructions(Device d) const;
    static void setTable(std::vector<std::string>& table, int phase, const std::string& text);
};
