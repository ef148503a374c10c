/*
 * Shows tutorial notices in slowed time and lets the round go on when their time is up. NextPhase,
 * SetPhase and ShowEscapeHint choose a text and call Pause(true), which stops the clock, asks for
 * bullet time and sets an end time; Update counts down to it and calls Pause(false). Phase texts
 * come from tables indexed by currentPhase, one table per kind of device, while SetPhase supplies
 * its own text and sets manual so that Update leaves it alone. OhjainTarkistus keeps the device
 * flags and key names current.
 */
#include "ui/Tutoriaali.h"

#include <cmath>

#include "engine/core/register.h"
#include "engine/core/time.h"
#include "engine/data/settings.h"
#include "engine/devices/gamepad.h"
#include "game/GameManager.h"
#include "game/MyUtils.h"
#include "input/GamepadManager.h"
#include "presentation/SoundManager.h"

using namespace eng;

Handle<Tutoriaali> Tutoriaali::Instance;

REGISTER_COMPONENT(Tutoriaali) {
    t.field("nappi", &Tutoriaali::nappi).field("napinTeksti", &Tutoriaali::napinTeksti).field("bg", &Tutoriaali::bg);
    t.field("maintitle", &Tutoriaali::maintitle).field("subtitle", &Tutoriaali::subtitle);
    t.field("isPaused", &Tutoriaali::isPaused).field("textDelay", &Tutoriaali::textDelay);
    t.field("textEndTime", &Tutoriaali::textEndTime).field("currentBigText", &Tutoriaali::currentBigText);
    t.field("currentSmallText", &Tutoriaali::currentSmallText).field("currentPhase", &Tutoriaali::currentPhase);
    t.field("otsikkoTekstit", &Tutoriaali::otsikkoTekstit).field("ohjeTekstit", &Tutoriaali::ohjeTekstit);
    t.field("ohjeTekstitPLAYSTATION", &Tutoriaali::ohjeTekstitPLAYSTATION);
    t.field("ohjeTekstitXBOX", &Tutoriaali::ohjeTekstitXBOX).field("ohjeTekstitKB", &Tutoriaali::ohjeTekstitKB);
    t.field("bulletTimeSpeed", &Tutoriaali::bulletTimeSpeed).field("bulletTimeDuration", &Tutoriaali::bulletTimeDuration);
    t.field("playstation", &Tutoriaali::playstation).field("xbox", &Tutoriaali::xbox).field("keyboard", &Tutoriaali::keyboard);
    t.field("disabled", &Tutoriaali::disabled).field("manual", &Tutoriaali::manual);
    t.field("manualPhaseDone", &Tutoriaali::manualPhaseDone);
    t.op("NextPhase", &Tutoriaali::NextPhase).op("EndPhase", &Tutoriaali::EndPhase).op("Disable", &Tutoriaali::Disable);
    t.op("Reset", &Tutoriaali::Reset).op("OhjainTarkistus", &Tutoriaali::OhjainTarkistus);
    t.op("ShowEscapeHint", &Tutoriaali::ShowEscapeHint);
}

namespace {
// Player 1's actions by index.
constexpr int kSteerLeft = 0, kSteerRight = 1, kBrake = 2, kTurbo = 3, kPowerSteer = 4;
constexpr int kEscapeHintAfter = 7;  // the phase whose pause is followed by the escape hint

void show(const Handle<TextMesh>& text, const std::string& s) {
    if (TextMesh* t = text.get()) t->text = s;
}
}  // namespace

Tutoriaali::Tutoriaali() {
    // The row number is the phase. Rows 0 and 9 are empty, so those phases show no title, and the
    // instruction tables below must keep the same order.
    otsikkoTekstit = {"",
                      "MOVING AROUND: BASICS",
                      "MOVING AROUND: ADVANCED",
                      "FIND A ROBBERY",
                      "TRANSPORT ROBBERS TO THEIR GOAL",
                      "HEIST FINISHED!",
                      "TRANSPORT ROBBERS TO THEIR GOAL",
                      "MULTIPLIER INCREASED!",
                      "ESCAPE THE AREA",
                      ""};
    const std::vector<std::string> shared = {
        "",
        "Drive your car with gamepad TRIGGERS and LEFT STICK",
        "",
        "Red arrow points to nearest robbery target.",
        "Green arrow points to the exit point.\nWatch out for cops!",
        "For each succesful heist your bonus gets multiplied.\nKeep going to increase the multiplier.",
        "This is your 2nd heist in-a-row, \nso the reward will be higher.",
        "You finished another heist and got the bonus multiplier pumped to 2X.",
        "You can escape by discovering an exit route.",
        ""};
    // All four tables start out equal, and only the rows that name buttons or keys are replaced.
    // OhjainTarkistus later writes the real bindings into row 2, and into row 1 for the keyboard.
    ohjeTekstit = ohjeTekstitPLAYSTATION = ohjeTekstitXBOX = ohjeTekstitKB = shared;
    ohjeTekstit[2] = "Use TURBO by pressing [ACTION1] \nand HANDBRAKE by pressing [ACTION3]";
    ohjeTekstitPLAYSTATION[2] = "Use TURBO by pressing CROSS \nand HANDBRAKE by pressing SQUARE";
    ohjeTekstitXBOX[2] = "Use TURBO by pressing GREEN (A) \nand HANDBRAKE by pressing BLUE (X)";
    ohjeTekstitKB[1] = "Drive your car with keys: [SHIFT], [S], [A], [D]";
    ohjeTekstitKB[2] = "Use TURBO by pressing [LEFT SHIFT] \nand HANDBRAKE by pressing [SPACEBAR]";
}

void Tutoriaali::Awake() {
    // A second instance removes itself and returns before it touches shared state. Its OnDestroy
    // finds another object in Instance and leaves the pause alone.
    if (Instance && Instance.get() != this) {
        Destroy(gameObject());
        return;
    }
    Instance = Handle<Tutoriaali>(this);
    if (!maintitle) maintitle = Handle<TextMesh>(GetComponent<TextMesh>());
    if (Renderer* plate = bg.get()) plate->setEnabled(false);
    GameManager* gm = GameManager::Instance.get();
    // The tutorial is skipped only if it was completed and also switched off in the preferences;
    // completion alone keeps it. Disable destroys the object, so the setup below is left out.
    if (gm && gm->getCompleteStatus("tutorial") && PlayerPrefs::GetInt("tutorialDisabled", 0) == 1 && !disabled) {
        Disable();
        return;
    }
    if (gm) bulletTimeSpeed = gm->bulletTimeScale;
    // Stretches the text's game time to the slowed clock: a textDelay of 1 at speed 0.2 gives 5. A
    // speed of zero would divide by zero, so the duration then stays as it was.
    if (bulletTimeSpeed > 0) bulletTimeDuration = textDelay / bulletTimeSpeed;
    // The first check comes without delay; the repeats catch a pad being plugged in, removed or
    // rebound.
    InvokeRepeating("OhjainTarkistus", 0, 1);
}

void Tutoriaali::OnDestroy() {
    if (Instance.get() == this) {
        Instance = {};
        // If the object goes away in the middle of a notice, no Update is left to end the pause,
        // so it is released here.
        GameManager::SetTutorialPause(false);
    }
}

Tutoriaali::Device Tutoriaali::DeviceOf(const std::string* padName) {
    // A null name means that no pad is present, as does a name containing "None". Matching is
    // case-sensitive and the first hit wins.
    if (!padName) return Device::Keyboard;
    if (padName->find("XBox") != std::string::npos) return Device::Xbox;
    if (padName->find("PlayStation") != std::string::npos) return Device::PlayStation;
    if (padName->find("None") != std::string::npos) return Device::Keyboard;
    return Device::Other;
}

Tutoriaali::Device Tutoriaali::device() const {
    if (playstation) return Device::PlayStation;
    if (xbox) return Device::Xbox;
    if (keyboard) return Device::Keyboard;
    return Device::Other;
}

std::string Tutoriaali::Entry(const std::vector<std::string>& table, int phase) {
    // A phase outside the table gives an empty string, which blanks the line and hides its plate.
    return phase >= 0 && phase < static_cast<int>(table.size()) ? table[static_cast<size_t>(phase)] : std::string();
}

void Tutoriaali::setTable(std::vector<std::string>& table, int phase, const std::string& text) {
    // Rows beyond the end are ignored, but a negative phase is not caught, so callers must pass
    // zero or more.
    if (phase < static_cast<int>(table.size())) table[static_cast<size_t>(phase)] = text;
}

const std::vector<std::string>& Tutoriaali::instructions(Device d) const {
    switch (d) {
        case Device::PlayStation: return ohjeTekstitPLAYSTATION;
        case Device::Xbox: return ohjeTekstitXBOX;
        case Device::Keyboard: return ohjeTekstitKB;
        case Device::Other: break;
    }
    // A pad of unknown make gets the general table.
    return ohjeTekstit;
}

void Tutoriaali::OhjainTarkistus() {
    GamepadManager* pads = GamepadManager::Instance.get();
    const Gamepad* pad = pads ? pads->inputDevice : nullptr;
    const Device d = DeviceOf(pad ? &pad->name() : nullptr);
    // At most one flag is set. None set means a pad of another kind, which device() reports as
    // Other.
    playstation = d == Device::PlayStation;
    xbox = d == Device::Xbox;
    keyboard = d == Device::Keyboard;
    // The flags above are set even without a pad manager, which counts as keyboard; the key names
    // below need it.
    if (!pads) return;
    // Binding 0 supplies the keyboard name and binding 1 the pad's, as the lines below use them.
    auto key = [&](int action, int binding) { return MyUtils::ToUpper(pads->getBindingName(action, binding)); };
    const std::string padLine = "Use TURBO by pressing " + key(kTurbo, 1) + " \nand HANDBRAKE by pressing " + key(kPowerSteer, 1);
    setTable(ohjeTekstit, 2, padLine);
    setTable(ohjeTekstitPLAYSTATION, 2, padLine);
    setTable(ohjeTekstitXBOX, 2, padLine);
    setTable(ohjeTekstitKB, 2,
             "Use TURBO by pressing [" + key(kTurbo, 0) + "] \nand HANDBRAKE by pressing [" + key(kPowerSteer, 0) + "]");
    // The throttle is automatic, so no key drives forward: the turbo stands first.
    setTable(ohjeTekstitKB, 1,
             "Drive your car with keys: [" + key(kTurbo, 0) + "], [" + key(kBrake, 0) + "], [" + key(kSteerLeft, 0) +
                 "], [" + key(kSteerRight, 0) + "]");
}

void Tutoriaali::Update() {
    // A manual text is already on the meshes, and the table lookup would overwrite it.
    if (!manual) {
        if (isPaused) {
            // Writes what the previous Update fetched and then fetches anew, so a new phase
            // appears one Update late. The repeated fetch also brings a changed device or binding
            // into a notice that is already open.
            Otsake(currentBigText);
            Ohje(currentSmallText);
            currentBigText = Entry(otsikkoTekstit, currentPhase);
            currentSmallText = Entry(instructions(device()), currentPhase);
        } else {
            Reset();
        }
    }
    const float now = Time::time();
    if (isPaused && now < textEndTime) {
        // Turns the remaining game time into seconds at the slowed speed, rounded up: 0.5 left at
        // 0.2 is 2.5 and reads "CONTINUE...3". At speed zero the label is left alone.
        if (bulletTimeSpeed > 0)
            show(napinTeksti, "CONTINUE..." + std::to_string(static_cast<int>(std::ceil((textEndTime - now) / bulletTimeSpeed))));
        return;
    }
    // Reached when the time is up. The pause ends first, then Reset wipes the text, including a
    // manual one.
    if (isPaused) Pause(false);
    Reset();
}

void Tutoriaali::Pause(bool suunta) {
    GameManager* gm = GameManager::Instance.get();
    SoundManager* sound = SoundManager::Instance.get();
    if (suunta) {
        isPaused = true;
        GameManager::SetTutorialPause(true);
        // Game time stands still at scale zero, so the countdown to textEndTime moves only once
        // the scale rises again. The scale is set before BulletTime is called, so that this line
        // cannot undo a speed set there.
        Time::setTimeScale(0);
        if (gm) gm->BulletTime(bulletTimeDuration);
        // A point in game time, which Update compares with the same clock.
        textEndTime = Time::time() + textDelay;
        if (sound) {
            sound->PitchAll(0.8f);
            sound->OverridePlaySingle(sound->slowmoSFX);
        }
        if (GameObject* button = nappi.get()) button->SetActive(true);
        return;
    }
    isPaused = false;
    GameManager::SetTutorialPause(false);
    // Without a game manager the clock returns to normal speed.
    Time::setTimeScale(gm ? gm->regularTimeScale : 1);
    if (gm) gm->BulletTimeStop();
    if (sound) sound->PitchAll(1);
    // Hands the text back to the phase tables for the next notice.
    manual = false;
    if (GameObject* button = nappi.get()) button->SetActive(false);
    // The end of this phase's notice is the cue for the escape hint, which opens a pause of its
    // own through ShowEscapeHint.
    if (currentPhase == kEscapeHintAfter) HintEscape(3);
}

void Tutoriaali::HintEscape(float waitTime) { Invoke("ShowEscapeHint", waitTime); }

void Tutoriaali::ShowEscapeHint() {
    // Jumps to the last phase but one, whatever phase was current, so that Update fetches the same
    // row while the hint is open.
    currentPhase = kPhases - 2;
    Otsake(Entry(otsikkoTekstit, currentPhase));
    Ohje(Entry(ohjeTekstit, currentPhase));
    Pause(true);
}

void Tutoriaali::NextPhase() {
    Otsake("");
    Ohje("");
    // Stops at the last phase, so further calls repeat it instead of running off the tables.
    currentPhase = std::min(currentPhase + 1, kPhases - 1);
    Pause(true);
}

void Tutoriaali::SetPhase(const std::string& otsake, const std::string& ohje) {
    // Accepts one text; later calls return without effect for as long as manualPhaseDone stays
    // set.
    if (manualPhaseDone) return;
    manualPhaseDone = true;
    // Must come before the new text is written, since it blanks both lines. Setting manual before
    // the pause keeps the next Update from replacing the text.
    Reset();
    manual = true;
    Otsake(otsake);
    Ohje(ohje);
    Pause(true);
}

void Tutoriaali::EndPhase() {
    Reset();
    // Leaves a running pause alone; Update still ends it at textEndTime.
    currentPhase = kPhases - 1;
}

void Tutoriaali::Disable() {
    disabled = true;
    // Undoes the pause step by step instead of calling Pause(false), which could schedule the
    // escape hint on an object about to be destroyed.
    isPaused = false;
    GameManager::SetTutorialPause(false);
    if (GameManager* gm = GameManager::Instance.get()) {
        Time::setTimeScale(gm->regularTimeScale);
        gm->BulletTimeStop();
    }
    if (SoundManager* sound = SoundManager::Instance.get()) sound->PitchAll(1);
    manual = false;
    if (GameObject* button = nappi.get()) button->SetActive(false);
    Destroy(gameObject());
}

void Tutoriaali::Otsake(const std::string& teksti) { show(maintitle, MyUtils::ToUpper(teksti)); }

void Tutoriaali::Ohje(const std::string& teksti) {
    show(subtitle, MyUtils::ToUpper(teksti));
    // The plate behind the text is visible only while there is an instruction to read.
    if (Renderer* plate = bg.get()) plate->setEnabled(!teksti.empty());
}

void Tutoriaali::Reset() {
    // Clears the fetched texts as well as the meshes; otherwise the next notice would open with
    // the old phase's text for one Update.
    currentBigText.clear();
    currentSmallText.clear();
    show(maintitle, "");
    show(subtitle, "");
    if (Renderer* plate = bg.get()) plate->setEnabled(false);
}
