// The round object's camera, compass, shake, photo and paint hooks.
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/templates.h"
#include "engine/data/settings.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "game/GameManager.h"
#include "presentation/Shake.h"
#include "vehicles/CarPaints.h"

using namespace eng;

namespace {

// SetUp runs before every test, so each one works with a round object of its own. The single frame
// lets the engine run the component once before a hook is called on it.
class Hooks : public ::testing::Test {
protected:
    GameManager* gm = nullptr;
    void SetUp() override {
        gm = GameObject::Create("GameManager")->AddComponent<GameManager>();
        Engine::HeadlessFrames(1);
    }
};

// The angle is 0 for a target straight along +Z, negative to the right (+X) and positive to the
// left. Height plays no part: {-10, 5, 10} still gives 45. A target on the car itself has no
// direction and must read 0.
TEST_F(Hooks, CompassAngleSignForTargetsAround) {
    GameObject* car = GameObject::Create("PELAAJA");
    gm->CachePlayer(car);
    struct Row {
        Vector3 target;
        float angle;
    } rows[] = {
        {{0, 0, 10}, 0}, {{10, 0, 0}, -90}, {{-10, 0, 0}, 90}, {{10, 0, 10}, -45}, {{-10, 5, 10}, 45}, {{0, 0, 0}, 0},
    };
    for (const Row& r : rows) {
        gm->currentTargetPos = r.target;
        EXPECT_NEAR(gm->getUICompassAngle(), r.angle, 1e-3f) << r.target.x << "," << r.target.z;
    }
    // Straight behind can come out as 180 or -180, and both mean the same, so only the size is
    // compared.
    gm->currentTargetPos = {0, 0, -10};
    EXPECT_NEAR(std::fabs(gm->getUICompassAngle()), 180, 1e-3f);

    // A registered chase camera is the reference: facing +X, a target at +Z lies to the left.
    GameObject* cam = GameObject::Create("Main Camera");
    cam->AddComponent<Camera>();
    cam->transform()->setEulerAngles({0, 90, 0});
    // From here the camera's heading replaces the default one. The target at {0, 0, 10} read 0 in
    // the table above and now reads 90.
    gm->RegisterChaseCamera(cam);
    gm->currentTargetPos = {0, 0, 10};
    EXPECT_NEAR(gm->getUICompassAngle(), 90, 1e-3f);
    EXPECT_EQ(gm->getChaseCamera(), cam->GetComponent<Camera>());
}

// Distances are held to 40 through 90: 120 becomes 90, 10 becomes 40 and 56 passes unchanged. The
// getter and the field are both read, so the limit has to be applied when storing, not when
// reading.
TEST_F(Hooks, CameraDistanceIsClampedAndKept) {
    struct Row {
        float set, got;
    } rows[] = {{120, 90}, {10, 40}, {56, 56}};
    for (const Row& r : rows) {
        gm->setCameraDist(r.set);
        EXPECT_FLOAT_EQ(gm->getCameraDist(), r.got);
        EXPECT_FLOAT_EQ(gm->cameraDist, r.got);
    }
}

// The direction wraps over 0, 1 and 2: one step up from 2 gives 0, one step down from 0 gives 2.
// Direction 0 is the off state; the other two switch the compass on.
TEST_F(Hooks, CompassStepsCycleAndStoreTheToggle) {
    struct Row {
        int from, step, to;
        bool on;
    } rows[] = {{2, 1, 0, false}, {0, -1, 2, true}, {0, 1, 1, true}, {1, 1, 2, true}};
    for (const Row& r : rows) {
        gm->currentCompassDir = r.from;
        gm->Compass(r.step);
        EXPECT_EQ(gm->currentCompassDir, r.to);
        EXPECT_EQ(gm->currentCompass, r.on);
        // The default of -1 matches neither stored value, so a toggle that was not written fails
        // in both states.
        EXPECT_EQ(PlayerPrefs::GetInt("CompassToggle", -1), r.on ? 1 : 0);
    }
    // Compass() cannot step to 7, so the field is set directly to check that the name lookup copes
    // with a value outside the cycle.
    gm->currentCompassDir = 7;
    EXPECT_EQ(gm->strCompassDir(), "N/A");
}

// The first shake comes before the layer exists. It must do no harm, and it must not keep later
// calls from finding the layer.
TEST_F(Hooks, ScreenShakeFindsTheShakeLayerWhenItAppears) {
    gm->ScreenShake(15);  // nothing to shake yet
    GameObject* layer = GameObject::Create("shakeLayer");
    auto* shake = layer->AddComponent<Shake>();
    Engine::HeadlessFrames(1);
    struct Row {
        int power;
        float amplitude;
    } rows[] = {{7, 0.2f}, {15, 1.2f}, {200, 10}};
    for (const Row& r : rows) {
        gm->ScreenShake(r.power);
        EXPECT_FLOAT_EQ(shake->amplitude, r.amplitude) << r.power;
    }
}

// Bad indexes fall back instead of failing: textures to entry 0, original textures to car 34's and
// original paints to 5.
TEST_F(Hooks, PaintsAreCheckedAndCar28WearsThePolicePaint) {
    ASSERT_GT(gm->getTextureCount(), 0);
    EXPECT_EQ(gm->getTexture(-1), gm->getTexture(0));
    EXPECT_EQ(gm->getTexture(9999), gm->getTexture(0));
    EXPECT_EQ(gm->getOriginalTexture(28), CarPaints::copPaints().front());
    EXPECT_EQ(gm->getOriginalTexture(99), gm->getOriginalTexture(34));
    EXPECT_EQ(gm->getOriginalPaint(-3), 5);
    // With a one-entry list the count drops to 1, and index 5 falls back to that entry, not to the
    // built-in list.
    gm->vehiclePaints = {CarPaints::vehiclePaints().back()};  // scene data wins when given
    EXPECT_EQ(gm->getTextureCount(), 1);
    EXPECT_EQ(gm->getTexture(5), CarPaints::vehiclePaints().back());
}

TEST_F(Hooks, PhotoModeOnlyWhilePausedAndLeavingResumes) {
    GameObject* cam = GameObject::Create("Main Camera");
    cam->AddComponent<Camera>();
    gm->currentPhase = GameManager::GamePhase::Freeride;
    Engine::HeadlessFrames(60);  // past the unpausing time of the round object's creation
    gm->EnterPhotoMode();
    EXPECT_FALSE(gm->photoModeOn) << "never during play";
    // The first call pauses and the second resumes. getPauseStatus() still answers true at this
    // point, so photo mode cannot rely on it alone; the assert makes sure the refusal below is
    // tested in just that moment.
    gm->Pause();
    gm->Pause();
    ASSERT_TRUE(gm->getPauseStatus()) << "the moment after a resume";
    gm->EnterPhotoMode();
    EXPECT_FALSE(gm->photoModeOn) << "never right after a resume either";
    gm->Pause();
    gm->EnterPhotoMode();
    ASSERT_TRUE(gm->photoModeOn);
    // The raw pointer is only used up to ExitPhotoMode(). Afterwards the handle is asked again,
    // and it must already read null without a frame in between.
    GameObject* photo = gm->photoCam.get();
    ASSERT_NE(photo, nullptr);
    EXPECT_EQ(photo->name(), "PhotoModeCamera");
    EXPECT_FLOAT_EQ(photo->GetComponent<Camera>()->farClipPlane, 1999);
    EXPECT_FLOAT_EQ(photo->GetComponent<Camera>()->depth, 8);
    gm->ExitPhotoMode();
    EXPECT_FALSE(gm->photoModeOn);
    EXPECT_EQ(gm->photoCam.get(), nullptr);
    EXPECT_FALSE(gm->isPaused) << "leaving resumes the game";
}

TEST_F(Hooks, MeshOnlyCopyKeepsOnlyPlacementsAndMeshes) {
    gm->vehicles = {TemplateRef("Car_SEDAN")};
    GameObject* copy = gm->MeshOnlyFromVehiclePrefab(7);  // outside the list: car 0
    ASSERT_NE(copy, nullptr);
    EXPECT_FALSE(copy->activeSelf());
    // The copy is inspected only after a frame has run, so parts whose removal waits for the frame
    // are gone by then.
    Engine::HeadlessFrames(1);
    std::vector<Component*> left;
    // A lambda cannot call itself by name unless it is held in a declared variable, hence
    // std::function and the capture by reference.
    std::function<void(Transform*)> walk = [&](Transform* t) {
        for (Component* c : t->gameObject()->components()) left.push_back(c);
        for (Transform* child : t->children()) walk(child);
    };
    walk(copy->transform());
    for (Component* c : left)
        EXPECT_TRUE(dynamic_cast<Transform*>(c) || dynamic_cast<MeshFilter*>(c) || dynamic_cast<MeshRenderer*>(c))
            << c->type().name;
    EXPECT_EQ(copy->transform()->Find("gunRoot"), nullptr);
    // With an empty list there is no car 0 to fall back to, so the answer is null.
    gm->vehicles.clear();
    EXPECT_EQ(gm->MeshOnlyFromVehiclePrefab(0), nullptr);
}

}  // namespace
