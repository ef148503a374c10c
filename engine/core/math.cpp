/*
 * Builds, blends and measures rotations, turns HSV into RGB, and composes, applies and inverts 4x4
 * matrices. LookRotation reaches its quaternion through a basis matrix, FromToRotation through an
 * axis and an angle, and the blends normalize their result. RotateTowards turns the degrees from
 * Angle into a fraction for SlerpUnclamped, so the two must agree on when rotations count as
 * equal. Nothing is stored between calls. The quaternion formulas expect unit input.
 */
#include "engine/core/math.h"

namespace eng {

namespace {

// fmod keeps the sign of its input, so -90 stays -90 and becomes 270 by the addition. A tiny
// negative angle plus 360 can round to exactly 360, which the last test turns into 0 to keep the
// range half open.
float wrap360(float a) {
    a = std::fmod(a, 360.0f);
    if (a < 0) a += 360.0f;
    if (a >= 360.0f) a -= 360.0f;
    return a;
}

// Each branch divides by s, four times one quaternion component, so the branches pick a component
// that is not small. A positive trace means w is above 0.5; otherwise the largest diagonal entry
// picks x, y or z. A half turn about Y has the diagonal (-1, 1, -1): the trace is -1, the third
// branch gives s = 4 and y = 1. The axes must be orthonormal.
Quaternion fromBasis(Vector3 x, Vector3 y, Vector3 z) {
    // Columns x, y, z of a rotation matrix.
    float m00 = x.x, m10 = x.y, m20 = x.z;
    float m01 = y.x, m11 = y.y, m21 = y.z;
    float m02 = z.x, m12 = z.y, m22 = z.z;
    float trace = m00 + m11 + m22;
    Quaternion q;
    if (trace > 0) {
        float s = std::sqrt(trace + 1.0f) * 2;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        float s = std::sqrt(1.0f + m00 - m11 - m22) * 2;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        float s = std::sqrt(1.0f + m11 - m00 - m22) * 2;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        float s = std::sqrt(1.0f + m22 - m00 - m11) * 2;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return q.normalized();
}

}  // namespace

Vector3 Quaternion::eulerAngles() const {
    // Rows of the rotation matrix Ry * Rx * Rz. The pitch comes from atan2 rather than
    // asin: asin loses most of its precision near straight up or down.
    float m12 = 2 * (y * z - w * x);
    float m02 = 2 * (x * z + w * y), m22 = 1 - 2 * (x * x + y * y);
    float cx = std::sqrt(m02 * m02 + m22 * m22);
    // cx is a square root and so not negative, which keeps the pitch within -90..90 before
    // wrapping: a pitch of -30 is returned as 330.
    float ex = std::atan2(-m12, cx);
    float ey, ez;
    // cx is the cosine of the pitch. Below this limit, about 0.03 degrees from vertical, m02 and
    // m22 are too close to zero to give a reliable yaw.
    if (cx > 5e-4f) {
        float m10 = 2 * (x * y + w * z), m11 = 1 - 2 * (x * x + z * z);
        ey = std::atan2(m02, m22);
        ez = std::atan2(m10, m11);
    } else {
        // Looking straight up or down, yaw and roll turn about the same axis: all goes to yaw.
        float m20 = 2 * (x * z - w * y), m00 = 1 - 2 * (y * y + z * z);
        ey = std::atan2(-m20, m00);
        ez = 0;
    }
    return {wrap360(ex * kRad2Deg), wrap360(ey * kRad2Deg), wrap360(ez * kRad2Deg)};
}

// Keeps forward exact and uses up only to settle the roll, so up need not be perpendicular to it.
// The order Cross(up, z) gives +X for the default axes; swapping the arguments would mirror x.
Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up) {
    if (forward.sqrMagnitude() < 1e-12f) return identity();
    Vector3 z = forward.normalized();
    Vector3 x = Vector3::Cross(up, z);
    if (x.sqrMagnitude() < 1e-12f) {
        // Forward parallel to up: any right vector will do; keep it stable.
        x = Vector3::Cross(std::fabs(z.y) < 0.9f ? Vector3::up() : Vector3::forward(), z);
        if (x.sqrMagnitude() < 1e-12f) x = Vector3::right();
    }
    x = x.normalized();
    // z and x are already perpendicular unit vectors, so y needs no normalizing.
    Vector3 y = Vector3::Cross(z, x);
    return fromBasis(x, y, z);
}

Quaternion Quaternion::FromToRotation(Vector3 from, Vector3 to) {
    Vector3 a = from.normalized(), b = to.normalized();
    if (a.sqrMagnitude() < 1e-12f || b.sqrMagnitude() < 1e-12f) return identity();
    float d = std::clamp(Vector3::Dot(a, b), -1.0f, 1.0f);
    // Nearly equal directions, within about 0.08 degrees, have a cross product too short to give a
    // steady axis.
    if (d > 0.999999f) return identity();
    // Opposite directions have no unique axis, so any perpendicular one serves. From right to
    // left, Cross(right, a) is zero and the up vector supplies the axis (0, 0, -1).
    if (d < -0.999999f) {
        Vector3 axis = Vector3::Cross(Vector3::right(), a);
        if (axis.sqrMagnitude() < 1e-6f) axis = Vector3::Cross(Vector3::up(), a);
        return AngleAxis(180.0f, axis);
    }
    return AngleAxis(std::acos(d) * kRad2Deg, Vector3::Cross(a, b));
}

Quaternion Quaternion::SlerpUnclamped(Quaternion a, Quaternion b, float t) {
    float d = Dot(a, b);
    // q and -q are the same rotation; flipping b makes the blend take the shorter arc.
    if (d < 0) { b = {-b.x, -b.y, -b.z, -b.w}; d = -d; }
    // For a small angle sin(th) nears zero and the weights below would divide by it; a normalized
    // straight blend is close enough here.
    if (d > 0.9995f) {
        Quaternion r{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t};
        return r.normalized();
    }
    float th = std::acos(std::clamp(d, -1.0f, 1.0f));
    float s = std::sin(th);
    float wa = std::sin((1 - t) * th) / s, wb = std::sin(t * th) / s;
    return Quaternion{a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb}.normalized();
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t) {
    return SlerpUnclamped(a, b, std::clamp(t, 0.0f, 1.0f));
}

Quaternion Quaternion::Lerp(Quaternion a, Quaternion b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    if (Dot(a, b) < 0) b = {-b.x, -b.y, -b.z, -b.w};
    return Quaternion{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t}
        .normalized();
}

// The dot product is the cosine of half the angle, hence the doubling; fabs makes q and -q count
// as equal. Angles under about 0.16 degrees come back as exactly 0, which RotateTowards tests for
// before dividing.
float Quaternion::Angle(Quaternion a, Quaternion b) {
    float d = std::min(std::fabs(Dot(a, b)), 1.0f);
    return d > 0.999999f ? 0.0f : std::acos(d) * 2.0f * kRad2Deg;
}

Quaternion Quaternion::RotateTowards(Quaternion from, Quaternion to, float maxDegreesDelta) {
    float angle = Angle(from, to);
    if (angle == 0.0f) return to;
    // With 90 degrees to go and a step of 30, t is 1/3. A negative step gives a negative t and
    // turns away from the target.
    return SlerpUnclamped(from, to, std::min(1.0f, maxDegreesDelta / angle));
}

Color Color::HSVToRGB(float h, float s, float v) {
    s = std::clamp(s, 0.0f, 1.0f);
    v = std::clamp(v, 0.0f, 1.0f);
    // Wraps the hue, so 1.25 and -0.75 both become 0.25. That gives sector 1.5, i = 1 and f = 0.5;
    // at full s and v the result is (0.5, 1, 0).
    h = h - std::floor(h);
    float sector = h * 6.0f;
    int i = static_cast<int>(sector);
    float f = sector - static_cast<float>(i);
    float p = v * (1 - s), q = v * (1 - s * f), t = v * (1 - s * (1 - f));
    // A tiny negative hue can round up to 1 after wrapping and give i = 6; the modulo brings it
    // back to red.
    switch (i % 6) {
        case 0: return {v, t, p};
        case 1: return {q, v, p};
        case 2: return {p, v, t};
        case 3: return {p, q, v};
        case 4: return {t, p, v};
        default: return {v, p, q};
    }
}

// The first three columns are the scaled axes after rotation and the last is the translation, so a
// point is scaled, then rotated, then moved.
Matrix4x4 Matrix4x4::TRS(Vector3 t, Quaternion r, Vector3 s) {
    Matrix4x4 out;
    Vector3 cx = r * Vector3{s.x, 0, 0};
    Vector3 cy = r * Vector3{0, s.y, 0};
    Vector3 cz = r * Vector3{0, 0, s.z};
    out.m[0][0] = cx.x; out.m[0][1] = cx.y; out.m[0][2] = cx.z; out.m[0][3] = 0;
    out.m[1][0] = cy.x; out.m[1][1] = cy.y; out.m[1][2] = cy.z; out.m[1][3] = 0;
    out.m[2][0] = cz.x; out.m[2][1] = cz.y; out.m[2][2] = cz.z; out.m[2][3] = 0;
    out.m[3][0] = t.x;  out.m[3][1] = t.y;  out.m[3][2] = t.z;  out.m[3][3] = 1;
    return out;
}

// The product applies o first and this matrix second, so a parent matrix goes on the left of its
// child's.
Matrix4x4 Matrix4x4::operator*(const Matrix4x4& o) const {
    Matrix4x4 r;
    for (int c = 0; c < 4; ++c)
        for (int row = 0; row < 4; ++row) {
            float s = 0;
            for (int k = 0; k < 4; ++k) s += m[k][row] * o.m[c][k];
            r.m[c][row] = s;
        }
    return r;
}

Vector4 Matrix4x4::operator*(Vector4 v) const {
    return {m[0][0] * v.x + m[1][0] * v.y + m[2][0] * v.z + m[3][0] * v.w,
            m[0][1] * v.x + m[1][1] * v.y + m[2][1] * v.z + m[3][1] * v.w,
            m[0][2] * v.x + m[1][2] * v.y + m[2][2] * v.z + m[3][2] * v.w,
            m[0][3] * v.x + m[1][3] * v.y + m[2][3] * v.z + m[3][3] * v.w};
}

Vector3 Matrix4x4::MultiplyPoint(Vector3 p) const {
    Vector4 r = *this * Vector4{p.x, p.y, p.z, 1};
    // Keeps a w near zero from dividing by zero; the result is then very large instead of infinite
    // or NaN for ordinary input.
    float w = std::fabs(r.w) > 1e-12f ? r.w : 1e-12f;
    return {r.x / w, r.y / w, r.z / w};
}

Vector3 Matrix4x4::MultiplyPoint3x4(Vector3 p) const {
    Vector4 r = *this * Vector4{p.x, p.y, p.z, 1};
    return {r.x, r.y, r.z};
}

// w = 0 cancels the translation column, so directions turn and scale but do not move.
Vector3 Matrix4x4::MultiplyVector(Vector3 v) const {
    Vector4 r = *this * Vector4{v.x, v.y, v.z, 0};
    return {r.x, r.y, r.z};
}

Matrix4x4 Matrix4x4::inverse() const {
    // Gauss-Jordan on a copy; good enough for camera and transform matrices.
    float a[4][8];
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) {
            // The indices swap here and again on the way out, because the elimination works on
            // a[row][column].
            a[r][c] = m[c][r];
            a[r][c + 4] = r == c ? 1.0f : 0.0f;
        }
    for (int col = 0; col < 4; ++col) {
        int pivot = col;
        for (int r = col + 1; r < 4; ++r)
            if (std::fabs(a[r][col]) > std::fabs(a[pivot][col])) pivot = r;
        // A singular matrix, such as a TRS with a zero scale, yields the identity, since that is
        // what a default Matrix4x4 holds. Callers get no other sign of failure.
        if (std::fabs(a[pivot][col]) < 1e-12f) return {};
        if (pivot != col)
            for (int c = 0; c < 8; ++c) std::swap(a[pivot][c], a[col][c]);
        float inv = 1.0f / a[col][col];
        for (int c = 0; c < 8; ++c) a[col][c] *= inv;
        for (int r = 0; r < 4; ++r)
            if (r != col) {
                // f is copied first because the loop below overwrites a[r][col] with zero.
                float f = a[r][col];
                for (int c = 0; c < 8; ++c) a[r][c] -= f * a[col][c];
            }
    }
    Matrix4x4 out;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) out.m[c][r] = a[r][c + 4];
    return out;
}

}  // namespace eng
