/*
 * Watches one wheel each frame and leaves marks on the road or puffs of loose ground. Update asks
 * slides() whether the wheel skids and keeps the time limit; SkidMesh then sorts by the tag of the
 * ground touched, laying a quad through LaySkidQuad or handing over to OffroadSkid. Both draw on
 * SkidPooler::current and do nothing without it. The strip's state is skidding and lastPos, which
 * have to change together.
 */
#include "vehicles/SkidmarkerCS.h"


#include "engine/core/register.h"
#include "engine/render/codecs.h"
#include "engine/core/time.h"
#include "engine/physics/wheel_collider.h"
#include "engine/render/renderer.h"
#include "game/GameManager.h"
#include "vehicles/CarControl.h"
#include "vehicles/SkidPooler.h"

using namespace eng;

namespace {
const Name kRoad("Ground");
// Farther than this from the last corners (a jump, a teleport, a long frame), a quad starts
// afresh at the wheel instead of stretching back: ten mark widths.
constexpr float kJoinWidths = 10;
}  // namespace

REGISTER_COMPONENT(SkidmarkerCS) {
    using S = SkidmarkerCS;
    t.field("CorrespondingCollider", &S::CorrespondingCollider).field("carCtrl", &S::carCtrl);
    t.field("minSidewaysSlip", &S::minSidewaysSlip).field("minForwardSlip", &S::minForwardSlip);
    t.field("markWidth", &S::markWidth).field("skidding", &S::skidding).field("skidMat", &S::skidMat);
    t.field("forceSkid", &S::forceSkid).field("maxSkidTime", &S::maxSkidTime).field("currentSkidTime", &S::currentSkidTime);
    t.field("skidRate", &S::skidRate).field("nextSkidAvailableAt", &S::nextSkidAvailableAt).field("disabled", &S::disabled);
    t.field("offroad", &S::offroad).field("offroadType", &S::offroadType).field("isRearWheel", &S::isRearWheel);
    t.op("DisableMe", &S::DisableMe).op("ForceSkid", &S::ForceSkid).op("TireSmoke", &S::TireSmoke);
    t.op("SetAsRearWheel", &S::SetAsRearWheel).op("GoingOffroad", &S::GoingOffroad);
}

void SkidmarkerCS::Start() {
    // The skid test asks the car about its tyre lock, so a marker without a car is switched off;
    // nothing in this class switches it on again.
    if (!carCtrl) disabled = true;
}

// Clearing the timer gives a forced skid the full maxSkidTime, even if the wheel was already
// sliding.
void SkidmarkerCS::ForceSkid(bool force) {
    currentSkidTime = 0;
    forceSkid = force;
}

// Any one cause is enough: sideways slip, forward slip with the tyres locked, brake torque of at
// least kHardBrake, or force. Without a wheel, force alone decides.
bool SkidmarkerCS::slides() const {
    const WheelCollider* wheel = CorrespondingCollider.get();
    if (!wheel) return forceSkid;
    WheelHit hit;
    if (!wheel->GetGroundHit(hit)) hit = WheelHit{};
    const CarControl* car = carCtrl.get();
    return std::abs(hit.sidewaysSlip) > minSidewaysSlip ||
           (hit.forwardSlip > minForwardSlip && car && car->getTireLockStatus()) || wheel->brakeTorque() >= kHardBrake ||
           forceSkid;
}

void SkidmarkerCS::Update() {
    if (disabled) return;
    if (!slides()) {
        currentSkidTime = 0;
        skidding = false;
        return;
    }
    currentSkidTime += Time::deltaTime();
    // A slide longer than maxSkidTime lays nothing more until it ends and resets the timer. At 0.1
    // s a frame and the default 0.85, the eighth frame (0.8) still lays a quad and the ninth (0.9)
    // does not.
    if (currentSkidTime < maxSkidTime) SkidMesh();
}

void SkidmarkerCS::SkidMesh() {
    GameManager* gm = GameManager::Instance.get();
    SkidPooler* pool = SkidPooler::current.get();
    const WheelCollider* wheel = CorrespondingCollider.get();
    if (disabled || !skidMat || (gm && gm->gameOver) || !pool || !wheel) return;
    WheelHit hit;
    if (!wheel->GetGroundHit(hit)) hit = WheelHit{};
    if (hit.collider && !hit.collider->gameObject()->CompareTag(kRoad)) {
        offroad = true;
        offroadType = hit.collider->gameObject()->tag().str();
        OffroadSkid(offroadType);
        return;
    }
    offroad = false;
    GameObject* mark = pool->GetPooledObject();
    if (!mark) return;
    const Vector3 p = hit.point;
    if (p == Vector3()) return;  // touching nothing
    const Quaternion r = Quaternion::Euler(transform()->eulerAngles());
    const Vector3 a = p + r * Vector3{markWidth, 0.02f, 0}, b = p + r * Vector3{-markWidth, 0.02f, 0};
    std::vector<Vector3> corners;
    if (!skidding) {
        corners = {a, b, b, a};
        skidding = true;
    } else {
        const float reach = kJoinWidths * markWidth;
        // Each side is checked by itself against the contact point. With the default width of 0.2
        // the reach is 2, so an old corner 1.5 away is joined while one 2.1 away is replaced by
        // the new corner on that side.
        corners = {Vector3::Distance(p, lastPos[1]) <= reach ? lastPos[1] : a,
                   Vector3::Distance(p, lastPos[0]) <= reach ? lastPos[0] : b, b, a};
    }
    lastPos = {corners[2], corners[3]};
    LaySkidQuad(mark, std::move(corners), uvs);
}

void SkidmarkerCS::OffroadSkid(const std::string& groundType) {
    // The default skidRate of 0.25 allows at most four puffs a second from a wheel. Slippery
    // ground leaves before the timer is moved on.
    if (Time::time() < nextSkidAvailableAt || disabled || !isRearWheel) return;
    if (groundType == "Slippery") return;  // ice throws nothing
    if (SkidPooler* pool = SkidPooler::current.get()) {
        if (groundType == "Gravel") puff(pool->GetPooledGravel());
        else if (groundType == "Snow") puff(pool->GetPooledSnow());
        else puff(pool->GetPooledSand());
    }
    nextSkidAvailableAt = Time::time() + skidRate;
}

void SkidmarkerCS::TireSmoke() {
    if (SkidPooler* pool = SkidPooler::current.get()) puff(pool->GetPooledTireSmoke());
}

void SkidmarkerCS::puff(GameObject* from) {
    if (!from) return;
    // Placed before it is switched on, so the effect starts at the wheel and not where it was last
    // used.
    from->transform()->setPosition(transform()->position());
    from->SetActive(true);
}
