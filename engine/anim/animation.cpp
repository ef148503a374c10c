/*
 * Plays keyframed clips on the transforms of an object's children. Enabled players sit in one
 * shared list, and after the components' update the engine hook steps each by the frame's game
 * time. Play and CrossFade set a state's weights and bind its tracks to the player's bones; the
 * transforms are not written until Advance, which moves times and weights, calls pose to blend the
 * enabled states, then retires the finished ones. States of one player share its bones, so their
 * weighted sums meet there. Clips named in scene data must be in the library before the player's
 * Awake looks them up.
 */
#include "engine/anim/animation.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/mathf.h"
#include "engine/core/register.h"
#include "engine/core/time.h"

namespace eng {

REGISTER_COMPONENT(Animation) {
    t.field("clips", &Animation::clips);
    t.field("clip", &Animation::clip);
    t.field("playAutomatically", &Animation::playAutomatically);
}

namespace {

// Built on first use, so clips can be registered from another file's static initialisers whatever
// their order.
std::unordered_map<std::string, AnimationClipPtr>& library() {
    static std::unordered_map<std::string, AnimationClipPtr> clips;
    return clips;
}

class AnimationModule final : public EngineModule {
public:
    AnimationModule() { Engine::AddModule(this); }
    void afterUpdate() override {
        float dt = Time::deltaTime();
        // Advance must not enable or disable a player: that would change the list while it is
        // being walked.
        for (Animation* a : players) a->Advance(dt);
    }
    void reset() override { players.clear(); }
    std::vector<Animation*> players;
};
AnimationModule animationModule;

// Maps the state's running time into the clip. The state's own time is not wrapped, so a looping
// clip of length 1 at time 2.25 samples 0.25. A clip without length samples 0. Once and
// ClampForever both clamp here; Advance is what ends a Once clip.
float clipTime(const AnimationState& s) {
    float len = s.length();
    if (len <= 0) return 0;
    switch (s.wrapMode) {
        case WrapMode::Loop: return Mathf::Repeat(s.time, len);
        case WrapMode::PingPong: return Mathf::PingPong(s.time, len);
        default: return Mathf::Clamp(s.time, 0.0f, len);
    }
}

// q and -q are the same turn, but summed with equal weights they cancel to nothing. Flipping q to
// the side of ref prevents that. Against an all-zero sum the dot product is 0 and q stays as it
// is.
Quaternion aligned(Quaternion q, const Quaternion& ref) {
    return Quaternion::Dot(q, ref) < 0 ? Quaternion{-q.x, -q.y, -q.z, -q.w} : q;
}

Quaternion scaled(const Quaternion& q, float w) { return {q.x * w, q.y * w, q.z * w, q.w * w}; }
Quaternion sum(const Quaternion& a, const Quaternion& b) { return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w}; }

}  // namespace

// ---------------------------------------------------------------- clips

void AnimationClip::add(std::string_view path, const AnimationKey& key, uint8_t parts) {
    auto it = std::find_if(tracks_.begin(), tracks_.end(), [&](const Track& t) { return t.path == path; });
    if (it == tracks_.end()) {
        tracks_.push_back(Track{std::string(path), {}, 0});
        it = tracks_.end() - 1;
    }
    it->parts |= parts;
    // Inserts after keys of equal time, which keeps them in the order they were added. Two keys at
    // 0.5 in mid-track thus make a jump: just before 0.5 the blend heads for the first, from 0.5
    // on it starts at the second.
    auto at = std::upper_bound(it->keys.begin(), it->keys.end(), key.time,
                               [](float t, const AnimationKey& k) { return t < k.time; });
    it->keys.insert(at, key);
}

void AnimationClip::AddKey(std::string_view path, float time, Quaternion rotation) {
    // Position and scale are fillers here; the parts mask keeps pose from applying them.
    add(path, {time, {}, rotation, Vector3::one()}, kAnimRotation);
}

void AnimationClip::AddKey(std::string_view path, float time, Vector3 position, Quaternion rotation) {
    add(path, {time, position, rotation, Vector3::one()}, kAnimPosition | kAnimRotation);
}

void AnimationClip::AddKey(std::string_view path, float time, Vector3 position, Quaternion rotation, Vector3 scale) {
    add(path, {time, position, rotation, scale}, kAnimPosition | kAnimRotation | kAnimScale);
}

AnimationKey AnimationClip::Sample(const Track& track, float time) {
    const auto& keys = track.keys;
    if (keys.empty()) return {};
    if (time <= keys.front().time) return keys.front();
    // The last key holds until the clip's end; nothing blends back to the first key, so a smooth
    // loop needs a closing key at the clip's length equal to the first.
    if (time >= keys.back().time) return keys.back();
    auto hi = std::upper_bound(keys.begin(), keys.end(), time, [](float t, const AnimationKey& k) { return t < k.time; });
    const AnimationKey& b = *hi;
    const AnimationKey& a = *(hi - 1);
    float span = b.time - a.time;
    // With keys at 0.5 and 1.0, time 0.6 gives u = 0.1 / 0.5 = 0.2.
    float u = span > 0 ? (time - a.time) / span : 1;
    return {time, Vector3::LerpUnclamped(a.position, b.position, u), Quaternion::Slerp(a.rotation, b.rotation, u),
            Vector3::LerpUnclamped(a.scale, b.scale, u)};
}

void AnimationClips::Register(AnimationClipPtr clip) {
    if (!clip) return;
    // Replaces a clip of the same name for later lookups; players already holding the old one keep
    // it alive through their shared pointer.
    library()[clip->name] = std::move(clip);
}

AnimationClipPtr AnimationClips::Get(std::string_view name) {
    auto it = library().find(std::string(name));
    return it == library().end() ? nullptr : it->second;
}

void AnimationClips::Clear() { library().clear(); }

// ---------------------------------------------------------------- player

void Animation::Awake() {
    for (const std::string& name : clips) {
        if (AnimationClipPtr c = AnimationClips::Get(name)) AddClip(c);
        else Debug::LogWarning("Animation on \"", gameObject()->name(), "\": no clip \"", name, "\" in the library");
    }
}

void Animation::Start() {
    if (playAutomatically && !clip.empty()) Play(clip);
}

void Animation::OnEnable() { animationModule.players.push_back(this); }

// Leaves the states alone, so a player enabled again carries on where it was. A second call, as
// from OnDestroy, finds nothing to remove.
void Animation::OnDisable() {
    auto& p = animationModule.players;
    p.erase(std::remove(p.begin(), p.end(), this), p.end());
}

void Animation::AddClip(AnimationClipPtr c, std::string_view name) {
    if (!c) return;
    std::string key(name.empty() ? std::string_view(c->name) : name);
    AnimationState* s = find(key);
    if (!s) {
        // States are held by pointer, so an AnimationState handed out earlier stays valid when the
        // list grows. It dies with RemoveClip.
        states_.push_back(std::make_unique<AnimationState>());
        s = states_.back().get();
        s->name_ = key;
    }
    s->clip_ = std::move(c);
    s->wrapMode = s->clip_->wrapMode;
    // The bone list runs parallel to the old clip's tracks, so it is dropped; bind fills it on the
    // next Play.
    s->bones_.clear();
}

void Animation::RemoveClip(std::string_view name) {
    states_.erase(std::remove_if(states_.begin(), states_.end(), [&](const auto& s) { return s->name_ == name; }),
                  states_.end());
}

AnimationState* Animation::find(std::string_view name) {
    for (auto& s : states_)
        if (s->name_ == name) return s.get();
    return nullptr;
}

const AnimationState* Animation::find(std::string_view name) const {
    return const_cast<Animation*>(this)->find(name);
}

void Animation::warnMissing(std::string_view name) {
    if (std::find(warned_.begin(), warned_.end(), name) != warned_.end()) return;
    warned_.emplace_back(name);
    Debug::LogWarning("Animation on \"", gameObject() ? gameObject()->name() : std::string(), "\": no clip \"", name,
                      "\"");
}

AnimationState* Animation::state(std::string_view name) {
    AnimationState* s = find(name);
    if (!s) warnMissing(name);
    return s;
}

void Animation::SetSpeed(std::string_view name, float speed) {
    if (AnimationState* s = state(name)) s->speed = speed;
}

int Animation::boneFor(const std::string& path) {
    for (size_t i = 0; i < bones_.size(); ++i)
        if (bones_[i].path == path) return static_cast<int>(i);
    Transform* t = path.empty() ? transform() : transform()->Find(path);
    if (!t) {
        Debug::LogWarning("Animation on \"", gameObject()->name(), "\": no child \"", path, "\"");
        return -1;
    }
    Bone b;
    b.path = path;
    b.transform = t;
    // The rest pose is taken once per path, at the first bind. Clips bound later share it, even if
    // the child has moved since.
    b.rest = {0, t->localPosition(), t->localRotation(), t->localScale()};
    bones_.push_back(std::move(b));
    return static_cast<int>(bones_.size()) - 1;
}

void Animation::bind(AnimationState& s) {
    if (!s.bones_.empty() || s.clip_->tracks().empty()) return;
    // A missing child still adds its -1, so that index i means the same track in both lists.
    for (const auto& track : s.clip_->tracks()) s.bones_.push_back(boneFor(track.path));
}

bool Animation::Play(std::string_view name) {
    AnimationState* target = state(name);
    if (!target) return false;
    for (auto& s : states_) {
        if (s.get() == target) continue;
        s->enabled_ = false;
        s->weight_ = s->targetWeight_ = 0;
        s->time = 0;
    }
    // A clip already running, even one fading out, keeps its time and jumps to full weight.
    if (!target->enabled_) target->time = 0;
    bind(*target);
    target->enabled_ = true;
    target->weight_ = target->targetWeight_ = 1;
    return true;
}

void Animation::CrossFade(std::string_view name, float fadeLength) {
    // Written this way round so that NaN also ends up in Play, as zero and negative lengths do.
    if (!(fadeLength > 0)) {
        Play(name);
        return;
    }
    AnimationState* target = state(name);
    if (!target) return;
    // Weight per second for a full fade: 0.5 s gives 2. A state that is only at weight 0.5 is
    // therefore out after 0.25 s.
    float rate = 1.0f / fadeLength;
    for (auto& s : states_) {
        if (s.get() == target || !s->enabled_) continue;
        s->targetWeight_ = 0;
        s->fadeRate_ = rate;
    }
    // A target still fading out skips this and climbs back from its present time and weight,
    // without a jump.
    if (!target->enabled_) {
        bind(*target);
        target->enabled_ = true;
        target->time = 0;
        target->weight_ = 0;
    }
    target->targetWeight_ = 1;
    target->fadeRate_ = rate;
}

void Animation::Stop() {
    for (auto& s : states_) {
        s->enabled_ = false;
        s->weight_ = s->targetWeight_ = 0;
        s->time = 0;
    }
}

void Animation::Stop(std::string_view name) {
    if (AnimationState* s = state(name)) {
        s->enabled_ = false;
        s->weight_ = s->targetWeight_ = 0;
        s->time = 0;
    }
}

bool Animation::IsPlaying(std::string_view name) const {
    const AnimationState* s = find(name);
    return s && s->enabled_;
}

bool Animation::isPlaying() const {
    return std::any_of(states_.begin(), states_.end(), [](const auto& s) { return s->enabled_; });
}

void Animation::Advance(float dt) {
    bool any = false;
    for (auto& s : states_) {
        if (!s->enabled_) continue;
        any = true;
        s->time += dt * s->speed;
        // Fades run on dt alone; the clip's speed does not change them.
        s->weight_ = Mathf::MoveTowards(s->weight_, s->targetWeight_, s->fadeRate_ * dt);
    }
    if (!any) return;
    // Poses before finished states are switched off, so a Once clip that ran past its end still
    // puts its last pose on the children, which then keep it.
    pose();
    for (auto& s : states_) {
        if (!s->enabled_) continue;
        // The target weight is checked too, since a clip just starting its fade-in also has weight
        // 0.
        bool faded = s->targetWeight_ == 0 && s->weight_ == 0;
        // Playing a Once clip backwards needs its time set after Play: from time 0 the first step
        // goes below zero and ends it.
        bool ended = s->wrapMode == WrapMode::Once && (s->time >= s->length() || s->time < 0);
        if (faded || ended) {
            s->enabled_ = false;
            s->weight_ = s->targetWeight_ = 0;
            s->time = 0;
        }
    }
}

void Animation::pose() {
    for (Bone& b : bones_) {
        b.position = b.scale = Vector3::zero();
        // All zero rather than the identity, which would count as an extra rotation of weight 1.
        b.rotation = {0, 0, 0, 0};
        b.weight[0] = b.weight[1] = b.weight[2] = 0;
    }
    for (auto& s : states_) {
        if (!s->enabled_ || s->weight_ <= 0) continue;
        float t = clipTime(*s), w = s->weight_;
        const auto& tracks = s->clip_->tracks();
        for (size_t i = 0; i < tracks.size() && i < s->bones_.size(); ++i) {
            if (s->bones_[i] < 0) continue;
            Bone& b = bones_[s->bones_[i]];
            AnimationKey k = AnimationClip::Sample(tracks[i], t);
            uint8_t parts = tracks[i].parts;
            if (parts & kAnimPosition) {
                b.position += k.position * w;
                b.weight[0] += w;
            }
            if (parts & kAnimRotation) {
                b.rotation = sum(b.rotation, scaled(aligned(k.rotation, b.rotation), w));
                b.weight[1] += w;
            }
            if (parts & kAnimScale) {
                b.scale += k.scale * w;
                b.weight[2] += w;
            }
        }
    }
    for (Bone& b : bones_) {
        Transform* t = b.transform.get();
        if (!t) continue;
        // Below full weight (a clip fading in from nothing) the rest pose makes up the rest.
        if (b.weight[0] > 0) {
            float rest = std::max(0.0f, 1 - b.weight[0]);
            // At weight 0.4 the rest pose adds 0.6 and the divisor is 1. Weights of 1 and 0.5 sum
            // to 1.5, rest is 0, and dividing by 1.5 brings the blend back to scale.
            t->setLocalPosition((b.position + b.rest.position * rest) / (b.weight[0] + rest));
        }
        if (b.weight[1] > 0) {
            float rest = std::max(0.0f, 1 - b.weight[1]);
            // Normalising does for the rotation what the division does for position and scale.
            t->setLocalRotation(sum(b.rotation, scaled(aligned(b.rest.rotation, b.rotation), rest)).normalized());
        }
        if (b.weight[2] > 0) {
            float rest = std::max(0.0f, 1 - b.weight[2]);
            t->setLocalScale((b.scale + b.rest.scale * rest) / (b.weight[2] + rest));
        }
    }
}

}  // namespace eng
