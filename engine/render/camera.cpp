/*
 * Turns a camera's transform and lens settings into matrices, view planes and point conversions,
 * and keeps the render module's camera list current. The view and projection matrices are the
 * base: frustum() multiplies them to get the planes that Sees() tests, and WorldToViewportPoint()
 * projects through them. The way back, from screen or viewport to world, uses the field of view or
 * orthographic size directly instead of inverting a matrix. Nothing is cached, so each call
 * reflects the current fields, transform and screen size.
 */
#include "engine/render/camera.h"

#include <algorithm>
#include <cmath>

#include "engine/render/codecs.h"
#include "engine/render/render_module.h"
#include "engine/render/screen.h"

namespace eng {

bool Frustum::Sees(const Bounds& b) const {
    for (const auto& p : planes) {
        // d is the centre's signed distance and r the box's reach along the plane normal. Both
        // grow with the normal's length, so the planes need no normalising.
        float d = p[0] * b.center.x + p[1] * b.center.y + p[2] * b.center.z + p[3];
        float r = std::fabs(p[0]) * b.extents.x + std::fabs(p[1]) * b.extents.y + std::fabs(p[2]) * b.extents.z;
        if (d + r < 0) return false;
    }
    return true;
}

Camera* Camera::main() {
    static const Name mainTag("MainCamera");
    // The first match in the module's list order wins; depth plays no part here.
    for (Camera* c : render::RenderModule::get().cameras())
        if (c->isActiveAndEnabled() && c->gameObject()->CompareTag(mainTag)) return c;
    return nullptr;
}

std::vector<Camera*> Camera::allCameras() {
    std::vector<Camera*> out;
    for (Camera* c : render::RenderModule::get().cameras())
        if (c->isActiveAndEnabled()) out.push_back(c);
    // A stable sort keeps cameras of equal depth in the module's list order.
    std::stable_sort(out.begin(), out.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
    return out;
}

int Camera::allCamerasCount() { return static_cast<int>(allCameras().size()); }

Rect Camera::pixelRect() const {
    float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    // Edges are clamped, not the size: x -0.5 with width 1 leaves 0 to 0.5, half the screen.
    float x0 = std::clamp(rect.x, 0.0f, 1.0f), y0 = std::clamp(rect.y, 0.0f, 1.0f);
    float x1 = std::clamp(rect.x + rect.width, 0.0f, 1.0f), y1 = std::clamp(rect.y + rect.height, 0.0f, 1.0f);
    return {x0 * w, y0 * h, (x1 - x0) * w, (y1 - y0) * h};
}

float Camera::aspect() const {
    Rect p = pixelRect();
    return p.height > 0 ? p.width / p.height : 1.0f;
}

Matrix4x4 Camera::worldToCameraMatrix() const {
    // The game's frame is left-handed with +Z ahead; GL looks down -Z, so flip Z.
    Matrix4x4 m = Matrix4x4::TRS(transform()->position(), transform()->rotation(), Vector3::one()).inverse();
    // Matrices are indexed column first, so element 2 of each column makes up the Z output row.
    for (auto& column : m.m) column[2] = -column[2];
    return m;
}

Matrix4x4 Camera::projectionMatrix() const {
    Matrix4x4 p;
    // Both branches divide by f - n, so far is pushed beyond near: near 0.3 with far 0 gives far
    // 0.301.
    float n = std::max(nearClipPlane, 1e-4f), f = std::max(farClipPlane, n + 1e-3f);
    float a = aspect();
    if (orthographic) {
        float s = orthographicSize != 0 ? orthographicSize : 1.0f;
        p.m[0][0] = 1.0f / (s * a);
        p.m[1][1] = 1.0f / s;
        p.m[2][2] = -2.0f / (f - n);
        p.m[3][2] = -(f + n) / (f - n);
    } else {
        // Cotangent of the half angle: 60 degrees gives about 1.732. The clamp avoids the extremes
        // at 0 and 180.
        float t = 1.0f / std::tan(std::clamp(fieldOfView, 0.01f, 179.0f) * kDeg2Rad * 0.5f);
        p.m[0][0] = t / a;
        p.m[1][1] = t;
        p.m[2][2] = (f + n) / (n - f);
        // Makes clip w the distance in front, so dividing by w shrinks far things; depth then runs
        // from -1 at near to 1 at far.
        p.m[2][3] = -1.0f;
        p.m[3][2] = 2.0f * f * n / (n - f);
        p.m[3][3] = 0.0f;
    }
    return p;
}

Frustum Camera::frustum() const {
    Matrix4x4 m = projectionMatrix() * worldToCameraMatrix();
    auto row = [&](int i, float* out) {
        for (int c = 0; c < 4; ++c) out[c] = m.m[c][i];
    };
    float r0[4], r1[4], r2[4], r3[4];
    row(0, r0);
    row(1, r1);
    row(2, r2);
    row(3, r3);
    Frustum fr;
    for (int c = 0; c < 4; ++c) {
        // A point is inside when -w <= x <= w, and likewise for y and z; each inequality, moved to
        // one side, is a plane whose positive side faces inward.
        fr.planes[0][c] = r3[c] + r0[c];
        fr.planes[1][c] = r3[c] - r0[c];
        fr.planes[2][c] = r3[c] + r1[c];
        fr.planes[3][c] = r3[c] - r1[c];
        fr.planes[4][c] = r3[c] + r2[c];
        fr.planes[5][c] = r3[c] - r2[c];
    }
    return fr;
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
    Vector3 local = Quaternion::Inverse(transform()->rotation()) * (world - transform()->position());
    float z = local.z;
    Vector4 clip = projectionMatrix() * (worldToCameraMatrix() * Vector4{world.x, world.y, world.z, 1});
    // Avoids dividing by zero in the camera's own plane. Behind a perspective camera w is negative
    // and x and y come out mirrored, so check the sign of z first.
    float w = std::fabs(clip.w) > 1e-12f ? clip.w : 1e-12f;
    return {clip.x / w * 0.5f + 0.5f, clip.y / w * 0.5f + 0.5f, z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    Vector3 v = WorldToViewportPoint(world);
    Rect p = pixelRect();
    return {p.x + v.x * p.width, p.y + v.y * p.height, v.z};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 v) const {
    float nx = v.x * 2 - 1, ny = v.y * 2 - 1;
    Vector3 local;
    if (orthographic) {
        local = {nx * orthographicSize * aspect(), ny * orthographicSize, v.z};
    } else {
        float t = std::tan(fieldOfView * kDeg2Rad * 0.5f);
        // The half height grows with distance: at 60 degrees and z 10 it is about 5.77.
        local = {nx * v.z * t * aspect(), ny * v.z * t, v.z};
    }
    return transform()->position() + transform()->rotation() * local;
}

Vector3 Camera::ScreenToWorldPoint(Vector3 s) const {
    Rect p = pixelRect();
    // An empty viewport maps to its centre instead of dividing by zero.
    float vx = p.width > 0 ? (s.x - p.x) / p.width : 0.5f;
    float vy = p.height > 0 ? (s.y - p.y) / p.height : 0.5f;
    return ViewportToWorldPoint({vx, vy, s.z});
}

void Camera::ScreenPointToRay(Vector3 screen, Vector3& origin, Vector3& direction) const {
    // The origin lies on the near plane, not at the camera's position. Taking two depths works for
    // both projections; orthographic rays come out parallel.
    origin = ScreenToWorldPoint({screen.x, screen.y, nearClipPlane});
    Vector3 far = ScreenToWorldPoint({screen.x, screen.y, farClipPlane});
    direction = (far - origin).normalized();
}

// The module lists raw pointers, so a camera must leave before it dies, even if OnDisable() has
// already removed it.
Camera::~Camera() { render::RenderModule::get().remove(this); }
void Camera::OnEnable() { render::RenderModule::get().add(this); }
void Camera::OnDisable() { render::RenderModule::get().remove(this); }

REGISTER_COMPONENT(Camera) {
    t.field("fieldOfView", &Camera::fieldOfView);
    t.field("nearClipPlane", &Camera::nearClipPlane);
    t.field("farClipPlane", &Camera::farClipPlane);
    t.field("orthographic", &Camera::orthographic);
    t.field("orthographicSize", &Camera::orthographicSize);
    t.field("depth", &Camera::depth);
    t.field("cullingMask", &Camera::cullingMask);
    t.field("clearFlags", &Camera::clearFlags);
    t.field("backgroundColor", &Camera::backgroundColor);
    t.field("rect", &Camera::rect);
}

}  // namespace eng
