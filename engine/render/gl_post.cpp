// Each camera with effects draws into an offscreen colour and depth picture the size of the
// screen, inside its own viewport. Its passes then run in this order: the sky behind the
// scene (before the camera draws), ambient occlusion from the depth (half size), a blurred
// copy for depth of field and tilt-shift (half size), the bright parts blurred for bloom
// (quarter size), FXAA over the sharp picture, and one final program for the rest (motion
// blur, colour grading, fringes, vignette, grain, the tape distortion), written to the
// screen. The final program is built per set of passes that are on, so an effect that is off
// costs nothing.
#include "engine/render/gl_post.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <unordered_map>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/render/gl_program.h"
#include "engine/render/screen.h"

namespace eng::render {

namespace {

// One triangle over the viewport; vUV runs over the camera's part of the source pictures.
const char* kQuadVertex = R"(
uniform vec4 uRect;
out vec2 vUV;
out vec2 vCam;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    vCam = p;
    vUV = uRect.xy + p * uRect.zw;
    gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Shared by the passes: the camera's depth as metres, the view ray, a hash.
const char* kCommon = R"(
in vec2 vUV;
in vec2 vCam;     // 0..1 over the camera's viewport
out vec4 oColor;
uniform vec2 uNearFar;
uniform mat4 uInvViewProj;
float metres(float d) {
    float z = d * 2.0 - 1.0;
    return 2.0 * uNearFar.x * uNearFar.y / (uNearFar.y + uNearFar.x - z * (uNearFar.y - uNearFar.x));
}
vec3 worldAt(vec2 cam, float d) {
    vec4 p = uInvViewProj * vec4(cam * 2.0 - 1.0, d * 2.0 - 1.0, 1.0);
    return p.xyz / p.w;
}
float hash(vec2 p) {
    vec3 q = fract(vec3(p.xyx) * 0.1031);
    q += dot(q, q.yzx + 33.33);
    return fract((q.x + q.y) * q.z);
}
)";

// The ray runs from the camera to the far plane (depth 1.0), and its upward part e picks the
// colour. Below -0.05 it is pure horizon, at 0.25 pure middle, from 0.9 up pure zenith; both
// branches give uMiddle at 0.25, so no seam shows. At e = 0.1 the first blend is at (0.1 + 0.05) /
// 0.3 = 0.5, half horizon and half middle.
const char* kSky = R"(
uniform vec3 uCamPos;
uniform vec3 uHorizon, uMiddle, uZenith;
void main() {
    vec3 dir = normalize(worldAt(vCam, 1.0) - uCamPos);
    float e = dir.y;
    vec3 c = e < 0.25 ? mix(uHorizon, uMiddle, smoothstep(-0.05, 0.25, e)) : mix(uMiddle, uZenith, smoothstep(0.25, 0.9, e));
    oColor = vec4(c, 1.0);
}
)";

// Eight taps on a disc turned per pixel; a tap nearer the camera than the centre by up to
// twice the radius shades it.
const char* kOcclusionShader = R"(
uniform sampler2D uDepth;
uniform float uRadius;
uniform float uProjY;   // pixels-per-metre factor: 1 / tan(half the field of view)
uniform vec2 uRectSize;
void main() {
    float d = texture(uDepth, vUV).r;
    if (d >= 0.9999) { oColor = vec4(1.0); return; }
    float z = metres(d);
    float r = uRadius * uProjY / z * 0.5;
    float a = hash(gl_FragCoord.xy) * 6.2831;
    float occ = 0.0;
    for (int i = 0; i < 8; ++i) {
        float t = a + float(i) * 0.785398;
        float s = (float(i) + 1.0) / 8.0;
        vec2 o = vec2(cos(t), sin(t)) * r * s;
        float zs = metres(texture(uDepth, vUV + o * uRectSize).r);
        float dz = z - zs;
        occ += step(0.05, dz) * (1.0 - smoothstep(uRadius, uRadius * 2.0, dz));
    }
    oColor = vec4(vec3(1.0 - occ / 8.0), 1.0);
}
)";

// A downsample: plain, or only what is brighter than the threshold (bloom).
const char* kDown = R"(
uniform sampler2D uSource;
uniform vec2 uTexel;
uniform float uThreshold;   // below 0: plain
void main() {
    vec3 c = 0.25 * (texture(uSource, vUV + vec2(-uTexel.x, -uTexel.y)).rgb + texture(uSource, vUV + vec2(uTexel.x, -uTexel.y)).rgb +
                     texture(uSource, vUV + vec2(-uTexel.x, uTexel.y)).rgb + texture(uSource, vUV + vec2(uTexel.x, uTexel.y)).rgb);
    if (uThreshold >= 0.0) {
        float l = max(c.r, max(c.g, c.b));
        c *= max(l - uThreshold, 0.0) / max(l, 0.0001) / max(1.0 - uThreshold, 0.05);
    }
    oColor = vec4(c, 1.0);
}
)";

// Nine taps along one axis.
const char* kBlur = R"(
uniform sampler2D uSource;
uniform vec2 uStep;
void main() {
    vec3 c = texture(uSource, vUV).rgb * 0.2270;
    c += (texture(uSource, vUV + uStep * 1.385).rgb + texture(uSource, vUV - uStep * 1.385).rgb) * 0.3162;
    c += (texture(uSource, vUV + uStep * 3.231).rgb + texture(uSource, vUV - uStep * 3.231).rgb) * 0.0703;
    oColor = vec4(c, 1.0);
}
)";

// FXAA: along an edge found from the luma of the four neighbours, two taps each side.
const char* kFxaa = R"(
uniform sampler2D uSource;
uniform vec2 uTexel;
float luma(vec3 c) { return dot(c, vec3(0.299, 0.587, 0.114)); }
void main() {
    vec3 m = texture(uSource, vUV).rgb;
    float lm = luma(m);
    float ln = luma(texture(uSource, vUV + vec2(0.0, uTexel.y)).rgb);
    float ls = luma(texture(uSource, vUV - vec2(0.0, uTexel.y)).rgb);
    float le = luma(texture(uSource, vUV + vec2(uTexel.x, 0.0)).rgb);
    float lw = luma(texture(uSource, vUV - vec2(uTexel.x, 0.0)).rgb);
    float lo = min(lm, min(min(ln, ls), min(le, lw))), hi = max(lm, max(max(ln, ls), max(le, lw)));
    if (hi - lo < max(0.0312, hi * 0.125)) { oColor = vec4(m, 1.0); return; }
    vec2 dir = vec2(-((ln + ls) - 2.0 * lm), (le + lw) - 2.0 * lm);
    dir = abs(dir.x) > abs(dir.y) ? vec2(0.0, sign(dir.x)) : vec2(sign(dir.y), 0.0);
    vec2 along = vec2(dir.y, dir.x) * uTexel;
    vec3 a = 0.5 * (texture(uSource, vUV + along * 0.5).rgb + texture(uSource, vUV - along * 0.5).rgb);
    vec3 b = 0.5 * a + 0.25 * (texture(uSource, vUV + along * 1.5).rgb + texture(uSource, vUV - along * 1.5).rgb);
    float lb = luma(b);
    vec3 across = 0.5 * (m + texture(uSource, vUV + dir * uTexel * 0.5).rgb);
    oColor = vec4(mix(lb < lo || lb > hi ? a : b, across, 0.25), 1.0);
}
)";

// The blocks run top to bottom and each works on the colour left by the one before. The tape
// shifts move uv first, so the scene, blurred, bloom and occlusion lookups shift together. A block
// whose define is missing is compiled out along with its texture reads. For focus, with distance
// 10, sharp size 2 and aperture 0.5, a point at 14 metres gets (4 - 1) / 6 * 0.5 * 2 = 0.5, an
// even mix of sharp and blurred.
const char* kFinal = R"(
uniform vec4 uRect;
uniform sampler2D uScene;
uniform sampler2D uDepth;
uniform sampler2D uBlurred;
uniform sampler2D uBloom;
uniform sampler2D uOcclusion;
uniform vec2 uTexel;
uniform float uTime;
uniform mat4 uPrevViewProj;
uniform vec4 uFocus;        // distance, sharp size, aperture
uniform vec2 uTilt;         // sharp half height, strength
uniform float uMotion;
uniform float uOcclusionStrength;
uniform vec2 uBloomAmount;  // intensity
uniform vec4 uGrade;        // exposure, contrast, saturation
uniform vec3 uTint;
uniform float uAberration;
uniform vec2 uVignette;     // intensity, smoothness
uniform float uGrain;
uniform vec2 uLines;        // screen lines, tape noise amount
float luma(vec3 c) { return dot(c, vec3(0.2126, 0.7152, 0.0722)); }
void main() {
    vec2 uv = vUV;
#ifdef TAPE
    float line = floor(vCam.y * uLines.x);
    float tick = floor(uTime * 24.0);
#ifdef TWEAK
    uv.x += (hash(vec2(line, tick)) - 0.5) * 0.0015;
#endif
#ifdef TAPE_NOISE
    // Thick bands of the picture torn sideways, more of them the larger the amount.
    float band = floor(vCam.y * 12.0);
    float torn = step(1.0 - uLines.y * 0.5, hash(vec2(band, tick * 1.7)));
    uv.x += torn * (hash(vec2(tick, band)) - 0.5) * 0.04;
#endif
#endif
    vec2 dUV = (vCam - 0.5);
#ifdef ABERRATION
    vec2 off = dUV * uAberration * 0.02 * uRect.zw;
    vec3 c = vec3(texture(uScene, uv + off).r, texture(uScene, uv).g, texture(uScene, uv - off).b);
#else
    vec3 c = texture(uScene, uv).rgb;
#endif
#ifdef BLEED
    c.r = mix(c.r, texture(uScene, uv - vec2(uTexel.x * 3.0, 0.0)).r, 0.5);
    c.b = mix(c.b, texture(uScene, uv + vec2(uTexel.x * 3.0, 0.0)).b, 0.5);
#endif
#if defined(DOF) || defined(TILT) || defined(MOTION)
    float depth = texture(uDepth, uv).r;
#endif
#if defined(DOF) || defined(TILT)
    float coc = 0.0;
#ifdef DOF
    if (depth < 0.9999) coc = clamp((abs(metres(depth) - uFocus.x) - 0.5 * uFocus.y) / max(uFocus.y * 3.0, 0.1) * uFocus.z * 2.0, 0.0, 1.0);
    else coc = clamp(uFocus.z * 2.0, 0.0, 1.0);
#endif
#ifdef TILT
    coc = max(coc, clamp((abs(vCam.y - 0.5) * 2.0 - uTilt.x) / max(1.0 - uTilt.x, 0.01), 0.0, 1.0) * uTilt.y);
#endif
    c = mix(c, texture(uBlurred, uv).rgb, coc);
#endif
#ifdef MOTION
    {
        // The camera's own movement since the last frame; the near picture (the car the
        // camera follows) is left sharp.
        vec3 w = worldAt(vCam, depth);
        vec4 prev = uPrevViewProj * vec4(w, 1.0);
        vec2 was = prev.xy / prev.w * 0.5 + 0.5;
        vec2 vel = (vCam - was) * uMotion;
        float len = length(vel);
        if (len > 0.03) vel *= 0.03 / len;
        float m = depth >= 0.9999 ? 1.0 : smoothstep(8.0, 25.0, metres(depth));
        vel *= m * uRect.zw;
        vec3 sum = c;
        for (int i = 1; i < 6; ++i) sum += texture(uScene, uv - vel * (float(i) / 5.0 - 0.5)).rgb;
        c = sum / 6.0;
    }
#endif
#ifdef OCCLUSION
    c *= mix(1.0, texture(uOcclusion, uv).r, uOcclusionStrength);
#endif
#ifdef BLOOM
    c += texture(uBloom, uv).rgb * uBloomAmount.x;
#endif
#ifdef GRADE
    c *= exp2(uGrade.x) * uTint;
    c = mix(vec3(luma(c)), c, uGrade.z);
    c = (c - 0.5) * uGrade.y + 0.5;
#endif
#ifdef VIGNETTE
    {
        float r = length(dUV) * 1.4142;
        c *= 1.0 - clamp(uVignette.x, 0.0, 1.0) * smoothstep(0.4, 0.7 + uVignette.y, r);
    }
#endif
#ifdef GRAIN
    c += (hash(gl_FragCoord.xy + fract(uTime * 7.13) * vec2(131.0, 71.0)) - 0.5) * uGrain * (1.0 - 0.5 * luma(c));
#endif
#ifdef TAPE
    {
        float s = sin(vCam.y * uLines.x * 3.14159);
        c *= 0.8 + 0.2 * s * s;
#ifdef TAPE_NOISE
        float speck = hash(vec2(floor(gl_FragCoord.x * 0.5) + tick * 17.0, floor(gl_FragCoord.y * 0.5)));
        c = mix(c, vec3(speck), step(1.0 - uLines.y * 0.12, hash(vec2(gl_FragCoord.y, tick))) * 0.8);
#endif
#ifdef SIGNAL_NOISE
        c += (hash(gl_FragCoord.xy + tick) - 0.5) * 0.06;
#endif
    }
#endif
    oColor = vec4(clamp(c, 0.0, 1.0), 1.0);
}
)";

// One bit per block of kFinal, so a set of passes is a single number that also serves as the key
// in finals_: bloom with vignette is 512 + 2048 = 2560. A new value must be the next free power of
// two.
enum Feature : unsigned {
    kTape = 1, kTweak = 2, kTapeNoise = 4, kAberration = 8, kBleed = 16, kDof = 32, kTilt = 64, kMotion = 128,
    kOcclusion = 256, kBloom = 512, kGrade = 1024, kVignette = 2048, kGrain = 4096, kSignalNoise = 8192
};
// The names must match the #ifdef tests in kFinal letter for letter. A bit without a row here
// still makes its own key in finals_, but its block stays compiled out.
const std::pair<unsigned, const char*> kDefines[] = {
    {kTape, "TAPE"}, {kTweak, "TWEAK"}, {kTapeNoise, "TAPE_NOISE"}, {kAberration, "ABERRATION"}, {kBleed, "BLEED"},
    {kDof, "DOF"}, {kTilt, "TILT"}, {kMotion, "MOTION"}, {kOcclusion, "OCCLUSION"}, {kBloom, "BLOOM"},
    {kGrade, "GRADE"}, {kVignette, "VIGNETTE"}, {kGrain, "GRAIN"}, {kSignalNoise, "SIGNAL_NOISE"}};

// Turns the chain's switches into the key for finalProgram. Sky and FXAA have no bit because they
// run as programs of their own; depth of field, bloom and occlusion have one because the final
// program must mix in what their earlier passes made.
unsigned featuresOf(const PostChain& c) {
    unsigned f = 0;
    // The tape's sub-switches count only while the tape itself is on. With the tape off, a
    // leftover signalTweak or tapeNoise would otherwise build another program that draws the same
    // picture, since those blocks sit inside the TAPE block.
    if (c.tape) {
        f |= kTape;
        if (c.signalTweak) f |= kTweak;
        if (c.tapeNoise) f |= kTapeNoise;
        if (c.colorBleed) f |= kBleed;
        if (c.signalNoise) f |= kSignalNoise;
    }
    if (c.chromaticAberration) f |= kAberration;
    if (c.depthOfField) f |= kDof;
    if (c.tiltShift) f |= kTilt;
    if (c.motionBlur) f |= kMotion;
    if (c.ambientOcclusion) f |= kOcclusion;
    if (c.bloom) f |= kBloom;
    if (c.colorGrading) f |= kGrade;
    if (c.vignette) f |= kVignette;
    if (c.grain) f |= kGrain;
    return f;
}

// Plain GL names with the size their storage was last given; 0 means not created yet. There is no
// destructor and a copy would share the same GL objects, so the owner must call freeTarget.
struct Target {
    GLuint fbo = 0, color = 0, depth = 0;
    int width = 0, height = 0;
};

// Acts on the texture bound to GL_TEXTURE_2D, so bind `tex` before the call. The default minifying
// filter wants mipmaps, and these textures have a single level, so without this they would be
// incomplete and could not be sampled.
void setLinear(GLuint tex) {
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

// Cheap to call every frame: it returns at once while the size is unchanged. On a change the same
// GL names get new storage, so the old picture is lost but names already held stay valid. Width
// and height must be at least 1, which callers ensure.
void sizeTarget(Target& t, int w, int h, bool withDepth) {
    if (t.width == w && t.height == h && t.fbo) return;
    if (!t.fbo) glGenFramebuffers(1, &t.fbo);
    if (!t.color) glGenTextures(1, &t.color);
    t.width = w;
    t.height = h;
    glBindTexture(GL_TEXTURE_2D, t.color);
    // A null pointer allocates without uploading, so the contents are undefined until something
    // draws there. RGBA8 also clamps what is written to 0..1, so no stored colour is brighter than
    // 1.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    setLinear(t.color);
    glBindFramebuffer(GL_FRAMEBUFFER, t.fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t.color, 0);
    if (withDepth) {
        if (!t.depth) glGenTextures(1, &t.depth);
        glBindTexture(GL_TEXTURE_2D, t.depth);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, w, h, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
        // Depth is read unfiltered: blending a near and a far texel would give a distance where no
        // surface is. GLES 3.0 also does not allow linear filtering of a plain depth texture.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, t.depth, 0);
    }
    glBindTexture(GL_TEXTURE_2D, 0);
}

// GL ignores the name 0 in these deletes, so a target that was never sized, or has no depth, can
// be passed too. The reset lets a later sizeTarget start afresh.
void freeTarget(Target& t) {
    glDeleteFramebuffers(1, &t.fbo);
    glDeleteTextures(1, &t.color);
    glDeleteTextures(1, &t.depth);
    t = {};
}

// After one successful init, each camera goes through begin, its own drawing, then end, before the
// next camera starts. The targets are shared by the cameras, and scene_ and screenFbo_ carry state
// from begin to end, so two cameras' calls must not interleave. A current GL context is needed
// throughout, including for destruction.
class GlPostStack final : public PostBackend {
public:
    // Builds the fixed programs at once and leaves the final ones to first use, apart from set 0.
    // That one is checked here because finalProgram falls back to it. On false the destructor
    // frees whatever was already made.
    bool init(bool gles) {
        header_ = ShaderHeader(gles);
        std::string common = kCommon;
        sky_ = LinkProgram(header_.c_str(), kQuadVertex, (common + kSky).c_str());
        occlusion_ = LinkProgram(header_.c_str(), kQuadVertex, (common + kOcclusionShader).c_str());
        down_ = LinkProgram(header_.c_str(), kQuadVertex, (common + kDown).c_str());
        blur_ = LinkProgram(header_.c_str(), kQuadVertex, (common + kBlur).c_str());
        fxaa_ = LinkProgram(header_.c_str(), kQuadVertex, (common + kFxaa).c_str());
        if (!sky_ || !occlusion_ || !down_ || !blur_ || !fxaa_ || !finalProgram(0)) return false;
        // The vertex shader makes its positions from gl_VertexID, so there are no attributes or
        // buffers, but a core profile still refuses to draw without a vertex array bound.
        glGenVertexArrays(1, &vao_);
        return true;
    }

    ~GlPostStack() override {
        for (Target* t : {&scene_, &sharp_, &half_[0], &half_[1], &quarter_[0], &quarter_[1], &occlusionTarget_})
            freeTarget(*t);
        for (auto& [k, p] : finals_) glDeleteProgram(p);
        for (GLuint p : {sky_, occlusion_, down_, blur_, fxaa_}) glDeleteProgram(p);
        glDeleteVertexArrays(1, &vao_);
    }

    // Leaves scene_ bound, with the viewport and scissor box set to the camera's rectangle and the
    // depth there cleared, ready for the camera to draw. True means the sky has filled the colour.
    // False means no sky was drawn, and the target is still bound unless the screen has no area.
    bool begin(Camera* cam, const PostChain& chain) override {
        const int w = Screen::width(), h = Screen::height();
        if (w < 1 || h < 1) return false;
        // The target has the size of the whole screen, not of the viewport, so the camera's pixel
        // coordinates are the same in both and several viewports can share it.
        sizeTarget(scene_, w, h, true);
        glGetIntegerv(GL_FRAMEBUFFER_BINDING, &screenFbo_);
        Rect px = cam->pixelRect();
        const GLint x = static_cast<GLint>(px.x), y = static_cast<GLint>(px.y);
        const GLsizei rw = static_cast<GLsizei>(px.width), rh = static_cast<GLsizei>(px.height);
        // A camera that keeps the picture under it works on a copy of that picture.
        const bool clearsColor = cam->clearFlags == CameraClearFlags::SolidColor || cam->clearFlags == CameraClearFlags::Skybox;
        // The scissor test also clips blits, so a box left over from earlier drawing would cut the
        // copy short.
        glDisable(GL_SCISSOR_TEST);
        if (!clearsColor) {
            glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(screenFbo_));
            glBindFramebuffer(GL_DRAW_FRAMEBUFFER, scene_.fbo);
            glBlitFramebuffer(x, y, x + rw, y + rh, x, y, x + rw, y + rh, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        }
        // The blit bound separate read and draw framebuffers; this sets both again.
        glBindFramebuffer(GL_FRAMEBUFFER, scene_.fbo);
        glViewport(x, y, rw, rh);
        // glClear ignores the viewport but obeys the scissor, so the box keeps the clear inside
        // this camera's rectangle.
        glScissor(x, y, rw, rh);
        glEnable(GL_SCISSOR_TEST);
        // With depth writes masked off, glClear would leave the old depth in place.
        glDepthMask(GL_TRUE);
        glClear(GL_DEPTH_BUFFER_BIT);
        glDisable(GL_SCISSOR_TEST);
        // A camera that keeps the picture under it gets no sky, which would paint over the copy
        // just made.
        if (!chain.sky || !clearsColor) return false;
        // Turning the depth test off also stops depth writes, so the cleared 1.0 stays behind the
        // sky. Scene drawing can then cover it, and the later passes recognise sky by a depth of
        // 0.9999 or more.
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_BLEND);
        glDisable(GL_CULL_FACE);
        // glUniform calls act on the program in use, so this must come before setView, setColor
        // and fullScreen.
        glUseProgram(sky_);
        setView(sky_, cam);
        Vector3 p = cam->transform()->position();
        glUniform3f(glGetUniformLocation(sky_, "uCamPos"), p.x, p.y, p.z);
        setColor(sky_, "uHorizon", chain.skyHorizon);
        setColor(sky_, "uMiddle", chain.skyMiddle);
        setColor(sky_, "uZenith", chain.skyZenith);
        fullScreen(sky_, rectOf(cam));
        return true;
    }

    // Reads what was drawn since begin for the same camera and runs the passes in an order where
    // each one's input is ready. The helper passes fill their own targets first, then the final
    // program combines them.
    void end(Camera* cam, const PostChain& chain) override {
        const int w = scene_.width, h = scene_.height;
        Rect r = rectOf(cam);
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_BLEND);
        glDisable(GL_CULL_FACE);
        glDisable(GL_SCISSOR_TEST);
        glDepthMask(GL_FALSE);
        // The picture the next pass reads. The blurred and bloom copies are taken from the raw
        // scene; after FXAA it points at the smoothed picture, which only the final program sees.
        GLuint source = scene_.color;
        if (chain.ambientOcclusion) {
            sizeTarget(occlusionTarget_, std::max(1, w / 2), std::max(1, h / 2), false);
            into(occlusionTarget_, r);
            glUseProgram(occlusion_);
            setView(occlusion_, cam);
            bindTexture(occlusion_, "uDepth", 0, scene_.depth);
            glUniform1f(glGetUniformLocation(occlusion_, "uRadius"), chain.aoRadius);
            // Turns a size in metres at a given depth into a share of the viewport's height. A
            // field of view of 60 gives 1 / tan(30°) = 1.732, so a radius of 0.5 m at 10 m covers
            // 0.5 * 1.732 / 10 * 0.5 = 0.043 of the height. The clamp keeps the tangent away from
            // zero and infinity.
            glUniform1f(glGetUniformLocation(occlusion_, "uProjY"),
                        1.0f / std::tan(std::clamp(cam->fieldOfView, 1.0f, 179.0f) * kDeg2Rad * 0.5f));
            // The shader's offsets are shares of the height on both axes. Dividing x by the aspect
            // keeps the disc round on screen: at 16:9 over the full screen, 0.043 of the height
            // becomes 0.024 of the width. The rectangle's size then scales both to texture space.
            glUniform2f(glGetUniformLocation(occlusion_, "uRectSize"), r.width / cam->aspect(), r.height);
            fullScreen(occlusion_, r);
        }
        // Both effects share one blurred picture, as the final program takes the larger of their
        // two amounts. The threshold of -1 asks for a plain copy.
        if (chain.depthOfField || chain.tiltShift) blurred(half_, 2, source, -1, r);
        // The part above the threshold is stretched back to full range: with 0.8, a brightest
        // channel of 0.9 becomes (0.9 - 0.8) / 0.2 = 0.5 and 1.0 stays 1.0. As stored colours end
        // at 1, a threshold of 1 or more gives no bloom.
        if (chain.bloom) blurred(quarter_, 4, source, chain.bloomThreshold, r);
        if (chain.fxaa) {
            // FXAA needs a target of its own, since a texture must not be read while it is being
            // drawn to.
            sizeTarget(sharp_, w, h, false);
            into(sharp_, r);
            glUseProgram(fxaa_);
            bindTexture(fxaa_, "uSource", 0, source);
            glUniform2f(glGetUniformLocation(fxaa_, "uTexel"), 1.0f / static_cast<float>(w), 1.0f / static_cast<float>(h));
            fullScreen(fxaa_, r);
            source = sharp_.color;
        }

        // The last program, into the screen.
        GLuint prog = finalProgram(featuresOf(chain));
        glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(screenFbo_));
        Rect px = cam->pixelRect();
        glViewport(static_cast<GLint>(px.x), static_cast<GLint>(px.y), static_cast<GLsizei>(px.width),
                   static_cast<GLsizei>(px.height));
        glUseProgram(prog);
        setView(prog, cam);
        // Each picture keeps its own texture unit. A picture whose effect is off may be name 0 or
        // hold an old frame; that does no harm, because the block that would read it is compiled
        // out.
        bindTexture(prog, "uScene", 0, source);
        bindTexture(prog, "uDepth", 1, scene_.depth);
        bindTexture(prog, "uBlurred", 2, half_[0].color);
        bindTexture(prog, "uBloom", 3, quarter_[0].color);
        bindTexture(prog, "uOcclusion", 4, occlusionTarget_.color);
        // A uniform that the chosen program does not use has location -1, and GL silently ignores
        // a write there. That is why the values below are set without asking which passes are on.
        auto u = [prog](const char* name) { return glGetUniformLocation(prog, name); };
        glUniform2f(u("uTexel"), 1.0f / static_cast<float>(w), 1.0f / static_cast<float>(h));
        glUniform1f(u("uTime"), Time::realtimeSinceStartup());
        Matrix4x4 vp = cam->projectionMatrix() * cam->worldToCameraMatrix();
        auto prev = previous_.find(cam);
        // A camera seen for the first time uses its current view as the previous one, so its
        // motion comes out as zero instead of a streak from nowhere.
        Matrix4x4 before = prev == previous_.end() ? vp : prev->second;
        glUniformMatrix4fv(u("uPrevViewProj"), 1, GL_FALSE, &before.m[0][0]);
        // Stored after `before` has taken its copy, and also while motion blur is off, so
        // switching the effect on starts from a recent view.
        previous_[cam] = vp;
        glUniform4f(u("uFocus"), chain.focusDistance, chain.focalSize, chain.aperture, 0);
        glUniform2f(u("uTilt"), chain.tiltArea, chain.tiltBlur);
        glUniform1f(u("uMotion"), chain.motionStrength);
        glUniform1f(u("uOcclusionStrength"), chain.aoIntensity);
        glUniform2f(u("uBloomAmount"), chain.bloomIntensity, 0);
        // Exposure is in powers of two, contrast turns around 0.5, and a saturation of 0 is grey.
        // With exposure 1, contrast 1.2, saturation 1 and a white tint, 0.3 becomes 0.6 and then
        // (0.6 - 0.5) * 1.2 + 0.5 = 0.62.
        glUniform4f(u("uGrade"), chain.exposure, chain.contrast, chain.saturation, 0);
        glUniform3f(u("uTint"), chain.tint.r, chain.tint.g, chain.tint.b);
        glUniform1f(u("uAberration"), chain.aberration);
        // The shader's radius is 0 in the middle and 1 in the corners, and darkening starts at
        // 0.4. With intensity 0.5 and smoothness 0.3 the corners end at half brightness.
        glUniform2f(u("uVignette"), chain.vignetteIntensity, chain.vignetteSmoothness);
        glUniform1f(u("uGrain"), chain.grainIntensity);
        // At 0 lines the scanline wave would be flat at its darkest, 0.8 over the whole picture,
        // hence the floor of 1. The noise amount sets odds: 0.4 tears a band when its hash reaches
        // 0.8, about one in five.
        glUniform2f(u("uLines"), std::max(chain.screenLines, 1.0f), chain.tapeNoiseAmount);
        fullScreen(prog, r);
        // bindTexture left unit 4 active. Going back to unit 0 keeps later code that binds without
        // choosing a unit from landing on the wrong one.
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, 0);
        // Depth writes must be on again for whatever draws next, whose depth clears and writes
        // would otherwise do nothing.
        glDepthMask(GL_TRUE);
        // A camera gone from the list leaves its last view behind: drop those now and then.
        if (previous_.size() > 16) previous_.clear();
    }

private:
    // The camera's viewport as fractions of the screen (the pictures' texture space).
    Rect rectOf(Camera* cam) const {
        // On a 1920 by 1080 screen, a camera on the right half (960, 0, 960, 1080) gives (0.5, 0,
        // 0.5, 1). Being fractions, the same rectangle serves the full, half and quarter size
        // targets.
        Rect px = cam->pixelRect();
        const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
        return {px.x / w, px.y / h, px.width / w, px.height / h};
    }

    // Draws into the same fraction of the target as the camera has of the screen, so one texture
    // coordinate fits the pictures of every size. A right-half camera on a 480 by 270 target gets
    // the viewport (240, 0, 240, 270). The floor of 1 keeps a tiny viewport from rounding down to
    // nothing.
    void into(const Target& t, const Rect& r) {
        glBindFramebuffer(GL_FRAMEBUFFER, t.fbo);
        glViewport(static_cast<GLint>(r.x * t.width), static_cast<GLint>(r.y * t.height),
                   std::max(1, static_cast<GLsizei>(r.width * t.width)), std::max(1, static_cast<GLsizei>(r.height * t.height)));
    }

    // A copy of `source` at 1/`factor` size blurred both ways, left in pair[0].
    void blurred(Target (&pair)[2], int factor, GLuint source, float threshold, const Rect& r) {
        // Integer division, so a width of 1366 at factor 4 becomes 341; the floor of 1 covers
        // screens smaller than the factor.
        const int w = std::max(1, scene_.width / factor), h = std::max(1, scene_.height / factor);
        for (Target& t : pair) sizeTarget(t, w, h, false);
        into(pair[0], r);
        glUseProgram(down_);
        bindTexture(down_, "uSource", 0, source);
        // Puts the four taps half a target pixel from the centre on each axis, which is 1 source
        // pixel at factor 2 and 2 at factor 4. There they fall between source pixels, so linear
        // filtering makes each an average of four, sixteen in total.
        glUniform2f(glGetUniformLocation(down_, "uTexel"), 0.5f / static_cast<float>(scene_.width) * factor,
                    0.5f / static_cast<float>(scene_.height) * factor);
        glUniform1f(glGetUniformLocation(down_, "uThreshold"), threshold);
        fullScreen(down_, r);
        glUseProgram(blur_);
        // Pass 0 blurs sideways from pair[0] into pair[1], pass 1 blurs up and down back into
        // pair[0]. Splitting the axes costs 5 + 5 fetches a pixel instead of 25 for the same
        // square. An odd number of passes would leave the result in pair[1].
        for (int pass = 0; pass < 2; ++pass) {
            into(pair[1 - pass], r);
            bindTexture(blur_, "uSource", 0, pair[pass].color);
            // One target pixel along the pass's axis. The shader's offsets of 1.385 and 3.231 lie
            // between pixels on purpose, so linear filtering weighs two at once. The weights sum
            // to 0.2270 + 2 * 0.3162 + 2 * 0.0703 = 1, which keeps the brightness.
            glUniform2f(glGetUniformLocation(blur_, "uStep"), pass == 0 ? 1.0f / static_cast<float>(w) : 0,
                        pass == 1 ? 1.0f / static_cast<float>(h) : 0);
            fullScreen(blur_, r);
        }
    }

    // `prog` must be in use. Gives the shared shader code what it needs to turn a depth value back
    // into a distance and a world position.
    void setView(GLuint prog, Camera* cam) {
        Matrix4x4 vp = cam->projectionMatrix() * cam->worldToCameraMatrix();
        Matrix4x4 inv = vp.inverse();
        glUniformMatrix4fv(glGetUniformLocation(prog, "uInvViewProj"), 1, GL_FALSE, &inv.m[0][0]);
        // Depth is not linear: with planes at 1 and 100, a stored 0.5 is 2 * 1 * 100 / 101 = 1.98
        // metres, while 0 gives 1 and 1 gives 100. The pair must be the planes the scene was drawn
        // with.
        glUniform2f(glGetUniformLocation(prog, "uNearFar"), cam->nearClipPlane, cam->farClipPlane);
    }

    static void setColor(GLuint prog, const char* name, Color c) { glUniform3f(glGetUniformLocation(prog, name), c.r, c.g, c.b); }

    // A sampler uniform holds the unit number, not the texture name. `prog` must be in use, and
    // the unit stays active afterwards.
    static void bindTexture(GLuint prog, const char* name, int unit, GLuint tex) {
        glActiveTexture(GL_TEXTURE0 + unit);
        glBindTexture(GL_TEXTURE_2D, tex);
        glUniform1i(glGetUniformLocation(prog, name), unit);
    }

    // The vertices land at (0,0), (2,0) and (0,2) in viewport units; the part past 1 is clipped,
    // leaving the viewport covered with no diagonal seam. `prog` must be in use and the target and
    // viewport already set.
    void fullScreen(GLuint prog, const Rect& r) {
        glUniform4f(glGetUniformLocation(prog, "uRect"), r.x, r.y, r.width, r.height);
        glBindVertexArray(vao_);
        glDrawArrays(GL_TRIANGLES, 0, 3);
        glBindVertexArray(0);
    }

    // The last program for one set of passes, built on first use.
    GLuint finalProgram(unsigned features) {
        auto it = finals_.find(features);
        if (it != finals_.end()) return it->second;
        // The defines follow the header, since GLSL lets nothing but blanks and comments stand
        // before a #version line, and they must precede the #ifdef tests in kFinal.
        std::string defines = header_;
        for (const auto& [bit, name] : kDefines)
            if (features & bit) defines += std::string("#define ") + name + "\n";
        std::string fragment = std::string(kCommon) + kFinal;
        GLuint p = LinkProgram(defines.c_str(), kQuadVertex, fragment.c_str());
        // Should one set fail to build, the plain copy stands in for it.
        if (!p && features) p = finalProgram(0);
        // A failed set is stored too, so it is not compiled again each frame. This looks the key
        // up afresh because the call for set 0 may have added to the map and made `it` invalid.
        finals_[features] = p;
        return p;
    }

    std::string header_;
    GLuint sky_ = 0, occlusion_ = 0, down_ = 0, blur_ = 0, fxaa_ = 0, vao_ = 0;
    std::unordered_map<unsigned, GLuint> finals_;
    Target scene_, sharp_, half_[2], quarter_[2], occlusionTarget_;
    GLint screenFbo_ = 0;
    // The camera pointer is just a key and is not followed. Losing an entry costs that camera one
    // frame without motion blur.
    std::unordered_map<const Camera*, Matrix4x4> previous_;
};

}  // namespace

// Returns null when init fails; the half-built object goes out of scope here and its destructor
// frees the GL objects it had made, so the context must still be current.
std::unique_ptr<PostBackend> CreateGlPostStack(bool gles) {
    auto s = std::make_unique<GlPostStack>();
    if (!s->init(gles)) {
        Debug::LogError("getaway: the GL context cannot run the screen effects; cameras draw without them");
        return nullptr;
    }
    return s;
}

}  // namespace eng::render
