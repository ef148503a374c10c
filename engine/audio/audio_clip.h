// Sound clips: mono PCM made by the game's own code (see synth.h), kept by name for the
// whole run so scene data and code can name them ("clip": "siren"). A clip defined with a
// recipe is synthesised the first time something asks for it.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/register.h"

namespace eng {

class AudioClip {
public:
    static constexpr int kDefaultFrequency = 44100;

    const std::string& name() const { return name_; }
    int frequency() const { return frequency_; }
    int channels() const { return 1; }
    int samples() const { return static_cast<int>(data_.size()); }
    float length() const { return frequency_ > 0 ? static_cast<float>(data_.size()) / frequency_ : 0.0f; }
    const std::vector<float>& data() const { return data_; }

    // Adds a clip; samples are clamped to -1..1. A name already taken keeps its first clip
    // (one log line) and that clip is returned.
    static AudioClip* Create(std::string_view name, std::vector<float> samples, int frequency = kDefaultFrequency);
    // Registers a recipe, run on the first Find of the name.
    static void Define(std::string_view name, std::function<std::vector<float>()> recipe,
                       int frequency = kDefaultFrequency);
    // The clip of that name, or null (no log line: callers decide whether it is a fault).
    static AudioClip* Find(std::string_view name);

    // The sound card's copy of the samples; the audio backend owns it.
    uint32_t backendBuffer = 0;

private:
    friend struct AudioClipMaker;
    std::string name_;
    int frequency_ = kDefaultFrequency;
    std::vector<float> data_;
};

// Scene data names a clip by its name; null or "" for none.
template <>
struct FieldCodec<AudioClip*> {
    static constexpr const char* name = "audio clip";
    static bool read(AudioClip*& out, const json& j, LoadContext&, std::string& err);
    static json write(AudioClip* const& v);
    static void copy(AudioClip*& d, AudioClip* const& s, const CloneMap&) { d = s; }
};

}  // namespace eng
