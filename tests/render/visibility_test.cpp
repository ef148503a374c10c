// Visibility notices come from the cameras' culling, with or without a window.
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/register.h"
#include "engine/render/camera.h"
#include "engine/render/primitives.h"
#include "engine/render/renderer.h"

namespace {

// Keeps the notices in the order they arrive, true for visible and false for invisible, so a test
// can catch a repeated or missing notice as well as a wrong one.
class SeenProbe : public eng::Component {
public:
    std::vector<bool> notices;
    void OnBecameVisible() override { notices.push_back(true); }
    void OnBecameInvisible() override { notices.push_back(false); }
};

// Plain pointers to objects made through GameObject::Create and AddComponent; the rig does not own
// them and deletes nothing.
struct Rig {
    eng::Camera* camera;
    eng::GameObject* box;
    SeenProbe* probe;
};

// The camera keeps its starting place and direction, so tests put the box in view by giving it a
// positive z. The far plane is set to 100 so that a box at z 150 falls beyond it.
Rig makeRig() {
    auto* cam = eng::GameObject::Create("Camera");
    auto* c = cam->AddComponent<eng::Camera>();
    c->farClipPlane = 100;
    auto* box = eng::GameObject::Create("Box");
    box->AddComponent<eng::MeshFilter>()->sharedMesh = eng::primitives::Box();
    box->AddComponent<eng::MeshRenderer>();
    return {c, box, box->AddComponent<SeenProbe>()};
}

TEST(Visibility, NoticesFollowAnObjectOutOfViewAndBack) {
    Rig r = makeRig();
    struct Step {
        eng::Vector3 at;
        bool visible;
    };
    // Ahead, behind, beyond the far plane, off to the side, ahead again.
    const Step steps[] = {{{0, 0, 10}, true}, {{0, 0, -10}, false}, {{0, 0, 10}, true},
                          {{0, 0, 150}, false}, {{200, 0, 10}, false}, {{1, 1, 20}, true}};
    // A notice is due when visibility changes, not once a frame, and the box starts out unseen.
    // The six steps thus give five notices: true, false, true, false, true. The step to the side
    // adds none because the box was already out of view.
    std::vector<bool> expected;
    bool last = false;
    for (const Step& s : steps) {
        r.box->transform()->setPosition(s.at);
        // Visibility is worked out as a frame is run, so the new position shows in isVisible and
        // in the notices after this call.
        eng::Engine::HeadlessFrames(1);
        EXPECT_EQ(r.box->GetComponent<eng::MeshRenderer>()->isVisible(), s.visible) << s.at.x << "," << s.at.z;
        if (s.visible != last) expected.push_back(s.visible);
        last = s.visible;
    }
    EXPECT_EQ(r.probe->notices, expected);
}

TEST(Visibility, CullingMaskAndDisabledCamerasSeeNothing) {
    Rig r = makeRig();
    r.box->transform()->setPosition({0, 0, 10});
    r.box->setLayer(5);
    // The box is straight ahead, but clearing bit 5 takes its layer out of the camera's mask, so
    // layer filtering alone keeps it unseen.
    r.camera->cullingMask = eng::LayerMask::Everything & ~eng::LayerMask::Bit(5);
    eng::Engine::HeadlessFrames(2);
    // An object that has not been seen yet gets no invisible notice either, so the list is still
    // empty after two frames.
    EXPECT_TRUE(r.probe->notices.empty());
    r.camera->cullingMask = eng::LayerMask::Everything;
    eng::Engine::HeadlessFrames(1);
    // With the only camera off nothing sees the box, which must be told so just as if it had left
    // the view.
    r.camera->setEnabled(false);
    eng::Engine::HeadlessFrames(1);
    EXPECT_EQ(r.probe->notices, (std::vector<bool>{true, false}));
}

TEST(Visibility, ARendererSwitchedOffWhileSeenIsReportedUnseen) {
    Rig r = makeRig();
    r.box->transform()->setPosition({0, 0, 10});
    eng::Engine::HeadlessFrames(1);
    auto* renderer = r.box->GetComponent<eng::MeshRenderer>();
    renderer->setEnabled(false);
    // Two frames pass while the renderer is off, yet the expected list holds a single false: the
    // notice is not repeated.
    eng::Engine::HeadlessFrames(2);
    renderer->setEnabled(true);
    eng::Engine::HeadlessFrames(1);
    EXPECT_EQ(r.probe->notices, (std::vector<bool>{true, false, true}));
    // A whole object switched off hears nothing (it runs no callbacks), and is seen anew
    // when it comes back.
    r.box->SetActive(false);
    eng::Engine::HeadlessFrames(1);
    r.box->SetActive(true);
    eng::Engine::HeadlessFrames(1);
    EXPECT_EQ(r.probe->notices, (std::vector<bool>{true, false, true, true}));
}

// The box moves up while its depth stays the same, so the change from seen to unseen comes from
// the height of the orthographic view and not from the near or far plane.
TEST(Visibility, OrthographicCameraCullsByItsBox) {
    Rig r = makeRig();
    r.camera->orthographic = true;
    r.camera->orthographicSize = 5;
    r.box->transform()->setPosition({0, 4, 10});
    eng::Engine::HeadlessFrames(1);
    EXPECT_TRUE(r.box->GetComponent<eng::MeshRenderer>()->isVisible());
    r.box->transform()->setPosition({0, 7, 10});
    eng::Engine::HeadlessFrames(1);
    EXPECT_FALSE(r.box->GetComponent<eng::MeshRenderer>()->isVisible());
}

// The camera is moved and turned so that its axes do not line up with the world's; a mix-up of
// axes or signs would then show. The screen point carries depth in z, which ScreenToWorldPoint
// needs to find the way back.
TEST(CameraMath, ScreenPointsRoundTrip) {
    Rig r = makeRig();
    r.camera->transform()->setPosition({3, 2, -5});
    r.camera->transform()->setEulerAngles({10, 20, 0});
    for (eng::Vector3 p : {eng::Vector3{3, 2, 5}, eng::Vector3{6, 0, 10}, eng::Vector3{-2, 4, 30}}) {
        eng::Vector3 s = r.camera->WorldToScreenPoint(p);
        eng::Vector3 back = r.camera->ScreenToWorldPoint(s);
        EXPECT_NEAR((back - p).magnitude(), 0.0f, 1e-3f);
    }
    // The point straight ahead lands in the middle of the screen.
    eng::Vector3 mid = r.camera->WorldToViewportPoint(r.camera->transform()->position() +
                                                      r.camera->transform()->forward() * 7);
    // Viewport coordinates run from 0 to 1, so the centre is 0.5 on both axes, and z is the
    // distance of 7 units in front of the camera.
    EXPECT_NEAR(mid.x, 0.5f, 1e-4f);
    EXPECT_NEAR(mid.y, 0.5f, 1e-4f);
    EXPECT_NEAR(mid.z, 7.0f, 1e-4f);
}

}  // namespace
