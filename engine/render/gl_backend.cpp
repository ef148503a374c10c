// The GL drawing side: one shader for every material (written once for GLES 3.0 and desktop
// GL 3.3), meshes and textures uploaded on first use and again when they change, small
// moving meshes, texts, lines, particles and sprites merged per material into one stream
// each frame, and static batches drawn as they are.
#include "engine/render/gl_backend.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <unordered_map>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/render/gl_program.h"
#include "engine/render/font.h"
#include "engine/render/light_list.h"
#include "engine/render/line_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/screen.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_mesh.h"

namespace eng::render {

namespace {

// Lighting is worked out per vertex: the game's models are flat-shaded, so every vertex of a
// face carries the face's normal and the result is exact, and fragments stay cheap for
// software renderers. The sun's share is kept apart so that the fragment can shade it with
// the shadow map.
const char* kVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aUV;
uniform mat4 uViewProj;
uniform mat4 uModel;
uniform vec4 uTexST;
uniform int uLit;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform mat4 uShadowVP;
out vec3 vWorld;
out vec4 vColor;
out vec2 vUV;
out vec3 vAmbient;
out vec3 vSun;
out vec3 vShadow;
out vec3 vNormal;
void main() {
    vec4 w = uModel * vec4(aPos, 1.0);
    vWorld = w.xyz;
    vColor = aColor;
    vAmbient = vec3(1.0);
    vSun = vec3(0.0);
    vNormal = vec3(0.0, 1.0, 0.0);
    if (uLit == 1) {
        vec3 n = normalize(mat3(uModel) * aNormal);
        vNormal = n;
        vAmbient = uAmbient;
        vSun = uLightColor * max(dot(n, -uLightDir), 0.0);
    }
    vShadow = (uShadowVP * w).xyz * 0.5 + 0.5;
    vUV = aUV * uTexST.xy + uTexST.zw;
    gl_Position = uViewProj * w;
}
)";

// Lit colour is texture times tint times vertex colour, multiplied by ambient, shadowed sun and
// local lights; fog is mixed in last, so it is not lit. Unlit vertices arrive with ambient 1 and
// sun 0 and keep their colour. Linear fog from 20 to 100 leaves half the colour at distance 60. A
// 60 degree spot has cone 0.866 and reaches full strength at 0.866 + 0.3 * 0.134 = 0.906. The
// local light arrays hold 8 entries, so kMaxDrawLights must not exceed that.
const char* kFragment = R"(
uniform sampler2D uTex;
uniform vec4 uColor;
uniform int uFogMode;
uniform vec3 uFogColor;
uniform vec3 uFogParams;
uniform vec3 uCamPos;
uniform highp sampler2DShadow uShadowMap;
uniform int uShadow;          // 0 none, 1 hard edges, 2 filtered edges
uniform vec4 uShadowParams;   // texel size, depth bias, fade start, fade end
uniform float uShadowStrength;
uniform int uLit;
uniform int uLocalCount;
uniform vec4 uLocalPos[8];     // position, range
uniform vec4 uLocalColor[8];   // colour times intensity
uniform vec4 uLocalSpot[8];    // direction, cosine of half the cone (below -1: a point light)
in vec3 vNormal;
in vec3 vWorld;
in vec4 vColor;
in vec2 vUV;
in vec3 vAmbient;
in vec3 vSun;
in vec3 vShadow;
out vec4 oColor;
float sunShadow() {
    if (uShadow == 0) return 1.0;
    vec3 p = vShadow;
    if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
    float z = p.z - uShadowParams.y;
    float s;
    if (uShadow == 1) s = texture(uShadowMap, vec3(p.xy, z));
    else {
        // Four filtered taps half a texel apart: a soft edge about two texels wide.
        float o = uShadowParams.x * 0.5;
        s = 0.25 * (texture(uShadowMap, vec3(p.xy + vec2(-o, -o), z)) + texture(uShadowMap, vec3(p.xy + vec2(o, -o), z)) +
                    texture(uShadowMap, vec3(p.xy + vec2(-o, o), z)) + texture(uShadowMap, vec3(p.xy + vec2(o, o), z)));
    }
    float d = length(vWorld - uCamPos);
    float fade = clamp((d - uShadowParams.z) / max(uShadowParams.w - uShadowParams.z, 0.001), 0.0, 1.0);
    return mix(1.0, s, uShadowStrength * (1.0 - fade));
}
// Point and spot lights, per fragment so that a lamp's pool of light shows on big faces.
vec3 localLight(vec3 n) {
    vec3 sum = vec3(0.0);
    for (int i = 0; i < 8; ++i) {
        if (i >= uLocalCount) break;
        vec3 d = uLocalPos[i].xyz - vWorld;
        float dist = length(d);
        vec3 l = d / max(dist, 0.0001);
        float t = clamp(1.0 - dist * dist / (uLocalPos[i].w * uLocalPos[i].w), 0.0, 1.0);
        float att = t * t;
        float cone = uLocalSpot[i].w;
        if (cone > -1.5) att *= smoothstep(cone, mix(cone, 1.0, 0.3), dot(-l, uLocalSpot[i].xyz));
        sum += uLocalColor[i].rgb * max(dot(n, l), 0.0) * att;
    }
    return sum;
}
void main() {
    vec4 c = texture(uTex, vUV) * uColor * vColor;
    vec3 light = vAmbient;
    if (vSun.r + vSun.g + vSun.b > 0.0) light += vSun * sunShadow();
    if (uLit == 1 && uLocalCount > 0) light += localLight(normalize(vNormal));
    c.rgb *= light;
    if (uFogMode > 0) {
        float z = length(vWorld - uCamPos);
        float f;
        if (uFogMode == 1) f = clamp((uFogParams.y - z) / max(uFogParams.y - uFogParams.x, 0.001), 0.0, 1.0);
        else if (uFogMode == 2) f = exp(-uFogParams.z * z);
        else { float t = uFogParams.z * z; f = exp(-t * t); }
        c.rgb = mix(uFogColor, c.rgb, f);
    }
    oColor = c;
}
)";

// Depth only, from the sun.
const char* kShadowVertex = R"(
layout(location = 0) in vec3 aPos;
uniform mat4 uViewProj;
uniform mat4 uModel;
void main() { gl_Position = uViewProj * (uModel * vec4(aPos, 1.0)); }
)";
// Writes no colour, since the shadow framebuffer has just a depth attachment.
const char* kShadowFragment = R"(
void main() {}
)";

// What a draw does with the sun's shadows.
enum ShadowFlags : int { kCasts = 1, kReceives = 2, kShown = 4, kAllShadow = kCasts | kReceives | kShown };

// Casting and being seen are separate bits: Off clears kCasts, ShadowsOnly clears kShown. A
// shadows-only renderer that receives shadows gives 1 | 2 = 3, so it enters the shadow pass and is
// skipped in the lit one.
int shadowFlags(const Renderer* r) {
    int f = r->receiveShadows ? kReceives : 0;
    if (r->shadowCastingMode != ShadowCastingMode::Off) f |= kCasts;
    if (r->shadowCastingMode != ShadowCastingMode::ShadowsOnly) f |= kShown;
    return f;
}

// The layout of both the stream buffer and the uploaded meshes. setupVertexLayout spells out the
// byte offsets 0, 12, 24 and 28, so a change of fields must be made there too.
struct Vertex {
    float px, py, pz;
    float nx, ny, nz;
    uint32_t color;
    float u, v;
};
// Guards against padding, which would shift the attributes away from their hard-coded offsets.
static_assert(sizeof(Vertex) == 36);

// Red goes in the lowest byte, so on a little-endian machine memory holds r, g, b, a as the
// attribute expects. Values are clamped and rounded: 0.5 becomes 128, and 2.0 becomes 255.
uint32_t packColor(Color c) {
    auto b = [](float v) { return static_cast<uint32_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    return b(c.r) | (b(c.g) << 8) | (b(c.b) << 16) | (b(c.a) << 24);
}

// Records into the bound vertex array and takes the bound GL_ARRAY_BUFFER as source, so callers
// bind both first.
void setupVertexLayout() {
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(0));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(12));
    glEnableVertexAttribArray(2);
    // GL_TRUE maps bytes 0 to 255 onto 0 to 1 for the shader.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex), reinterpret_cast<void*>(24));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(28));
}

// Meshes up to this size are moved on the CPU and drawn with others of their material.
constexpr int kStreamLimit = 1024;

class GlBackend;
// The backend that GlTextureName asks. init sets it last, so it is never one whose shaders failed.
GlBackend* current = nullptr;

// Draws each camera in one run: collect sorts the visible renderers into buckets and big meshes,
// drawCamera turns these and the static batches into a sorted item list, uploadStream sends the
// merged buckets, and the shadow and lit passes walk the same list. Buckets and items are rebuilt
// per camera, while GPU copies of meshes and textures last across frames and are pruned by age.
// Its calls need the GL context current, the destructor included.
class GlBackend final : public DrawBackend {
public:
    // Returns false before any buffer or texture is made when a program fails to link. The
    // destructor may still run then, since GL ignores deletes of name 0.
    bool init(bool gles) {
        const char* header = ShaderHeader(gles);
        program_ = LinkProgram(header, kVertex, kFragment);
        shadowProgram_ = LinkProgram(header, kShadowVertex, kShadowFragment);
        if (!program_ || !shadowProgram_) return false;
        shadowViewProj_ = glGetUniformLocation(shadowProgram_, "uViewProj");
        shadowModel_ = glGetUniformLocation(shadowProgram_, "uModel");
        // A uniform the linker dropped gets location -1, and GL ignores values set there, so no
        // check is needed later.
        for (auto& [name, loc] : std::initializer_list<std::pair<const char*, GLint*>>{
                 {"uViewProj", &uViewProj_}, {"uModel", &uModel_}, {"uTexST", &uTexST_}, {"uTex", &uTex_},
                 {"uColor", &uColor_}, {"uLit", &uLit_}, {"uLightDir", &uLightDir_}, {"uLightColor", &uLightColor_},
                 {"uAmbient", &uAmbient_}, {"uFogMode", &uFogMode_}, {"uFogColor", &uFogColor_},
                 {"uFogParams", &uFogParams_}, {"uCamPos", &uCamPos_}, {"uShadowVP", &uShadowVP_},
                 {"uShadowMap", &uShadowMap_}, {"uShadow", &uShadow_}, {"uShadowParams", &uShadowParams_},
                 {"uShadowStrength", &uShadowStrength_}, {"uLocalCount", &uLocalCount_}, {"uLocalPos", &uLocalPos_},
                 {"uLocalColor", &uLocalColor_}, {"uLocalSpot", &uLocalSpot_}})
            *loc = glGetUniformLocation(program_, name);
        glGenVertexArrays(1, &streamVao_);
        glGenBuffers(1, &streamVbo_);
        glGenBuffers(1, &streamIbo_);
        // The vertex array remembers the index buffer bound while it is active, so streamIbo_ is
        // bound after it and need not be bound again for drawing.
        glBindVertexArray(streamVao_);
        glBindBuffer(GL_ARRAY_BUFFER, streamVbo_);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, streamIbo_);
        setupVertexLayout();
        glBindVertexArray(0);
        glGenFramebuffers(1, &shadowFbo_);
        glGenTextures(1, &shadowTex_);
        // Gives the shadow sampler a valid depth texture with comparison on, even before a camera
        // has drawn shadows.
        sizeShadowMap(1);
        // Stands in for a missing texture, so untextured materials go through the same shader with
        // their plain colour.
        white_ = Textures::Get("white");
        current = this;
        return true;
    }

    ~GlBackend() override {
        // A later backend may have taken the place already, and then its pointer must stay.
        if (current == this) current = nullptr;
        for (auto& [k, m] : meshes_) freeMesh(m);
        for (auto& [k, t] : textures_) glDeleteTextures(1, &t.name);
        glDeleteBuffers(1, &streamVbo_);
        glDeleteBuffers(1, &streamIbo_);
        glDeleteVertexArrays(1, &streamVao_);
        glDeleteProgram(program_);
        glDeleteProgram(shadowProgram_);
        glDeleteFramebuffers(1, &shadowFbo_);
        glDeleteTextures(1, &shadowTex_);
    }

    void beginFrame(int width, int height) override {
        ++frame_;
        // Looks for stale GPU copies every 300th frame rather than on each one.
        if (frame_ % 300 == 0) prune();
        // The scissor limits glClear, so it must be off for the whole window to be cleared.
        glDisable(GL_SCISSOR_TEST);
        glViewport(0, 0, width, height);
        glDepthMask(GL_TRUE);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }

    // Call after beginFrame, once per camera in the order they should stack. The order of steps
    // matters: collect needs the camera vectors, the sort needs the finished items, and both
    // passes need the uploaded stream.
    void drawCamera(Camera* cam, const std::vector<Renderer*>& visible, const std::vector<StaticBatch*>& batches,
                    FrameStats& stats) override {
        Rect px = cam->pixelRect();
        // A rectangle under one pixel has nothing to show, and leaving here keeps the GL state
        // untouched.
        if (px.width < 1 || px.height < 1) return;
        glViewport(static_cast<GLint>(px.x), static_cast<GLint>(px.y), static_cast<GLsizei>(px.width),
                   static_cast<GLsizei>(px.height));
        glScissor(static_cast<GLint>(px.x), static_cast<GLint>(px.y), static_cast<GLsizei>(px.width),
                  static_cast<GLsizei>(px.height));
        // glClear ignores the viewport, so the scissor is what keeps this camera's clear inside
        // its own rectangle.
        glEnable(GL_SCISSOR_TEST);
        GLbitfield clear = 0;
        // A skybox camera is cleared to its background colour just like a solid one.
        if (cam->clearFlags == CameraClearFlags::SolidColor || cam->clearFlags == CameraClearFlags::Skybox) {
            Color b = cam->backgroundColor;
            glClearColor(b.r, b.g, b.b, 1);
            clear = GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT;
        } else if (cam->clearFlags == CameraClearFlags::Depth) {
            // Keeps the colours of earlier cameras and forgets their depth, so this camera draws
            // on top of them. The remaining flags clear nothing.
            clear = GL_DEPTH_BUFFER_BIT;
        }
        // glClear skips the depth buffer while depth writes are off.
        glDepthMask(GL_TRUE);
        if (clear) glClear(clear);

        // collect measures distances from these and turns lines and particles towards the camera,
        // so they are set before it.
        camPos_ = cam->transform()->position();
        camRight_ = cam->transform()->right();
        camUp_ = cam->transform()->up();
        collect(visible);
        setCameraUniforms(cam);

        // Opaque work first in queue order, then see-through work from far to near.
        items_.clear();
        // Items borrow pointers to batches, bigMeshes_ and buckets_, so none of these may grow
        // before both passes are done.
        for (StaticBatch* b : batches)
            items_.push_back({b->material.get(), nullptr, &b->mesh, Matrix4x4(),
                              (b->bounds.center - camPos_).magnitude(), -1, 0, kAllShadow, &b->bounds});
        for (BigMesh& m : bigMeshes_)
            items_.push_back({m.material, nullptr, m.mesh, m.model, m.dist, -1, m.sortKey, m.shadow, &m.bounds});
        // Slots past bucketCount_ hold leftovers of a fuller camera and must not be drawn.
        for (size_t i = 0; i < bucketCount_; ++i)
            items_.push_back({buckets_[i].material, buckets_[i].texture, nullptr, Matrix4x4(), buckets_[i].dist,
                              static_cast<int>(i), buckets_[i].sortKey, buckets_[i].shadow,
                              buckets_[i].bounded ? &buckets_[i].bounds : nullptr});
        // Picks this camera's lights once; setLocalLights then narrows them down per item.
        SelectFrameLights(RenderModule::get().lights(), cam->frustum(), camPos_, kMaxFrameLights, frameLights_);
        for (size_t i = 0; i < items_.size(); ++i) items_[i].order = i;
        // A stable order without the temporary storage a stable sort takes.
        std::sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) {
            // Solid items come before see-through ones whatever their queue, and the queue decides
            // within each group. Sort keys count for see-through items only, because solid ones
            // are settled by the depth test. Two see-through items with equal queue and key at
            // distances 5 and 9 draw the one at 9 first.
            bool ta = a.material->transparent(), tb = b.material->transparent();
            if (ta != tb) return !ta;
            if (a.material->renderQueue != b.material->renderQueue) return a.material->renderQueue < b.material->renderQueue;
            if (ta && a.sortKey != b.sortKey) return a.sortKey < b.sortKey;
            // Near to far for solid work (hidden pixels are skipped), far to near for see-through.
            if (a.dist != b.dist) return ta ? a.dist > b.dist : a.dist < b.dist;
            // Breaks the last tie, so equal items do not swap places between frames and flicker.
            return a.order < b.order;
        });
        // Must precede both passes: it sets each bucket's firstIndex and fills the buffers they
        // share.
        uploadStream();
        const bool timed = RenderModule::get().timePasses;
        auto waited = [&] {
            // Waits for the GPU, so that the times cover finished drawing and not just queued
            // commands. It stalls the frame, hence only under timePasses.
            glFinish();
            return std::chrono::steady_clock::now();
        };
        const auto beforeShadow = timed ? waited() : std::chrono::steady_clock::time_point{};
        // May change the framebuffer, viewport, scissor and program, and puts back the first three
        // itself.
        bool shadowed = drawShadowPass(cam, stats);
        const auto beforeLit = timed ? waited() : beforeShadow;
        glUseProgram(program_);
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D, shadowTex_);
        // textureName and drawItem bind to the active unit, so it must be 0 again or they would
        // replace the shadow map on unit 1.
        glActiveTexture(GL_TEXTURE0);
        glUniform1i(uTex_, 0);
        glUniform1i(uShadowMap_, 1);
        // drawShadowPass sets the mode only when it succeeds, so the value of an earlier camera is
        // dropped here.
        shadowMode_ = shadowed ? shadowMode_ : 0;
        glEnable(GL_DEPTH_TEST);
        // Lets a later item at exactly the same depth still show.
        glDepthFunc(GL_LEQUAL);
        // Solid faces are wound clockwise as seen from the front, the order quad uses as well.
        glFrontFace(GL_CW);
        // Items that only cast shadows were dealt with in the shadow pass and are left out here.
        for (const Item& it : items_)
            if (it.shadow & kShown) drawItem(it, stats);
        if (timed) {
            const auto end = waited();
            stats.shadowPassMs += std::chrono::duration<double, std::milli>(beforeLit - beforeShadow).count();
            stats.litPassMs += std::chrono::duration<double, std::milli>(end - beforeLit).count();
        }
        // With the array unbound, later buffer binds cannot alter the last item's index buffer.
        glBindVertexArray(0);
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
        glDisable(GL_CULL_FACE);
        glDisable(GL_SCISSOR_TEST);
    }

    // Gives RGBA rows from the top down, while GL reads from the bottom up. For h = 3, row 0 of
    // the result is row 2 of the raw data.
    bool readPixels(int w, int h, std::vector<unsigned char>& rgba) override {
        if (w < 1 || h < 1) return false;
        std::vector<unsigned char> raw(static_cast<size_t>(w) * h * 4);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, raw.data());
        rgba.resize(raw.size());
        for (int y = 0; y < h; ++y)
            std::memcpy(&rgba[static_cast<size_t>(y) * w * 4], &raw[static_cast<size_t>(h - 1 - y) * w * 4],
                        static_cast<size_t>(w) * 4);
        return glGetError() == GL_NO_ERROR;
    }

    // Returns the GL name, uploading first when the texture is new or its version has moved on. It
    // binds only while uploading, so callers bind the name themselves. Null means the white
    // texture.
    GLuint textureName(const Texture2D* t) {
        if (!t) t = white_.get();
        auto it = textures_.find(t);
        if (it != textures_.end() && it->second.version == t->version()) {
            // Marks the copy as in use, otherwise prune would delete it.
            it->second.lastUsed = frame_;
            return it->second.name;
        }
        GpuTexture& g = textures_[t];
        // A changed texture keeps its GL name, so names handed out earlier show the new pixels.
        if (!g.name) glGenTextures(1, &g.name);
        g.version = t->version();
        g.lastUsed = frame_;
        glBindTexture(GL_TEXTURE_2D, g.name);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t->width(), t->height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     t->pixels().data());
        // Filter and wrap modes are read at upload, so a change to them alone takes effect with
        // the next version.
        bool point = t->filterMode == FilterMode::Point;
        bool mips = !point && t->width() > 1 && t->height() > 1;
        if (mips) glGenerateMipmap(GL_TEXTURE_2D);
        // The mipmap filter is chosen only when mipmaps were made; with it and no mipmaps the
        // texture would be incomplete and sample as black.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, point ? GL_NEAREST : mips ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, point ? GL_NEAREST : GL_LINEAR);
        GLint wrap = t->wrapMode == TextureWrapMode::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
        return g.name;
    }

private:
    struct GpuMesh {
        // 0 means nothing uploaded yet, which relies on real mesh versions not being 0.
        uint64_t version = 0;
        GLuint vao = 0, vbo = 0, ibo = 0;
        GLsizei count = 0;
        uint64_t lastUsed = 0;
    };
    struct GpuTexture {
        uint64_t version = 0;
        GLuint name = 0;
        uint64_t lastUsed = 0;
    };
    // The merged geometry of one draw, already in world space. Slots are reused, so their vectors
    // keep the storage they have grown.
    struct Bucket {
        Material* material = nullptr;
        const Texture2D* texture = nullptr;   // null: the material's own
        std::vector<Vertex> verts;
        std::vector<uint32_t> idx;
        // Where its indices start in the shared index buffer, set by uploadStream.
        size_t firstIndex = 0;
        // The farthest distance among the renderers merged into it.
        float dist = 0;
        bool cull = false;
        int sortKey = 0;
        int shadow = kAllShadow;
        Bounds bounds;
        bool bounded = false;   // lit meshes: the box local lights are tested against
    };
    // One draw call. Either `bucket` is 0 or more and the vertices are in the stream, or it is -1
    // and `mesh` and `model` are used.
    struct Item {
        Material* material;
        const Texture2D* texture;
        const Mesh* mesh;
        Matrix4x4 model;
        float dist;
        int bucket;   // >= 0: a stream bucket
        int sortKey;
        int shadow;
        const Bounds* bounds;   // null: no local lights
        size_t order = 0;  // place in the list, so that the sort keeps equals in order
    };

    void freeMesh(GpuMesh& m) {
        glDeleteBuffers(1, &m.vbo);
        glDeleteBuffers(1, &m.ibo);
        glDeleteVertexArrays(1, &m.vao);
    }

    // Drops copies unused for more than 300 frames: at frame 600, one last used at 299 goes and
    // one used at 300 stays. The keys are compared as pointers and not followed, so the mesh or
    // texture may be gone already.
    void prune() {
        for (auto it = meshes_.begin(); it != meshes_.end();)
            if (frame_ - it->second.lastUsed > 300) {
                freeMesh(it->second);
                // erase returns the next entry, so the loop must not step again.
                it = meshes_.erase(it);
            } else ++it;
        for (auto it = textures_.begin(); it != textures_.end();)
            if (frame_ - it->second.lastUsed > 300) {
                glDeleteTextures(1, &it->second.name);
                it = textures_.erase(it);
            } else ++it;
    }

    // Returns the GPU copy, refreshed when the mesh's version differs. The reference outlives
    // later insertions, since an unordered_map does not move its elements. An upload leaves no
    // vertex array bound, so callers bind afterwards.
    const GpuMesh& gpuMesh(const Mesh* mesh) {
        GpuMesh& g = meshes_[mesh];
        g.lastUsed = frame_;
        if (g.version == mesh->version()) return g;
        if (!g.vao) {
            glGenVertexArrays(1, &g.vao);
            glGenBuffers(1, &g.vbo);
            glGenBuffers(1, &g.ibo);
            glBindVertexArray(g.vao);
            glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
            glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
            // Done once per vertex array; later uploads refill the same buffers and the layout
            // still holds.
            setupVertexLayout();
        } else {
            // Also brings back the mesh's index buffer, which the upload below writes to.
            glBindVertexArray(g.vao);
        }
        scratch_.clear();
        // No matrix is passed, so the vertices stay in local space and the shader places them with
        // uModel.
        appendMesh(*mesh, nullptr, Color::white(), scratch_);
        glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(scratch_.size() * sizeof(Vertex)), scratch_.data(),
                     GL_STATIC_DRAW);
        // 4 bytes per index, matching the GL_UNSIGNED_INT of the draw calls.
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh->triangles().size() * 4),
                     mesh->triangles().data(), GL_STATIC_DRAW);
        g.count = static_cast<GLsizei>(mesh->triangles().size());
        g.version = mesh->version();
        glBindVertexArray(0);
        return g;
    }

    // Mesh vertices, carried through `model` when given.
    static void appendMesh(const Mesh& m, const Matrix4x4* model, Color tint, std::vector<Vertex>& out) {
        const auto& v = m.vertices();
        const auto& n = m.normals();
        const auto& uv = m.uv();
        const auto& c = m.colors();
        // Despite its name this is the packed tint, used for vertices without a colour of their
        // own.
        uint32_t white = packColor(tint);
        for (size_t i = 0; i < v.size(); ++i) {
            Vector3 p = v[i];
            // Lists shorter than the vertices are allowed: a missing normal points up and a
            // missing uv is zero.
            Vector3 nn = i < n.size() ? n[i] : Vector3::up();
            if (model) {
                p = model->MultiplyPoint3x4(p);
                nn = model->MultiplyVector(nn).normalized();
            }
            Vector2 t = i < uv.size() ? uv[i] : Vector2{};
            out.push_back({p.x, p.y, p.z, nn.x, nn.y, nn.z, i < c.size() ? packColor(c[i] * tint) : white, t.x, t.y});
        }
    }

    // Finds or opens the bucket for this material, texture, sort key and set of shadow flags.
    // Opening one may move buckets_, so the reference is good only until the next call. The
    // default flags leave texts, lines, particles and sprites without cast or received shadows.
    Bucket& bucket(Material* mat, const Texture2D* tex, float dist, bool cull, int sortKey = 0, int shadow = kShown) {
        auto key = BucketKey{mat, tex, sortKey, shadow};
        auto it = bucketIndex_.find(key);
        if (it != bucketIndex_.end()) {
            Bucket& b = buckets_[it->second];
            // Keeps the farthest distance, which puts a merged see-through bucket early in the far
            // to near order.
            b.dist = std::max(b.dist, dist);
            return b;
        }
        // Grows only when all slots are taken, then clears the slot's vectors below without giving
        // up their memory.
        if (bucketCount_ == buckets_.size()) buckets_.emplace_back();
        Bucket& b = buckets_[bucketCount_];
        bucketIndex_[key] = bucketCount_++;
        b.material = mat;
        b.texture = tex;
        b.verts.clear();
        b.idx.clear();
        b.dist = dist;
        b.cull = cull;
        b.sortKey = sortKey;
        b.shadow = shadow;
        // Makes collect replace the box left by the slot's last use instead of growing it.
        b.bounded = false;
        return b;
    }

    // Adds four corners going round from p0, with uv0 at p0 and uv2 at the opposite corner p2. The
    // two triangles share the edge p0 to p2: with base 4 the indices are 4, 5, 6 and 4, 6, 7.
    static void quad(Bucket& b, Vector3 p0, Vector3 p1, Vector3 p2, Vector3 p3, Vector3 n, uint32_t c0, uint32_t c1,
                     uint32_t c2, uint32_t c3, Vector2 uv0, Vector2 uv2) {
        uint32_t base = static_cast<uint32_t>(b.verts.size());
        b.verts.push_back({p0.x, p0.y, p0.z, n.x, n.y, n.z, c0, uv0.x, uv0.y});
        b.verts.push_back({p1.x, p1.y, p1.z, n.x, n.y, n.z, c1, uv0.x, uv2.y});
        b.verts.push_back({p2.x, p2.y, p2.z, n.x, n.y, n.z, c2, uv2.x, uv2.y});
        b.verts.push_back({p3.x, p3.y, p3.z, n.x, n.y, n.z, c3, uv2.x, uv0.y});
        b.idx.insert(b.idx.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }

    // Starts afresh for each camera, because distances and camera-facing quads depend on it.
    void collect(const std::vector<Renderer*>& visible) {
        bucketCount_ = 0;
        bucketIndex_.clear();
        bigMeshes_.clear();
        for (Renderer* r : visible) {
            Material* mat = r->sharedMaterial().get();
            // Later steps follow an item's material pointer without a check, so a renderer without
            // one stops here.
            if (!mat) continue;
            float dist = (r->frameBounds_.center - camPos_).magnitude();
            switch (r->kind_) {
                case RendererKind::Mesh: {
                    MeshFilter* f = static_cast<MeshRenderer*>(r)->filter();
                    if (!f || !f->sharedMesh || f->sharedMesh->triangles().empty()) break;
                    Matrix4x4 model = r->transform()->localToWorldMatrix();
                    // A mesh of exactly 1024 vertices is still streamed. Larger ones keep their
                    // own buffers and need just a matrix per draw, which spares moving their
                    // vertices on the CPU each time.
                    if (f->sharedMesh->vertexCount() > kStreamLimit) {
                        bigMeshes_.push_back({f->sharedMesh.get(), mat, model, dist, r->sortKey(), shadowFlags(r),
                                              r->frameBounds_});
                        break;
                    }
                    // Solid meshes pass sort key 0, as the sort ignores their key and differing
                    // keys would only split the bucket.
                    Bucket& b = bucket(mat, nullptr, dist, !mat->doubleSided, mat->transparent() ? r->sortKey() : 0,
                                       shadowFlags(r));
                    // The first mesh sets the box and the others extend it, so local lights are
                    // picked for the bucket as a whole.
                    if (!b.bounded) b.bounds = r->frameBounds_;
                    else Encapsulate(b.bounds, r->frameBounds_);
                    b.bounded = true;
                    // Taken before appendMesh adds vertices, so that the mesh's indices point at
                    // its own part of the bucket.
                    uint32_t base = static_cast<uint32_t>(b.verts.size());
                    appendMesh(*f->sharedMesh, &model, Color::white(), b.verts);
                    for (uint32_t i : f->sharedMesh->triangles()) b.idx.push_back(base + i);
                    break;
                }
                case RendererKind::Text: collectText(static_cast<TextMesh*>(r), mat, dist); break;
                case RendererKind::Line: collectLine(static_cast<LineRenderer*>(r), mat, dist); break;
                case RendererKind::Particles: collectParticles(static_cast<ParticleSystem*>(r), mat, dist); break;
                case RendererKind::Sprite: collectSprite(static_cast<SpriteRenderer*>(r), mat, dist); break;
            }
        }
        collectDebugLines();
    }

    // Thin lines that keep about the same width on screen whatever their distance.
    void collectDebugLines() {
        const auto& lines = RenderModule::get().debugLines;
        if (lines.empty()) return;
        // Static, so that the raw pointer held by buckets and items stays valid.
        static const MaterialPtr mat = [] {
            auto m = std::make_shared<Material>("debug lines", Shading::Unlit);
            m->doubleSided = true;
            return m;
        }();
        Bucket& b = bucket(mat.get(), nullptr, 0, false);
        for (const DebugLine& l : lines) {
            Vector3 mid = (l.from + l.to) * 0.5f;
            // Used to both sides of the line: at distance 10 it is 0.002 * 10 + 0.01 = 0.03, so
            // the line is 0.06 wide.
            float w = 0.002f * (mid - camPos_).magnitude() + 0.01f;
            // At right angles to both the line and the view, which turns the strip's flat side to
            // the camera.
            Vector3 side = Vector3::Cross(l.to - l.from, camPos_ - mid).normalized() * w;
            uint32_t c = packColor(l.color);
            quad(b, l.from - side, l.from + side, l.to + side, l.to - side, (camPos_ - mid).normalized(), c, c, c, c,
                 {0, 0}, {1, 1});
        }
    }

    void collectText(TextMesh* t, Material* mat, float dist) {
        const TextLayout& l = t->layout();
        if (l.glyphs.empty()) return;
        // Naming the atlas as bucket texture makes drawItem use it in place of the material's.
        // Texts with the same material and sort key share one draw.
        Bucket& b = bucket(mat, Font::Default().atlas().get(), dist, false, t->sortKey());
        Matrix4x4 m = t->transform()->localToWorldMatrix();
        Vector3 n = (-t->transform()->forward());
        for (const TextGlyph& g : l.glyphs) {
            uint32_t c = packColor(g.color);
            // The slant moves the two upper corners only, which leans the glyph while its base
            // stays put.
            quad(b, m.MultiplyPoint3x4({g.min.x, g.min.y, 0}), m.MultiplyPoint3x4({g.min.x + g.slant, g.max.y, 0}),
                 m.MultiplyPoint3x4({g.max.x + g.slant, g.max.y, 0}), m.MultiplyPoint3x4({g.max.x, g.min.y, 0}), n, c, c, c, c,
                 g.uvMin, g.uvMax);
        }
    }

    void collectLine(LineRenderer* line, Material* mat, float dist) {
        int n = line->positionCount();
        if (n < 2) return;
        Bucket& b = bucket(mat, nullptr, dist, false, line->sortKey());
        // A loop has one more segment, from the last point back to the first.
        int segs = line->loop ? n : n - 1;
        // Wraps indices both ways: with 4 points, -1 gives point 3 and 4 gives point 0.
        auto point = [&](int i) { return line->WorldPoint(((i % n) + n) % n); };
        // The sideways offset at a point, taken from the direction between its neighbours. Two
        // segments that meet there compute the same offset, so the strip has no gap at the bend.
        // The ends of an open line use their one segment.
        auto side = [&](int i, float t) {
            Vector3 p = point(i);
            Vector3 prev = (line->loop || i > 0) ? point(i - 1) : p;
            Vector3 next = (line->loop || i < n - 1) ? point(i + 1) : p;
            Vector3 s = Vector3::Cross(next - prev, camPos_ - p).normalized();
            // Widths 0.2 to 0.4 with multiplier 1 give 0.3 halfway, so 0.15 to each side.
            float w = (line->startWidth + (line->endWidth - line->startWidth) * t) * line->widthMultiplier;
            return s * (w * 0.5f);
        };
        for (int i = 0; i < segs; ++i) {
            float t0 = static_cast<float>(i) / segs, t1 = static_cast<float>(i + 1) / segs;
            Vector3 a = point(i), c = point(i + 1);
            Vector3 sa = side(i, t0), sc = side(i + 1, t1);
            uint32_t ca = packColor(Color::Lerp(line->startColor, line->endColor, t0));
            uint32_t cc = packColor(Color::Lerp(line->startColor, line->endColor, t1));
            Vector3 nrm = (camPos_ - a).normalized();
            // t doubles as the u coordinate, so a texture runs once along the whole line.
            quad(b, a - sa, a + sa, c + sc, c - sc, nrm, ca, ca, cc, cc, {t0, 0}, {t1, 1});
        }
    }

    void collectParticles(ParticleSystem* ps, Material* mat, float dist) {
        const auto& parts = ps->particles();
        if (parts.empty()) return;
        Bucket& b = bucket(mat, nullptr, dist, false, ps->sortKey());
        // Rounds to the nearest count: 3 particles at factor 0.5 show 2. The loop also stops at
        // parts.size(), which covers a factor above 1.
        size_t shown = static_cast<size_t>(static_cast<float>(parts.size()) * QualitySettings::current().particleFactor + 0.5f);
        Vector3 n = (-Vector3::Cross(camRight_, camUp_)).normalized();
        for (size_t i = 0; i < shown && i < parts.size(); ++i) {
            const auto& p = parts[i];
            float t = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
            // Half the edge length: size 2 with endSizeFactor 0.5 ends its life at 0.5.
            float s = p.size * (1 + (ps->endSizeFactor - 1) * t) * 0.5f;
            Color c = p.color * Color::Lerp(Color::white(), ps->endColor, t);
            // Replaces the alpha from the line above, so the fade follows endAlpha and the alpha
            // of endColor has no effect.
            c.a = p.color.a * (1 + (ps->endAlpha - 1) * t);
            uint32_t pc = packColor(c);
            // Offsets along the camera's right and up axes keep the square facing the view.
            Vector3 w = ps->WorldPosition(p), r = camRight_ * s, u = camUp_ * s;
            quad(b, w - r - u, w - r + u, w + r + u, w + r - u, n, pc, pc, pc, pc, {0, 0}, {1, 1});
        }
    }

    void collectSprite(SpriteRenderer* sp, Material* mat, float dist) {
        // Without a sprite the bucket texture is null and the material's own texture is used.
        Bucket& b = bucket(mat, sp->sprite ? sp->sprite.get() : nullptr, dist, false, sp->sortKey());
        Vector2 h = sp->size() * 0.5f;
        Matrix4x4 m = sp->transform()->localToWorldMatrix();
        uint32_t c = packColor(sp->color);
        // Flipping swaps the texture coordinates and leaves the corners alone, so the sprite stays
        // in place and its winding is unchanged.
        Vector2 uv0{sp->flipX ? 1.0f : 0.0f, sp->flipY ? 1.0f : 0.0f}, uv1{sp->flipX ? 0.0f : 1.0f, sp->flipY ? 0.0f : 1.0f};
        quad(b, m.MultiplyPoint3x4({-h.x, -h.y, 0}), m.MultiplyPoint3x4({-h.x, h.y, 0}), m.MultiplyPoint3x4({h.x, h.y, 0}),
             m.MultiplyPoint3x4({h.x, -h.y, 0}), -sp->transform()->forward(), c, c, c, c, uv0, uv1);
    }

    // Joins the buckets into one vertex and one index buffer, so that a single upload serves the
    // camera's stream.
    void uploadStream() {
        streamVerts_.clear();
        streamIdx_.clear();
        for (size_t i = 0; i < bucketCount_; ++i) {
            Bucket& b = buckets_[i];
            uint32_t base = static_cast<uint32_t>(streamVerts_.size());
            b.firstIndex = streamIdx_.size();
            streamVerts_.insert(streamVerts_.end(), b.verts.begin(), b.verts.end());
            // Bucket indices count from the bucket's own first vertex. If the buckets before it
            // hold 100 vertices, its index 0 becomes 100.
            for (uint32_t k : b.idx) streamIdx_.push_back(base + k);
        }
        if (streamVerts_.empty()) return;
        // The index upload below goes to the buffer recorded in this array, so it is bound first.
        glBindVertexArray(streamVao_);
        glBindBuffer(GL_ARRAY_BUFFER, streamVbo_);
        // Asks for new storage each time, so the driver need not wait for draws that still read
        // the previous contents.
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(streamVerts_.size() * sizeof(Vertex)), streamVerts_.data(),
                     GL_STREAM_DRAW);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(streamIdx_.size() * 4), streamIdx_.data(),
                     GL_STREAM_DRAW);
        glBindVertexArray(0);
    }

    // Sets what stays the same for the camera's whole lit pass. The values belong to program_ and
    // survive the switch to the shadow program.
    void setCameraUniforms(Camera* cam) {
        glUseProgram(program_);
        Matrix4x4 vp = cam->projectionMatrix() * cam->worldToCameraMatrix();
        // GL_FALSE because Matrix4x4 is indexed by column first, as GL expects.
        glUniformMatrix4fv(uViewProj_, 1, GL_FALSE, &vp.m[0][0]);
        glUniform3f(uCamPos_, camPos_.x, camPos_.y, camPos_.z);
        Light* sun = RenderModule::get().sun();
        // Without a sun the light is black, so lit materials show ambient and local light.
        Vector3 dir = sun ? sun->transform()->forward() : Vector3{0, -1, 0};
        Color lc = sun ? sun->color * sun->intensity : Color::black();
        glUniform3f(uLightDir_, dir.x, dir.y, dir.z);
        glUniform3f(uLightColor_, lc.r, lc.g, lc.b);
        Color a = RenderSettings::ambientLight;
        glUniform3f(uAmbient_, a.r, a.g, a.b);
        // The shader reads 0 as no fog, 1 as linear, 2 as exponential and higher values as squared
        // exponential, so the numbers of fogMode must match.
        glUniform1i(uFogMode_, RenderSettings::fog ? static_cast<int>(RenderSettings::fogMode) : 0);
        Color fc = RenderSettings::fogColor;
        glUniform3f(uFogColor_, fc.r, fc.g, fc.b);
        glUniform3f(uFogParams_, RenderSettings::fogStartDistance, RenderSettings::fogEndDistance, RenderSettings::fogDensity);
    }

    void sizeShadowMap(int size) {
        // shadowSize_ starts at 0, so the call from init gets through and sets up the texture and
        // framebuffer.
        if (size == shadowSize_) return;
        shadowSize_ = size;
        glBindTexture(GL_TEXTURE_2D, shadowTex_);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        // sampler2DShadow needs comparison mode: a lookup then returns how far the depth test
        // passes instead of the stored depth.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
        // The caller may be drawing into a framebuffer other than 0, so the bound one is
        // remembered and put back.
        GLint bound = 0;
        glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
        glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowTex_, 0);
        GLenum none = GL_NONE;
        // With no colour attachment, drawing and reading of colour are switched off for this
        // framebuffer.
        glDrawBuffers(1, &none);
        glReadBuffer(GL_NONE);
        glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(bound));
        glBindTexture(GL_TEXTURE_2D, 0);
    }

    // The sun's shadow map for this camera: one map over the part of the view nearer than
    // the quality level's shadow distance, drawn from the casters this camera's list holds.
    // False when the camera gets no shadows.
    bool drawShadowPass(Camera* cam, FrameStats& stats) {
        const QualityLevel& q = QualitySettings::current();
        Light* sun = RenderModule::get().sun();
        float reach = std::min(q.shadowDistance, cam->farClipPlane);
        // Orthographic cameras are turned away because the corners below are worked out from the
        // field of view.
        if (!sun || sun->shadows == LightShadows::None || q.shadowResolution <= 0 || reach <= cam->nearClipPlane ||
            cam->orthographic || sun->intensity <= 0)
            return false;
        bool any = false;
        // Blended materials do not cast. When no caster is left, the whole pass and its map are
        // skipped.
        for (const Item& it : items_) any = any || ((it.shadow & kCasts) && !it.material->transparent());
        if (!any) return false;
        // A resolution set on the light goes before the quality level's.
        int size = sun->shadowResolution > 0 ? sun->shadowResolution : q.shadowResolution;

        // The bounding sphere of the view between the near plane and the shadow reach.
        Transform* t = cam->transform();
        Vector3 fwd = t->forward(), right = t->right(), up = t->up();
        // Half the view's height and width at distance 1: a 60 degree view gives ty = 0.577, so
        // 5.77 at distance 10. The clamp keeps the tangent finite and positive.
        float ty = std::tan(std::clamp(cam->fieldOfView, 1.0f, 179.0f) * kDeg2Rad * 0.5f), tx = ty * cam->aspect();
        Vector3 corners[8];
        int k = 0;
        for (float d : {cam->nearClipPlane, reach})
            for (float sx : {-1.0f, 1.0f})
                for (float sy : {-1.0f, 1.0f}) corners[k++] = camPos_ + fwd * d + right * (sx * tx * d) + up * (sy * ty * d);
        Vector3 center{};
        // 0.125 is one eighth, so this is the mean of the eight corners.
        for (const Vector3& c : corners) center = center + c * 0.125f;
        // A sphere keeps its size when the camera turns, so the texel size below holds too;
        // without that the snapping could not keep edges still.
        float radius = 0;
        for (const Vector3& c : corners) radius = std::max(radius, (c - center).magnitude());

        // The sun's frame, its centre snapped to whole texels so that edges hold still as the
        // camera moves. Casters up to `behind` metres towards the sun still cast.
        Transform* st = sun->transform();
        Vector3 lr = st->right(), lu = st->up(), lf = st->forward();
        // World units per texel: radius 50 with a 2000 texel map gives 0.05, and a centre at 12.37
        // then snaps to 12.35.
        float texel = 2 * radius / static_cast<float>(size);
        float cx = std::round(Vector3::Dot(center, lr) / texel) * texel;
        float cy = std::round(Vector3::Dot(center, lu) / texel) * texel;
        // Not snapped, because a shift along the light does not move shadow edges sideways.
        float cz = Vector3::Dot(center, lf);
        const float behind = radius + 150.0f;
        // The covered depth runs from `behind` on the sun's side of the centre to one radius
        // beyond it.
        float depth = radius + behind;
        Matrix4x4 m;
        // Each row projects a point on one sun axis. x and y come out as -1 to 1 across the
        // sphere.
        m.m[0][0] = lr.x / radius; m.m[1][0] = lr.y / radius; m.m[2][0] = lr.z / radius; m.m[3][0] = -cx / radius;
        m.m[0][1] = lu.x / radius; m.m[1][1] = lu.y / radius; m.m[2][1] = lu.z / radius; m.m[3][1] = -cy / radius;
        m.m[0][2] = 2 * lf.x / depth; m.m[1][2] = 2 * lf.y / depth; m.m[2][2] = 2 * lf.z / depth;
        // Maps cz - behind to -1 and cz + radius to 1. With radius 50 and behind 200, the centre
        // itself lands at 2 * 200 / 250 - 1 = 0.6.
        m.m[3][2] = 2 * (behind - cz) / depth - 1;
        m.m[0][3] = 0; m.m[1][3] = 0; m.m[2][3] = 0; m.m[3][3] = 1;

        sizeShadowMap(size);
        GLint bound = 0;
        glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
        glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
        // The camera's scissor rectangle would otherwise cut both the clear and the casters.
        glDisable(GL_SCISSOR_TEST);
        glViewport(0, 0, size, size);
        glDepthMask(GL_TRUE);
        glClear(GL_DEPTH_BUFFER_BIT);
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        glDisable(GL_BLEND);
        glDisable(GL_CULL_FACE);   // open meshes and both sides of thin parts cast
        // Pushes the stored depths slightly away from the sun, so that lit faces do not shadow
        // themselves.
        glEnable(GL_POLYGON_OFFSET_FILL);
        glPolygonOffset(1.5f, 2.0f);
        glUseProgram(shadowProgram_);
        glUniformMatrix4fv(shadowViewProj_, 1, GL_FALSE, &m.m[0][0]);
        for (const Item& it : items_) {
            if (!(it.shadow & kCasts) || it.material->transparent()) continue;
            GLsizei count = 0;
            const void* offset = nullptr;
            bool cull = false;
            // Uses the shadow program's own model uniform. The culling answer is ignored, as
            // culling stays off here.
            if (!bindItem(it, shadowModel_, count, offset, cull)) continue;
            glDrawElements(GL_TRIANGLES, count, GL_UNSIGNED_INT, offset);
            // Shadow draws count in both totals, but their triangles are not added.
            ++stats.drawCalls;
            ++stats.shadowDrawCalls;
        }
        glDisable(GL_POLYGON_OFFSET_FILL);
        glBindVertexArray(0);
        glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(bound));
        // The viewport and scissor go back to what drawCamera had set; the scissor rectangle
        // itself was not changed.
        Rect px = cam->pixelRect();
        glViewport(static_cast<GLint>(px.x), static_cast<GLint>(px.y), static_cast<GLsizei>(px.width),
                   static_cast<GLsizei>(px.height));
        glEnable(GL_SCISSOR_TEST);

        // glUniform calls act on the program in use, so the lit one must come back first.
        glUseProgram(program_);
        glUniformMatrix4fv(uShadowVP_, 1, GL_FALSE, &m.m[0][0]);
        // The map's 0 to 1 depth covers `depth` units, so 0.05 / depth is a bias of 0.05 world
        // units. Shadows fade over the last 15 percent: with a reach of 100, from 85 to 100.
        glUniform4f(uShadowParams_, 1.0f / static_cast<float>(size), 0.05f / depth, reach * 0.85f, reach);
        glUniform1f(uShadowStrength_, sun->shadowStrength);
        shadowMode_ = sun->shadows == LightShadows::Hard ? 1 : 2;
        return true;
    }

    // The first few of the frame's lights (nearest to the camera first) that reach the box.
    void setLocalLights(const Bounds* box) {
        int n = 0;
        float pos[kMaxDrawLights * 4], color[kMaxDrawLights * 4], spot[kMaxDrawLights * 4];
        // No box, as for unlit items, texts and lines, means no local lights.
        if (box)
            for (Light* l : frameLights_) {
                if (n == kMaxDrawLights) break;
                Vector3 p = l->transform()->position();
                Vector3 lo = box->center - box->extents, hi = box->center + box->extents;
                // The point of the box nearest to the light. With the box at x 0 to 2 and a light
                // at x 5, level with it, the gap is 3, so a range of 2 misses: 9 > 4.
                Vector3 q{std::clamp(p.x, lo.x, hi.x), std::clamp(p.y, lo.y, hi.y), std::clamp(p.z, lo.z, hi.z)};
                if ((q - p).sqrMagnitude() > l->range * l->range) continue;
                Vector3 f = l->transform()->forward();
                Color c = l->color * l->intensity;
                // A spot stores the cosine of half its angle. -2 lies below any cosine and tells
                // the shader to skip the cone.
                float cone = l->type == LightType::Spot ? std::cos(l->spotAngle * 0.5f * kDeg2Rad) : -2.0f;
                float* at = pos + n * 4;
                at[0] = p.x; at[1] = p.y; at[2] = p.z; at[3] = l->range;
                at = color + n * 4;
                at[0] = c.r; at[1] = c.g; at[2] = c.b; at[3] = 1;
                at = spot + n * 4;
                at[0] = f.x; at[1] = f.y; at[2] = f.z; at[3] = cone;
                ++n;
            }
        // Sent even when it is 0, because the uniform would otherwise keep the previous draw's
        // count.
        glUniform1i(uLocalCount_, n);
        if (n == 0) return;
        glUniform4fv(uLocalPos_, n, pos);
        glUniform4fv(uLocalColor_, n, color);
        glUniform4fv(uLocalSpot_, n, spot);
    }

    // Binds an item's vertices and sets its model matrix; false when it has nothing to draw.
    bool bindItem(const Item& it, GLint modelUniform, GLsizei& count, const void*& offset, bool& cull) {
        if (it.bucket >= 0) {
            const Bucket& b = buckets_[static_cast<size_t>(it.bucket)];
            if (b.idx.empty()) return false;
            glBindVertexArray(streamVao_);
            count = static_cast<GLsizei>(b.idx.size());
            // GL takes a byte offset into the bound index buffer, and an index is 4 bytes.
            offset = reinterpret_cast<const void*>(b.firstIndex * 4);
            cull = b.cull;
            static const Matrix4x4 identity;
            // Streamed vertices are in world space already, so the matrix left by an earlier mesh
            // must be replaced.
            glUniformMatrix4fv(modelUniform, 1, GL_FALSE, &identity.m[0][0]);
            return true;
        }
        // May upload and so change the bound vertex array, which is why binding comes after it.
        const GpuMesh& g = gpuMesh(it.mesh);
        if (!g.count) return false;
        glBindVertexArray(g.vao);
        count = g.count;
        cull = !it.material->doubleSided;
        glUniformMatrix4fv(modelUniform, 1, GL_FALSE, &it.model.m[0][0]);
        return true;
    }

    // Sets the culling, blending, depth and material values the draw depends on, since the item
    // before it may have left others.
    void drawItem(const Item& it, FrameStats& stats) {
        Material* m = it.material;
        bool cull = false;
        GLsizei count = 0;
        const void* offset = nullptr;
        if (!bindItem(it, uModel_, count, offset, cull)) return;
        if (cull) glEnable(GL_CULL_FACE);
        else glDisable(GL_CULL_FACE);
        switch (m->blend) {
            case BlendMode::Opaque: glDisable(GL_BLEND); glDepthMask(GL_TRUE); break;
            case BlendMode::Transparent:
                glEnable(GL_BLEND);
                glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
                // See-through surfaces test depth but do not write it, so they do not hide what is
                // drawn after them.
                glDepthMask(GL_FALSE);
                break;
            case BlendMode::Additive:
                glEnable(GL_BLEND);
                glBlendFunc(GL_SRC_ALPHA, GL_ONE);
                glDepthMask(GL_FALSE);
                break;
        }
        Color c = m->color();
        glUniform4f(uColor_, c.r, c.g, c.b, c.a);
        glUniform1i(uLit_, m->shading == Shading::Lit ? 1 : 0);
        // An item that does not receive shadows gets mode 0 even when the camera has a shadow map.
        glUniform1i(uShadow_, (it.shadow & kReceives) ? shadowMode_ : 0);
        setLocalLights(m->shading == Shading::Lit ? it.bounds : nullptr);
        Vector2 s = m->mainTextureScale(), o = m->mainTextureOffset();
        const Texture2D* tex = it.texture ? it.texture : m->mainTexture().get();
        // The coordinates of glyphs and sprites already fit their texture, so the material's
        // tiling and offset must not move them.
        if (it.texture) { s = {1, 1}; o = {0, 0}; }
        glUniform4f(uTexST_, s.x, s.y, o.x, o.y);
        // Bound here because textureName leaves the binding alone when the copy is current.
        glBindTexture(GL_TEXTURE_2D, textureName(tex));
        glDrawElements(GL_TRIANGLES, count, GL_UNSIGNED_INT, offset);
        ++stats.drawCalls;
        stats.triangles += count / 3;
    }

    GLuint program_ = 0;
    GLint uViewProj_ = -1, uModel_ = -1, uTexST_ = -1, uTex_ = -1, uColor_ = -1, uLit_ = -1, uLightDir_ = -1,
          uLightColor_ = -1, uAmbient_ = -1, uFogMode_ = -1, uFogColor_ = -1, uFogParams_ = -1, uCamPos_ = -1,
          uShadowVP_ = -1, uShadowMap_ = -1, uShadow_ = -1, uShadowParams_ = -1, uShadowStrength_ = -1,
          uLocalCount_ = -1, uLocalPos_ = -1, uLocalColor_ = -1, uLocalSpot_ = -1;
    // Refilled for each camera; these are borrowed pointers, used within that drawCamera.
    std::vector<Light*> frameLights_;
    GLuint shadowProgram_ = 0, shadowFbo_ = 0, shadowTex_ = 0;
    GLint shadowViewProj_ = -1, shadowModel_ = -1;
    int shadowSize_ = 0;
    // The shader's uShadow value: 0 none, 1 hard, 2 filtered.
    int shadowMode_ = 0;
    GLuint streamVao_ = 0, streamVbo_ = 0, streamIbo_ = 0;
    uint64_t frame_ = 0;
    std::unordered_map<const Mesh*, GpuMesh> meshes_;
    std::unordered_map<const Texture2D*, GpuTexture> textures_;
    // What must be equal for geometry to share a draw call.
    struct BucketKey {
        Material* material;
        const Texture2D* texture;
        int sortKey;
        int shadow;
        bool operator==(const BucketKey&) const = default;
    };
    struct KeyHash {
        size_t operator()(const BucketKey& k) const {
            // The shadow flags go up to 7, so sortKey * 8 leaves room for them without overlap.
            return (std::hash<const void*>()(k.material) * 31 + std::hash<const void*>()(k.texture)) * 31 +
                   static_cast<size_t>(k.sortKey) * 8 + static_cast<size_t>(k.shadow);
        }
    };
    std::unordered_map<BucketKey, size_t, KeyHash> bucketIndex_;
    std::vector<Bucket> buckets_;
    size_t bucketCount_ = 0;
    // Has its own copy of the bounds, which items point to during the passes.
    struct BigMesh {
        const Mesh* mesh;
        Material* material;
        Matrix4x4 model;
        float dist;
        int sortKey;
        int shadow;
        Bounds bounds;
    };
    std::vector<BigMesh> bigMeshes_;
    std::vector<Item> items_;
    // Members rather than locals, so that their memory is reused from frame to frame.
    std::vector<Vertex> scratch_, streamVerts_;
    std::vector<uint32_t> streamIdx_;
    Vector3 camPos_, camRight_, camUp_;
    TexturePtr white_;
};

}  // namespace

// Needs a current GL context. Returns null after one log line when the shaders do not link, so the
// caller must be ready to go without a backend.
std::unique_ptr<DrawBackend> CreateGlBackend(bool gles) {
    auto b = std::make_unique<GlBackend>();
    if (!b->init(gles)) {
        Debug::LogError("getaway: the GL context cannot run the renderer's shaders; running headless");
        return nullptr;
    }
    return b;
}

// Uploads the texture if needed, which can change the binding of the active unit. Gives 0 while no
// GL backend exists.
unsigned int GlTextureName(const Texture2D* texture) { return current ? current->textureName(texture) : 0; }

}  // namespace eng::render
