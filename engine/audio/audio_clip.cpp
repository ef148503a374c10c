/*
 * Keeps the table of sound clips by name and turns clip names in scene data into pointers and
 * back. Create stores finished samples, while Define stores only a recipe that Find runs on first
 * use; both build the clip through AudioClipMaker, so the same limits hold for each. Entries are
 * not removed here, which keeps the returned pointers valid.
 */
#include "engine/audio/audio_clip.h"

#include <algorithm>
#include <map>
#include <memory>

#include "engine/core/log.h"

namespace eng {
namespace {

// Holds a clip alone after Create, a recipe alone after Define, and both once Find has run the
// recipe. The frequency is used only with a recipe.
struct Entry {
    std::unique_ptr<AudioClip> clip;
    std::function<std::vector<float>()> recipe;
    int frequency = AudioClip::kDefaultFrequency;
};

// Clips live for the whole run, so fields may hold plain pointers to them.
std::map<std::string, Entry, std::less<>>& clips() {
    static std::map<std::string, Entry, std::less<>> all;
    return all;
}

}  // namespace

// Stands outside the unnamed namespace because AudioClip names it as a friend in eng, which lets
// it fill the private fields.
struct AudioClipMaker {
    static std::unique_ptr<AudioClip> make(std::string_view name, std::vector<float> samples, int frequency) {
        auto c = std::make_unique<AudioClip>();
        c->name_ = std::string(name);
        c->frequency_ = frequency > 0 ? frequency : AudioClip::kDefaultFrequency;
        // 1.7 becomes 1, while NaN and infinity become silence, so later scaling to 16 bits cannot
        // overflow.
        for (float& s : samples) s = std::isfinite(s) ? std::clamp(s, -1.0f, 1.0f) : 0.0f;
        c->data_ = std::move(samples);
        return c;
    }
};

AudioClip* AudioClip::Create(std::string_view name, std::vector<float> samples, int frequency) {
    auto& all = clips();
    auto it = all.find(name);
    // An entry with neither clip nor recipe, left by Define with an empty function, can still be
    // filled here. For a taken name the new samples are dropped, and Find may run the earlier
    // recipe.
    if (it != all.end() && (it->second.clip || it->second.recipe)) {
        Debug::LogWarning("Audio: a clip named \"", name, "\" already exists; the first one is kept");
        return Find(name);
    }
    Entry& e = all[std::string(name)];
    e.clip = AudioClipMaker::make(name, std::move(samples), frequency);
    return e.clip.get();
}

void AudioClip::Define(std::string_view name, std::function<std::vector<float>()> recipe, int frequency) {
    auto& all = clips();
    auto it = all.find(name);
    if (it != all.end()) {
        Debug::LogWarning("Audio: a clip named \"", name, "\" already exists; the first one is kept");
        return;
    }
    Entry& e = all[std::string(name)];
    e.recipe = std::move(recipe);
    e.frequency = frequency;
}

AudioClip* AudioClip::Find(std::string_view name) {
    auto& all = clips();
    auto it = all.find(name);
    if (it == all.end()) return nullptr;
    Entry& e = it->second;
    // The stored clip stops the recipe from running again.
    if (!e.clip && e.recipe) e.clip = AudioClipMaker::make(name, e.recipe(), e.frequency);
    return e.clip.get();
}

bool FieldCodec<AudioClip*>::read(AudioClip*& out, const json& j, LoadContext&, std::string& err) {
    if (j.is_null() || (j.is_string() && j.get_ref<const std::string&>().empty())) {
        out = nullptr;
        return true;
    }
    if (!j.is_string()) {
        err = str("expected a clip name, got ", detail::jsonKind(j));
        return false;
    }
    const std::string& name = j.get_ref<const std::string&>();
    // Looking the name up also runs its recipe if it has not run yet, so loading scene data can
    // synthesise sound. An unknown name leaves out null.
    out = AudioClip::Find(name);
    if (out) return true;
    err = str("no audio clip named \"", name, "\"");
    return false;
}

json FieldCodec<AudioClip*>::write(AudioClip* const& v) { return v ? json(v->name()) : json(); }

}  // namespace eng
