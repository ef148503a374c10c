// The animation player: clips of keyframed poses of named child transforms, played by
// name, cross-faded over a time, each at its own speed. Clips are made in code and put in
// the clip library; scene data lists a player's clips by name.
//
//   auto walk = std::make_shared<AnimationClip>("driver_walk", 1.0f);
//   walk->AddKey("LegL", 0.0f, {0, 0, 0}, Quaternion::Euler(30, 0, 0));
//   walk->AddKey("LegL", 0.5f, {0, 0, 0}, Quaternion::Euler(-30, 0, 0));
//   AnimationClips::Register(walk);
//   ...
//   anim->CrossFade("driver_walk", 0.3f);
//
// Players advance on game time once per frame, right after the components' Update.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/gameobject.h"

namespace eng {

enum class WrapMode { Once = 0, Loop = 1, PingPong = 2, ClampForever = 3 };

struct AnimationKey {
    float time = 0;
    Vector3 position;
    Quaternion rotation;
    Vector3 scale{1, 1, 1};
};

// The parts of a pose a track drives; the others stay as they are.
enum AnimatedParts : uint8_t { kAnimPosition = 1, kAnimRotation = 2, kAnimScale = 4 };

class AnimationClip {
public:
    struct Track {
        std::string path;                // child path from the player's object; "" is the object
        std::vector<AnimationKey> keys;  // by time
        uint8_t parts = 0;               // AnimatedParts given by its keys
    };

    explicit AnimationClip(std::string name, float length = 1.0f, WrapMode wrapMode = WrapMode::Loop)
        : name(std::move(name)), length(length), wrapMode(wrapMode) {}

    std::string name;
    float length;
    WrapMode wrapMode;

    // The local pose of the child at `path` at `time`; keys may come in any order. A track
    // drives only the parts its keys give (the keys of one track should give the same).
    void AddKey(std::string_view path, float time, Quaternion rotation);
    void AddKey(std::string_view path, float time, Vector3 position, Quaternion rotation);
    void AddKey(std::string_view path, float time, Vector3 position, Quaternion rotation, Vector3 scale);
    const std::vector<Track>& tracks() const { return tracks_; }
    // Between keys positions and scales blend straight, rotations turn evenly.
    static AnimationKey Sample(const Track& track, float time);

private:
    void add(std::string_view path, const AnimationKey& key, uint8_t parts);
    std::vector<Track> tracks_;
};

using AnimationClipPtr = std::shared_ptr<const AnimationClip>;

// Clips by name, for players that scene data sets up.
class AnimationClips {
public:
    static void Register(AnimationClipPtr clip);
    static AnimationClipPtr Get(std::string_view name);  // null when unknown
    static void Clear();
};

class AnimationState {
public:
    const std::string& name() const { return name_; }
    const AnimationClip& clip() const { return *clip_; }
    float length() const { return clip_->length; }
    bool enabled() const { return enabled_; }
    float weight() const { return weight_; }

    float time = 0;   // seconds into the clip
    float speed = 1;  // 2 plays twice as fast, negative backwards
    WrapMode wrapMode = WrapMode::Loop;

private:
    friend class Animation;
    std::string name_;
    AnimationClipPtr clip_;
    std::vector<int> bones_;  // player's bone per track, -1 when the child is missing
    bool enabled_ = false;
    float weight_ = 0, targetWeight_ = 0, fadeRate_ = 0;
};

class Animation : public Component {
public:
    // Scene data: clip names from the library, the clip played at start, and whether it is.
    std::vector<std::string> clips;
    std::string clip;
    bool playAutomatically = true;

    // Adds a clip under its own name or `name`; a clip of the same name is replaced.
    void AddClip(AnimationClipPtr clip, std::string_view name = {});
    void RemoveClip(std::string_view name);
    int GetClipCount() const { return static_cast<int>(states_.size()); }
    // Null (with one log line per name) when the player has no such clip.
    AnimationState* operator[](std::string_view name) { return state(name); }
    AnimationState* GetState(std::string_view name) { return state(name); }
    void SetSpeed(std::string_view name, float speed);

    // Plays the clip alone at full weight; a clip already playing carries on from where it is.
    bool Play(std::string_view name);
    bool Play() { return Play(clip); }
    // Fades the clip in and every other clip out over `fadeLength` seconds. Asking again
    // for the same clip while it fades in leaves the fade going.
    void CrossFade(std::string_view name, float fadeLength = 0.3f);
    void Stop();
    void Stop(std::string_view name);
    bool IsPlaying(std::string_view name) const;
    bool isPlaying() const;

    // Advances every playing clip by `deltaTime` and poses the children.
    void Advance(float deltaTime);

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override { OnDisable(); }

private:
    struct Bone {
        std::string path;
        Handle<Transform> transform;
        AnimationKey rest;  // the pose it had when first bound
        // This frame's weighted sums, per part.
        Vector3 position, scale;
        Quaternion rotation;
        float weight[3] = {};
    };
    AnimationState* state(std::string_view name);
    AnimationState* find(std::string_view name);
    const AnimationState* find(std::string_view name) const;
    void bind(AnimationState& s);
    int boneFor(const std::string& path);
    void warnMissing(std::string_view name);
    void pose();

    std::vector<std::unique_ptr<AnimationState>> states_;
    std::vector<Bone> bones_;
    std::vector<std::string> warned_;
};

}  // namespace eng
