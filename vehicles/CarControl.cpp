// The car's set-up, its per-frame work, its ground probe, the wreck and the small
// operations drivers and the damage model call. The physics step is in car_step.cpp, the
// grip states in car_grip.cpp.
#include "vehicles/CarControl.h"

#include "engine/core/mathf.h"
#include "engine/core/random.h"
#include "engine/core/register.h"
#include "engine/core/time.h"
#include "engine/data/settings.h"
#include "engine/physics/physics.h"
#include "engine/render/light.h"
#include "engine/render/mesh.h"
#include "engine/render/particle_system.h"
#include "engine/render/renderer.h"
#include "game/GameManager.h"
#include "game/MyDebug.h"
#include "game/MySceneLoader.h"
#include "garage/UpgradeManager.h"
#include "opponents/NPC.h"
#include "vehicles/car_links.h"

using namespace eng;

// An axle in scene data: {"leftWheel": {"ref": path}, "rightWheel": ..., "steering", "motorized"}.
template <>
struct eng::FieldCodec<AxleInfo> {
    static constexpr const char* name = "axle";
    using Wheel = FieldCodec<Handle<WheelCollider>>;
    // Keys that are absent leave the axle's present values alone. A failed key stops the read,
    // with the keys before it already stored.
    static bool read(AxleInfo& out, const json& j, LoadContext& ctx, std::string& err) {
        if (!j.is_object()) {
            err = "expected an axle {\"leftWheel\", \"rightWheel\", \"steering\", \"motorized\"}";
            return false;
        }
        if (j.contains("leftWheel") && !Wheel::read(out.leftWheel, j["leftWheel"], ctx, err)) return false;
        if (j.contains("rightWheel") && !Wheel::read(out.rightWheel, j["rightWheel"], ctx, err)) return false;
        if (j.contains("steering") && !FieldCodec<bool>::read(out.steering, j["steering"], ctx, err)) return false;
        if (j.contains("motorized") && !FieldCodec<bool>::read(out.motorized, j["motorized"], ctx, err)) return false;
        return true;
    }
    static json write(const AxleInfo& a) {
        return json{{"leftWheel", Wheel::write(a.leftWheel)},
                    {"rightWheel", Wheel::write(a.rightWheel)},
                    {"steering", a.steering},
                    {"motorized", a.motorized}};
    }
    static void copy(AxleInfo& d, const AxleInfo& s, const CloneMap& map) {
        Wheel::copy(d.leftWheel, s.leftWheel, map);
        Wheel::copy(d.rightWheel, s.rightWheel, map);
        d.steering = s.steering;
        d.motorized = s.motorized;
    }
};

REGISTER_COMPONENT(CarControl) {
    t.field("isPlayer", &CarControl::isPlayer);
    t.field("isCivilian", &CarControl::isCivilian);
    t.field("rb", &CarControl::rb);
    t.field("axleInfos", &CarControl::axleInfos);
    t.field("centerOfMass", &CarControl::centerOfMass);
    t.field("topSpeedKMH", &CarControl::topSpeedKMH);
    t.field("acceleration", &CarControl::acceleration);
    t.field("deceleration", &CarControl::deceleration);
    t.field("accelTime", &CarControl::accelTime);
    t.field("minTurnSpeed", &CarControl::minTurnSpeed);
    t.field("maxTurnSpeed", &CarControl::maxTurnSpeed);
    t.field("turnSpeed", &CarControl::turnSpeed);
    t.field("amplifiedTurnSpeed", &CarControl::amplifiedTurnSpeed);
    t.field("maxSteeringAngle", &CarControl::maxSteeringAngle);
    t.field("suspensionSpring", &CarControl::suspensionSpring);
    t.field("suspensionDamper", &CarControl::suspensionDamper);
    t.field("wheelRadius", &CarControl::wheelRadius);
    t.field("slopeLimit", &CarControl::slopeLimit);
    t.field("maxDrop", &CarControl::maxDrop);
    t.field("gripForwardFront", &CarControl::gripForwardFront);
    t.field("gripSidewaysFront", &CarControl::gripSidewaysFront);
    t.field("gripForwardRear", &CarControl::gripForwardRear);
    t.field("gripSidewaysRear", &CarControl::gripSidewaysRear);
    t.field("luisuKitka", &CarControl::luisuKitka);
    t.field("iceFriction", &CarControl::iceFriction);
    t.field("maxBrakeForce", &CarControl::maxBrakeForce);
    t.field("baseTurbo", &CarControl::baseTurbo);
    t.field("turboPower", &CarControl::turboPower);
    t.field("turboDuration", &CarControl::turboDuration);
    t.field("maxTurboDuration", &CarControl::maxTurboDuration);
    t.field("turboRecoverSpeed", &CarControl::turboRecoverSpeed);
    t.field("boostParticles", &CarControl::boostParticles);
    t.field("ungroundDuration", &CarControl::ungroundDuration);
    t.field("bouncePow", &CarControl::bouncePow);
    t.field("headLights", &CarControl::headLights);
    t.field("brakeLights", &CarControl::brakeLights);
    t.field("reverseLights", &CarControl::reverseLights);
    t.field("debugMovement", &CarControl::debugMovement);
    t.field("accel", &CarControl::accel);
    t.field("brake", &CarControl::brake);
    t.field("tmpSteer", &CarControl::tmpSteer);
    t.field("handbrake", &CarControl::handbrake);
    t.field("mileage", &CarControl::mileage);
    t.op("setTurbo", &CarControl::setTurbo);
    // Unground has two overloads, so the cast picks the one without arguments.
    t.op("Unground", static_cast<void (CarControl::*)()>(&CarControl::Unground));
    t.op("Reset", &CarControl::Reset);
    t.op("ResetTerminalVelocity", &CarControl::ResetTerminalVelocity);
    t.op("CarCrash", &CarControl::CarCrash);
    t.op("SpikeMat", &CarControl::SpikeMat);
    t.op("HeadLights", &CarControl::HeadLights);
    t.op("GroundInfo", &CarControl::GroundInfo);
    t.op("ReportMileage", &CarControl::ReportMileage);
}

namespace {
const Name kGround("Ground");
const Name kTerminalVelocity("TerminalVelocity");
const Name kDisableMe("DisableMe");
const Name kIsRearWheel("isRearWheel");
const Name kForceSkid("ForceSkid");

// The test level carries every ground kind, ice included, so it counts as icy too.
bool CarLevelHasSlipperyZones(const std::string& scene) { return scene == "winter" || scene == "testdrive"; }

bool LevelShowsCarLights(const std::string& scene) {
    return scene == "winter" || scene == "dtroit" || scene == "vegas" || scene == "testailu";
}
}  // namespace

// ---- Creation ----

void CarControl::Awake() {
    GameManager* gm = GameManager::Instance.get();
    if (!gm) {
        // Without a GameManager the component removes itself before anything is set, and ready_
        // stays false.
        Destroy(this);
        return;
    }
    if (isPlayer) gm->playerMagnitude = 0;
    myTransform = Handle<Transform>(transform());
    myHitpoints = Handle<Component>(carlinks::OnObject(gameObject(), "Hitpoints"));
    if (!myHitpoints) MyDebug::Log("ERROR, Hitpoints script missing in ", gameObject()->name());
    // Converts km/h to m/s once: 150 becomes about 41.7. SetTopSpeed and the turn code in Update
    // rely on m/s, so this must run before them and must not be repeated.
    topSpeedKMH /= 3.6f;
    if (!rb) rb = Handle<Rigidbody>(GetComponent<Rigidbody>());
    if (rb) {
        origMass = rb->mass();
        // Both masses derive from the body's own: a body of 1000 gives 1000 and 20000, and
        // setTurbo switches between them.
        turboMass = 20 * rb->mass();
    }
    if (isPlayer) gm->SetTopSpeed(topSpeedKMH);
    levelHasSlipperyZones = CarLevelHasSlipperyZones(MySceneLoader::loadedLevelName());

    // A car without two complete axles or without a body cannot drive: it is left unset
    // and every later step skips it.
    bool axlesComplete = axleInfos.size() >= 2;
    for (size_t i = 0; axlesComplete && i < 2; ++i)
        axlesComplete = axleInfos[i].leftWheel && axleInfos[i].rightWheel;
    if (!axlesComplete) {
        Debug::Log("<color=#FF3300>ERROR: axleInfos missing</color>, ", gameObject()->name());
        return;
    }
    if (!rb) {
        Debug::Log("<color=#FF3300>ERROR: car body missing</color>, ", gameObject()->name());
        return;
    }
    ready_ = true;
}

// Enabling can come before Start, so Reset touches only flags and lamps and needs none of the
// wheel handles that Start fills.
void CarControl::OnEnable() { Reset(); }

void CarControl::Reset() {
    crashed = false;
    terminalVelocity = false;
    SetRenderers(brakeLights, false);
    SetRenderers(reverseLights, false);
    // Only ever switches the headlights on; Start is what also switches them off when they are not
    // wanted.
    if (HeadLightsWanted()) HeadLights(true);
}

bool CarControl::HeadLightsWanted() {
    return PlayerPrefs::GetInt("CarLights", 0) > 0 && LevelShowsCarLights(MySceneLoader::loadedLevelName());
}

void CarControl::Start() {
    if (!ready_) return;
    // Begins midway, 3 for limits of 2 and 4, and Update then eases it towards one of the two.
    turnSpeed = (minTurnSpeed + maxTurnSpeed) / 2;
    groundMask = LayerMask::Bit(15);
    mileageUpdated = lostControl = crashed = terminalVelocity = false;
    if (Component* audio = carlinks::OnObject(gameObject(), "AudioSource")) audio->setEnabled(false);

    // ready_ guarantees that these four handles were filled in Awake, which is why the marker loop
    // below uses the wheels without a null check.
    frontwheels[0] = axleInfos[0].leftWheel;
    frontwheels[1] = axleInfos[0].rightWheel;
    rearwheels[0] = axleInfos[1].leftWheel;
    rearwheels[1] = axleInfos[1].rightWheel;
    skidit.clear();
    for (WheelCollider* w : {frontwheels[0].get(), frontwheels[1].get(), rearwheels[0].get(), rearwheels[1].get()})
        if (Component* marker = carlinks::OnObject(w->gameObject(), "SkidmarkerCS"))
            skidit.emplace_back(marker);
    // A missing marker moves the later ones forward, so places 2 and 3 are known to be the rear
    // wheels only when all four were found.
    if (skidit.size() == 4) {
        carlinks::SetFlag(skidit[2].get(), kIsRearWheel, true);
        carlinks::SetFlag(skidit[3].get(), kIsRearWheel, true);
    }
    // Civilian cars never keep skid markers, and other AI cars lose them when the quality setting
    // is 0 or lower.
    if (isCivilian || (!isPlayer && PlayerPrefs::GetInt("SetQuality", 0) <= 0))
        for (auto& marker : skidit) carlinks::Call(marker.get(), kDisableMe);

    rb->setCenterOfMass(centerOfMass);
    for (auto& axle : axleInfos) {
        // The left wheel's target position is kept and given to both sides, because setting the
        // spring replaces all three values. The 0.5 can only apply to an axle after the second, as
        // the first two are complete.
        float target = axle.leftWheel ? axle.leftWheel->suspensionSpring().targetPosition : 0.5f;
        for (WheelCollider* w : {axle.leftWheel.get(), axle.rightWheel.get()}) {
            if (!w) continue;
            w->setRadius(wheelRadius);
            w->setSuspensionSpring(JointSpring{suspensionSpring, suspensionDamper, target});
        }
    }
    // A car active from its creation met Reset before this; its lamps stay as Reset set them.
    HeadLights(HeadLightsWanted());
    SetRenderers(brakeLights, false);
    SetRenderers(reverseLights, false);
    RestoreGrip(Time::deltaTime());
    if (!isPlayer) {
        myNpc = Handle<NPC>(GetComponent<NPC>());
        for (WheelCollider* w : {frontwheels[0].get(), frontwheels[1].get(), rearwheels[0].get(), rearwheels[1].get()})
            ApplyLocalPositionToVisuals(w);
    }
    // Runs the probe 20 times a second instead of every frame. It is called by name, so renaming
    // GroundInfo means changing this string too.
    InvokeRepeating("GroundInfo", 0.05f, 0.05f);
    // Set last, since Update relies on the wheels, masks and grip prepared above.
    started_ = true;
}

// ---- Each frame ----

void CarControl::Update() {
    if (!ready_ || !started_) return;
    GameManager* gm = GameManager::Instance.get();
    if (!gm) return;
    float dt = Time::deltaTime();
    // A wreck skips all driving work. The player's wreck also has its angular drag eased towards
    // 1, so its tumbling dies down: with a frame of 0.02 s, a drag of 0.05 becomes 0.069.
    if (crashed) {
        if (isPlayer) rb->setAngularDrag(rb->angularDrag() + (1 - rb->angularDrag()) * Mathf::Clamp01(dt));
        return;
    }
    if (isPlayer) PlayerFrame(dt);
    // Reports a long fall once. With the default maxDrop the car must be off the ground and
    // falling faster than 35 m/s; the flag then blocks further reports until Reset,
    // ResetTerminalVelocity or Start clears it.
    if (vel.y < maxDrop && !grounded && !terminalVelocity) {
        terminalVelocity = true;
        carlinks::Call(myHitpoints.get(), kTerminalVelocity);
    }
    // At standstill the turn gain ratio is taken as its upper limit.
    turnFactor = velMag > 0 ? Mathf::Clamp(topSpeedKMH / velMag, 1.0f, 10.0f) : 10;
    // Above half the top speed the turn speed heads for the maximum, below it for the minimum, and
    // faster the slower the car goes. At a top speed of 40 and a speed of 10 the factor is 4, so a
    // 0.02 s frame closes 8% of the gap: 3 moves towards 2 and becomes 2.92.
    float target = velMag > topSpeedKMH / 2 ? maxTurnSpeed : minTurnSpeed;
    turnSpeed += (target - turnSpeed) * Mathf::Clamp01(dt * turnFactor);
    if (levelHasSlipperyZones) IceCheck();
}

void CarControl::PlayerFrame(float dt) {
    GameManager* gm = GameManager::Instance.get();
    SetRenderers(reverseLights, reversing);
    SetRenderers(brakeLights, braking || handbrake);
    UpdatePlayerTurbo();
    // velMag is in m/s; the GameManager gets km/h, so 20 becomes 72.
    gm->playerMagnitude = velMag * 3.6f;
    if (grounded) AccumulateMileage();

    // The front tyres spin at a flat-out launch and lock under hard braking at speed.
    bool spinOrLock = grounded && ((velMag < 3 && accel > 0.9f) || (velMag >= 30 && brake > 0.5f));
    // Eases over roughly 0.7 s, with refVelo2 carrying the rate of change from frame to frame; the
    // front grip therefore fades and returns gradually.
    etukitka = Mathf::SmoothDamp(etukitka, spinOrLock ? 0.2f : 1.0f, refVelo2, 0.7f, Mathf::Infinity, dt);
    // The wheels are touched only once the value has sunk below 0.45 with a pedal pressed past
    // 0.8, so a short stab at the pedal changes nothing.
    if (etukitka < 0.45f && (accel > 0.8f || brake > 0.8f)) {
        for (WheelCollider* w : {frontwheels[0].get(), frontwheels[1].get()}) {
            if (!w) continue;
            WheelFrictionCurve c = w->forwardFriction();
            c.stiffness = etukitka;
            w->setForwardFriction(c);
        }
    }
}

// Acts only on the change between this frame and the last. Entering ice raises enterSlippery;
// leaving it clears that flag, restores the normal grip and releases the brakes. wasSlippery must
// be updated last, or neither change would be seen.
void CarControl::IceCheck() {
    if (slippery && !wasSlippery) enterSlippery = true;
    if (wasSlippery && !slippery) {
        enterSlippery = false;
        RestoreGrip(Time::deltaTime());
        SetAllBrakes(0, 0);
    }
    wasSlippery = slippery;
}

void CarControl::UpdatePlayerTurbo() {
    GameManager* gm = GameManager::Instance.get();
    if (!gm) return;
    // The player's turbo values are rewritten from the GameManager every frame, so scene values
    // for turboPower, maxTurboDuration and turboRecoverSpeed do not last. Only baseTurbo counts:
    // 15 with a boost of 5 gives 20.
    turboPower = baseTurbo + gm->boostPower;
    maxTurboDuration = gm->boostMeterMax;
    turboRecoverSpeed = gm->getBoostRecovery();
    if (ParticleSystem* flame = boostParticles.get()) {
        UpgradeManager* garage = UpgradeManager::Instance.get();
        flame->startSize = garage && garage->isItemActive(9) ? 8 : 5;
    }
}

// Speed times frame time gives metres, whatever the frame rate: 20 m/s over 0.02 s adds 0.4.
// PlayerFrame calls this only on the ground, so jumps add nothing.
void CarControl::AccumulateMileage() { mileage += velMag * Time::deltaTime(); }
void CarControl::AccumulateTrajectory() { trajectory_ += velMag * Time::deltaTime(); }

// ---- Ground probe ----

void CarControl::GroundInfo() {
    GameManager* gm = GameManager::Instance.get();
    if (!ready_ || !gm || gm->gameOver) return;
    // A sleeping AI car keeps the results of its last probe.
    if (!isPlayer && myNpc && myNpc->sleeping) return;
    RaycastHit hit;
    // The ray follows the car's own down direction, not the world's, for 2 units. When it hits
    // nothing, highslope is cleared but offroad and currentSlope keep their last values.
    if (Physics::Raycast(transform()->position(), -transform()->up(), hit, 2.0f, groundMask)) {
        GameObject* ground = hit.gameObject();
        offroad = !(ground && ground->CompareTag(kGround));
        if (!gm->spiderCar) {
            // The dot product of world up and the surface normal is the cosine of the slope: 1 on
            // flat ground, 0.5 at 60 degrees. A smaller value is steeper, so the default limit of
            // 0.7 is passed at about 46 degrees.
            currentSlope = Vector3::Dot(Vector3::up(), hit.normal);
            if (slopeLimit > currentSlope) {
                highslope = true;
                // Leaves early, since the last line would otherwise clear the flag just set.
                return;
            }
        }
    }
    highslope = false;
}

// ---- Operations ----

void CarControl::setTurbo(bool status) {
    if (isPlayer && rb) {
        // The heavy mass needs the player on the ground with more than 0.4 left in turboDuration.
        // It is chosen only at the time of the call, so leaving the ground or running low changes
        // the mass at the next call.
        float mass = (grounded && turboDuration > 0.4f && status) ? turboMass : origMass;
        if (rb->mass() != mass) rb->setMass(mass);
    }
    usingTurbo = status;
}

void CarControl::Unground() {
    // Further hits during an attack are ignored and do not extend it. This is what keeps a
    // DamageDealer that finds two colliders on one car from restarting the timer.
    if (underAttack) return;
    underAttack = true;
    grounded = false;
    brakeForce = 1;
    targetDir = transform()->forward();
    // This is the moment the attack ends, not its length: with the default 0.52, a hit at 10 s
    // gives 10.52.
    underAttackTime = Time::time() + ungroundDuration;
}

// Unlike the version without arguments, this one has no guard: it always restarts the timer, even
// if that shortens a running attack, and it also zeroes the throttle and steering.
void CarControl::Unground(int seconds) {
    grounded = false;
    underAttack = true;
    accel = 0;
    tmpSteer = 0;
    brakeForce = 1;
    targetDir = transform()->forward();
    underAttackTime = Time::time() + static_cast<float>(seconds);
}

void CarControl::SpikeMat() {
    Debug::Log(gameObject()->name(), " lost control");
    lostControl = true;
}

// Switches whole lamp objects on or off, children included, whereas SetRenderers leaves the
// objects active and toggles just the renderer and the lights directly below it.
void CarControl::HeadLights(bool turn) {
    for (auto& light : headLights)
        if (Renderer* r = light.get()) r->gameObject()->SetActive(turn);
}

void CarControl::SetRenderers(const std::vector<Handle<Renderer>>& list, bool on) {
    for (auto& light : list)
        if (Renderer* r = light.get()) {
            r->setEnabled(on);
            // The lamp's glow, which lights the road behind the car.
            for (int i = 0; i < r->transform()->childCount(); ++i)
                if (auto* glow = r->transform()->GetChild(i)->gameObject()->GetComponent<Light>()) glow->setEnabled(on);
        }
}

void CarControl::ReportMileage() {
    // CarCrash and the registered operation can both lead here, so the flag keeps the same
    // distance from being added twice.
    if (mileageUpdated) return;
    mileageUpdated = true;
    if (UpgradeManager* garage = UpgradeManager::Instance.get()) garage->UpdateMileage(Mathf::RoundToInt(mileage));
}

// The wheel's first child carries the visible wheel and is moved to the pose the collider
// computes. CarCrash looks for the wheel model under that same child.
void CarControl::ApplyLocalPositionToVisuals(WheelCollider* wheel) {
    if (!wheel || wheel->transform()->childCount() == 0) return;
    Vector3 position;
    Quaternion rotation;
    wheel->GetWorldPose(position, rotation);
    wheel->transform()->GetChild(0)->SetPositionAndRotation(position, rotation);
}

// Gives both axles the same force, 1200 with the default maxBrakeForce of 1.2.
void CarControl::Braking() { SetAllBrakes(maxBrakeForce * 1000, maxBrakeForce * 1000); }

void CarControl::ForceSkid(bool force) {
    if (isCivilian || skidit.size() < 2) return;
    // Places 0 and 1 are the front wheels when all four markers were found.
    carlinks::Call(skidit[0].get(), kForceSkid, force);
    carlinks::Call(skidit[1].get(), kForceSkid, force);
}

void CarControl::CreateHeadlights() {
    GameManager* gm = GameManager::Instance.get();
    if (!gm || headLights.size() < 2 || !headLights[0] || !headLights[1]) return;
    GameObject* original = gm->headlight.get();
    if (!original) return;
    Transform* a = headLights[0]->transform();
    Transform* b = headLights[1]->transform();
    // One shared lamp is placed halfway between the two headlights and parented to the car so that
    // it moves along. Each call creates another one.
    GameObject* light = Instantiate(original, (a->position() + b->position()) * 0.5f, a->rotation(), transform());
    light->transform()->Translate(Vector3::forward() * 0.8f);
    light->transform()->Rotate(Vector3::right(), 6.0f);
    light->setName("etuvalo_");
}

// ---- Contacts ----

void CarControl::OnCollisionStay(const Collision&) {
    onKollision = true;
    if (isPlayer && ready_ && !crashed) PlayerLandingImpact();
}

void CarControl::OnCollisionExit(const Collision&) { onKollision = false; }

// ---- Wreck ----

void CarControl::CarCrash() {
    // The wheels can be torn off only once, so a second call does nothing; a car that never became
    // ready has no complete set to lose.
    if (crashed || !ready_) return;
    crashed = true;
    Vector3 d = vel.normalized();
    rb->setVelocity(rb->velocity() * 0.1f);
    // The default centre of mass lies 0.6 below the origin and keeps the car upright; raising it
    // lets the wreck roll over.
    rb->setCenterOfMass({0, 0, 0.06f});
    Transform* t = transform();
    // The push acts at a random point up to 0.5 to either side, so it spins the wreck as well as
    // throwing it. VelocityChange leaves the mass out of the force.
    Vector3 at = t->position() + t->right() * Random::Range(-0.5f, 0.5f) + t->forward() * 0.1f;
    rb->AddForceAtPosition((d + Vector3::up()) * 10, at, ForceMode::VelocityChange);

    Vector3 right = t->right();
    for (auto& axle : axleInfos) {
        for (int side = 0; side < 2; ++side) {
            WheelCollider* wheel = side == 0 ? axle.leftWheel.get() : axle.rightWheel.get();
            if (!wheel) continue;
            // The model is expected two levels down: the collider's first child is the pivot, and
            // the pivot's first child is the model.
            Transform* pivot = wheel->transform()->childCount() > 0 ? wheel->transform()->GetChild(0) : nullptr;
            Transform* model = pivot && pivot->childCount() > 0 ? pivot->GetChild(0) : nullptr;
            // A wheel without its model only loses its collider.
            if (model) {
                auto* collider = carlinks::AddByName<MeshCollider>(model->gameObject(), "MeshCollider");
                MeshFilter* filter = model->gameObject()->GetComponent<MeshFilter>();
                if (collider && filter && filter->sharedMesh) {
                    const Mesh& mesh = *filter->sharedMesh;
                    std::vector<int> tris(mesh.triangles().begin(), mesh.triangles().end());
                    collider->SetMesh(mesh.vertices(), std::move(tris));
                }
                // Physics engines generally cannot collide a concave triangle mesh as a moving
                // body, so the shape is made convex before the Rigidbody is added.
                if (collider) collider->setConvex(true);
                auto* body = model->gameObject()->AddComponent<Rigidbody>();
                body->setMass(40);
                // The model must leave the hierarchy before the wheel object is destroyed below,
                // or it would be destroyed with it; true keeps its place in the world.
                model->SetParent(nullptr, true);
                float u = Random::Range(0.0f, 0.5f);
                // Each wheel flies out on its own side and a little upwards: with u at 0.3, a left
                // wheel gets 10 to the left and 3 up.
                Vector3 kick = side == 0 ? (Vector3::up() * u - right) : (right + Vector3::up() * u);
                body->AddForce(kick * 10, ForceMode::VelocityChange);
            } else {
                MyDebug::Log("wheel model missing in ", gameObject()->name());
            }
            Destroy(wheel->gameObject());
        }
    }
    // The wreck ends the player's drive, so the distance collected so far is handed to the garage
    // here.
    if (isPlayer) ReportMileage();
}
