// The player's car controller: its first frame, the frame's work in its fixed order, the
// input read, the stand-still nudge, the helicopter missile and the developer keys.
#include "vehicles/PC.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/core/mathf.h"
#include "engine/core/register.h"
#include "engine/core/time.h"
#include "engine/devices/input.h"
#include "engine/render/codecs.h"
#include "engine/render/renderer.h"
#include "engine/render/screen.h"
#include "game/GameManager.h"
#include "garage/UpgradeManager.h"
#include "input/GamepadManager.h"
#include "vehicles/CarControl.h"
#include "vehicles/Hitpoints.h"

using namespace eng;

namespace {
// Height at which the crosshair copy waits, far above the car, until something moves it.
constexpr float kCrosshairParking = 999;
constexpr float kNudgeLift = 3;
constexpr float kNudgeTurn = 163;
constexpr float kStillSpeed = 3;
constexpr float kTurboThrottle = 0.1f;
constexpr float kMissileHeight = 10;
constexpr int kChopperDefenseCard = 2;
constexpr int kMechanicCard = 5;

GameManager* round() { return GameManager::Instance.get(); }
bool cardActive(int card) {
    UpgradeManager* garage = UpgradeManager::Instance.get();
    return garage && garage->isItemActive(card);
}
}  // namespace

// Claims the car for the player and puts controls, timers and crosshair in their starting state.
// Handles already set are kept; otherwise the components come from this object. The overlay copies
// are made unless the round is in third-person mode.
void PC::Start() {
    if (!carCtrl) carCtrl = GetComponent<CarControl>();
    if (!hp) hp = GetComponent<Hitpoints>();
    GameManager* gm = round();
    if (!(gm && gm->getThirdPersonMode())) MakeOverlayCopies();
    currentStillTime = 0;
    crashed = false;
    if (Hitpoints* h = hp.get()) {
        // Hitpoints reads isPlayer in its own Start to decide on SetupHP, so the flag has to be
        // set before that runs.
        h->silentKill = true;
        h->isPlayer = true;  // the car PC drives is the player's car, whatever its template says
        prevHitpoints = h->hp;
    }
    if (GameObject* original = crosshairPrefab.get()) {
        GameObject* copy = Instantiate(original, Vector3::up() * kCrosshairParking, Quaternion::identity());
        copy->setName("crosshair_player_mouse");
        crosshair = copy;
    }
    if (CarControl* car = carCtrl.get()) {
        car->accel = 0;
        car->setTurbo(false);
    }
    if (gm) gm->usingTurbo = false;
    gameObject()->setName("PELAAJA");
    // The position goes out first after 1.5 s and then once a second. The call is by name, so the
    // string must match the op registered below.
    InvokeRepeating(Name("ReportPos"), 1.5f, 1);
}

// Runs the frame in a fixed order: pending heals, then damage, then controls. Heals come first so
// that they count before PlayerDamage looks at the hit points. Without a round, input manager, car
// or Hitpoints, or in photo mode, the whole frame is skipped and the car keeps its last controls.
void PC::Update() {
    GameManager* gm = round();
    CarControl* car = carCtrl.get();
    Hitpoints* h = hp.get();
    if (!gm || !GamepadManager::Instance || gm->photoModeOn || !car || !h) return;
    RedCopy();
    if (gm->helicopterNearPlayer) ShootHelicopter();
    // This flag is not cleared here, so the heal of 5 is asked for on each frame while it is set;
    // the requests below clear theirs and act once.
    if (gm->heistEnd) PlayerGainHealth(5);
    if (gm->healthBonus) {
        gm->healthBonus = false;
        PlayerGainHealth(1);
    }
    if (gm->pointHeal) {
        // The amount is passed back unchanged, so the next line still reads the same bonus.
        gm->setPointHeal(false, gm->healthBonusPoint);
        PlayerGainHealth(gm->healthBonusPoint);
    }
    if (gm->percentualHeal) {
        gm->percentualHeal = false;
        PlayerGainHealthPercent(gm->healthBonusPercent);
    }
    if (gm->healthRestore) {
        gm->healthRestore = false;
        PlayerHealthRestored();
    }
    PlayerDamage();
    // PlayerDamage may have ended the round; from then on no new steering or throttle reaches the
    // car.
    if (gm->gameOver) return;
    PlayerStillCheck();

    float s = GamepadManager::Instance->Steering();
    // Moves the steering part of the way to the input: at sensibility 5 and a 0.02 s frame it
    // covers 10 percent, so 0 towards 1 gives 0.1. The clamp keeps a long frame from overshooting.
    if (smoothSteer) s = tmpSteer + (s - tmpSteer) * Mathf::Clamp01(Time::deltaTime() * steerSensibility);
    tmpSteer = s;
    car->tmpSteer = s;
    Kontrolli();
    car->accel = tmpAccel;
    car->brake = tmpBrake;
    SeeThroughCopy();
}

// Reads throttle, brake, handbrake, turbo and right stick. Throttle and brake stay in tmpAccel and
// tmpBrake until Update copies them to the car, while handbrake and turbo are set here at once.
void PC::Kontrolli() {
    GamepadManager* pads = GamepadManager::Instance.get();
    GameManager* gm = round();
    CarControl* car = carCtrl.get();
    if (!pads || !car) return;
    if (GameObject* aim = crosshair.get(); aim && aim->activeSelf()) aim->SetActive(false);
    const float throttle = pads->Accelerate();
    // Input at or below the threshold becomes 0, and input above it passes unscaled: with a
    // threshold of 0.2, 0.19 gives 0 and 0.21 stays 0.21.
    tmpAccel = throttle > gamepadTreshold ? throttle : 0;
    const float reverse = pads->BrakeReverse();
    // The round can forbid braking and reversing, which share this one input.
    tmpBrake = reverse > gamepadTreshold && !(gm && gm->prohibited) ? reverse : 0;
    car->handbrake = pads->Handbrake();
    // Last frame's throttle: this frame's is written after the read.
    const bool turbo = gm && gm->turboBoost && car->accel > kTurboThrottle;
    car->setTurbo(turbo);
    if (gm) gm->usingTurbo = turbo;
    tmpRightStickX = pads->HorizontalRightStick();
    tmpRightStickY = pads->VerticalRightStick();
    if (gm) gm->PlayerAim(tmpRightStickX, tmpRightStickY);
    // With a device count of 1 the cursor is left alone; CrosshairVisibility takes the aim from
    // the crosshair in that case.
    if (pads->getDeviceCount() != 1 &&
        (std::fabs(tmpRightStickX) > gamepadTreshold || std::fabs(tmpRightStickY) > gamepadTreshold))
        Cursor::setVisible(false);
}

// Adds up time spent below speed 3; a single faster frame starts the count again. Past
// maxStillTime the car is nudged and, if the police are out without helicopters, those are called
// in.
void PC::PlayerStillCheck() {
    CarControl* car = carCtrl.get();
    if (!car) return;
    if (car->velMag < kStillSpeed) currentStillTime += Time::deltaTime();
    else currentStillTime = 0;
    if (currentStillTime <= maxStillTime) return;
    AutoNudge();
    GameManager* gm = round();
    if (gm && gm->cops && !gm->helicopters) gm->AlertHelicopters(true);
}

void PC::AutoNudge() {
    // Without this reset the next slow frame would nudge again.
    currentStillTime = 0;
    transform()->setPosition(transform()->position() + Vector3::up() * kNudgeLift);
    // Two nudges turn the car 326 degrees, 34 short of a full circle, so repeated ones try new
    // headings instead of returning to the first.
    transform()->Rotate(Vector3::up(), kNudgeTurn, true);
}

// Fires one missile straight up from above the car if the card is active and the fire rate allows.
void PC::ShootHelicopter() {
    if (!cardActive(kChopperDefenseCard) || Time::time() < nextMissile) return;
    // The missile template lives on the bullet pool of the weapons code, reached by name.
    GameObject* pool = GameObject::Find("BulletPooler");
    Component* bullets = pool ? pool->GetComponent("BulletPooler") : nullptr;
    const FieldInfo* field = bullets ? bullets->type().findField(Name("heliKill")) : nullptr;
    if (!field) return;
    nlohmann::json name;
    // The field is written out as JSON to get the template's name; anything but a string means no
    // missile.
    field->write(bullets, name);
    GameObject* original = name.is_string() ? TemplateRef(name.get<std::string>()).get() : nullptr;
    if (!original) return;
    GameObject* missile = Instantiate(original, transform()->position() + Vector3::up() * kMissileHeight,
                                      Quaternion::LookRotation(Vector3::up(), Vector3::forward()));
    missile->setName("DEBUG_MISSILE_OHJUS");
    missile->SetActive(true);
    // The wait starts only after a launch, so a failed lookup above is tried again on the next
    // call.
    nextMissile = Time::time() + missileFireRate;
}

void PC::ReportPos() {
    CarControl* car = carCtrl.get();
    // Positions in the air are not reported, so the round tracks only places where the car was on
    // the ground.
    if (GameManager* gm = round(); gm && car && car->grounded) gm->TrackPlayer(transform()->position());
}

void PC::Developer() {
    if (Input::GetKeyDown(KeyCode::H)) PlayerGainHealth(3);
    if (Input::GetKeyDown(KeyCode::J)) PlayerLoseHealth();
    if (Input::GetKeyDown(KeyCode::T)) TeleportPosition();
    if (Input::GetKeyDown(KeyCode::N)) ShootHelicopter();
}

// Goes through GotHit like other damage instead of lowering hp directly.
void PC::PlayerLoseHealth() {
    if (Hitpoints* h = hp.get()) h->GotHit(1);
}

// Reads the compass goal through its field table and drops the car 5 units above it. The compass
// handle is kept for later calls; a goal that is not an array of three is ignored.
void PC::TeleportPosition() {
    if (!kompassi) kompassi = Handle<Component>(gameObject()->GetComponent("CompassTarget"));
    Component* compass = kompassi.get();
    const FieldInfo* goal = compass ? compass->type().findField(Name("currentGoal")) : nullptr;
    if (!goal) return;
    nlohmann::json at;
    goal->write(compass, at);
    if (!at.is_array() || at.size() != 3) return;
    MoveCarTo(Vector3(at[0].get<float>(), at[1].get<float>() + 5, at[2].get<float>()));
}

// Despite its name, lastMechanic holds the earliest time of the next heal: one at 20 s with a
// delay of 10 stores 30, and calls up to then do nothing.
void PC::Mechanic() {
    if (!cardActive(kMechanicCard) || Time::time() <= lastMechanic) return;
    lastMechanic = Time::time() + mechanicDelay;
    PlayerGainHealth(1);
}

void PC::Shockwave() {
    GameManager* gm = round();
    if (GameObject* wave = gm ? gm->shockwave.get() : nullptr)
        Instantiate(wave, transform()->position(), Quaternion::identity());
}

void PC::BonusHP() {
    if (Hitpoints* h = hp.get()) h->hp = std::min(h->hp + 1, maxHP);
}

// Clears pedals and aim once; the next full Update writes the pedals again from the input.
void PC::Stop() {
    if (CarControl* car = carCtrl.get()) car->accel = car->brake = 0;
    if (GameManager* gm = round()) gm->PlayerAim(0, 0);
}

void PC::CrosshairVisibility(bool status) {
    GameManager* gm = round();
    GamepadManager* pads = GamepadManager::Instance.get();
    if (!gm) return;
    auto storeAim = [&] {
        if (GameObject* aim = crosshair.get()) {
            const Vector3 c = aim->transform()->position(), p = transform()->position();
            // x and z are offsets from the car, but y is the car's own height in the world.
            gm->playerMouseAim = Vector3(c.x - p.x, p.y, c.z - p.z);
        }
    };
    // With one device the aim is only stored and status is ignored, so the crosshair is neither
    // shown nor hidden.
    if (pads && pads->getDeviceCount() == 1) {
        storeAim();
        return;
    }
    if (GameObject* aim = crosshair.get()) aim->SetActive(status);
    if (!status) {
        gm->PlayerAim(0, 0);
        return;
    }
    gm->PlayerAim(1, 1);
    storeAim();
}

void PC::LoadCar() {
    if (Hitpoints* h = hp.get()) h->SetupHP();
}

REGISTER_COMPONENT(PC) {
    t.order(-101);  // before Hitpoints: see PC.h
    t.field("carCtrl", &PC::carCtrl).field("hp", &PC::hp).field("crosshairPrefab", &PC::crosshairPrefab);
    t.field("smoothSteer", &PC::smoothSteer).field("steerSensibility", &PC::steerSensibility);
    t.field("gamepadTreshold", &PC::gamepadTreshold).field("maxStillTime", &PC::maxStillTime);
    t.field("missileFireRate", &PC::missileFireRate).field("mechanicDelay", &PC::mechanicDelay);
    t.field("maxHP", &PC::maxHP).field("myMesh", &PC::myMesh).field("copyMat", &PC::copyMat).field("copyTex", &PC::copyTex);
    // ReportPos has to stay in this list, as the repeating call in Start finds it by name.
    t.op("ReportPos", &PC::ReportPos).op("LoadCar", &PC::LoadCar).op("Stop", &PC::Stop);
    t.op("PlayerLoseHealth", &PC::PlayerLoseHealth).op("Shockwave", &PC::Shockwave).op("Mechanic", &PC::Mechanic);
}
