// Cameras: each enabled camera draws the layers of its culling mask, in depth order (lowest
// first), into its viewport. A camera also culls in headless runs, so visibility notices
// follow what each camera would see.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/gameobject.h"
#include "engine/core/layers.h"
#include "engine/render/geometry.h"

namespace eng {

// The six planes of a camera's view in world space; a box is seen when it is not wholly
// outside any of them.
struct Frustum {
    float planes[6][4];
    bool Sees(const Bounds& b) const;
};

enum class CameraClearFlags { Skybox = 1, SolidColor = 2, Depth = 3, Nothing = 4 };

class Camera : public Component {
public:
    float fieldOfView = 60.0f;       // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    bool orthographic = false;
    float orthographicSize = 5.0f;   // half the view height in world units
    float depth = 0.0f;
    LayerBits cullingMask = LayerMask::Everything;
    CameraClearFlags clearFlags = CameraClearFlags::Skybox;
    Color backgroundColor{0.19215687f, 0.3019608f, 0.4745098f, 0.0f};
    Rect rect{0, 0, 1, 1};           // viewport, fractions of the screen

    // The first enabled camera tagged "MainCamera", or null.
    static Camera* main();
    static std::vector<Camera*> allCameras();   // enabled ones, by depth
    static int allCamerasCount();

    float aspect() const;
    // Screen size in pixels of this camera's viewport.
    Rect pixelRect() const;
    Matrix4x4 worldToCameraMatrix() const;   // into the renderer's right-handed view frame
    Matrix4x4 projectionMatrix() const;

    // Screen points are pixels from the bottom-left corner, z the distance in front.
    Vector3 WorldToScreenPoint(Vector3 world) const;
    Vector3 WorldToViewportPoint(Vector3 world) const;
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;
    // The ray from the camera through a screen point: origin and unit direction.
    void ScreenPointToRay(Vector3 screen, Vector3& origin, Vector3& direction) const;

    // True when the box lies at least partly inside this camera's view.
    bool SeesBounds(const Bounds& b) const { return frustum().Sees(b); }
    Frustum frustum() const;

    ~Camera() override;
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace eng
