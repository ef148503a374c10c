/*
 * Turns step patterns into one mono clip. Each track is walked step by step: a step's text gives a
 * pitch, the hold marks after it give a length, and the resulting note is synthesised once per
 * pitch and length, then added at every repeat's offset. The finished sum is levelled as a whole.
 */
#include "engine/audio/sequencer.h"

#include <algorithm>
#include <map>
#include <sstream>

#include "engine/core/log.h"

namespace eng::synth {

std::vector<std::string> Steps(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string s; in >> s;) out.push_back(s);
    return out;
}

namespace {

// One note: its voice's wave and envelope, gliding from f to f * glide, then filtered.
Buffer note(const Voice& v, float frequency, float hold, int rate) {
    // The envelope's release is included, so the buffer outlasts the hold.
    float seconds = v.envelope.length(hold);
    Buffer b = v.glide == 1.0f ? Tone(v.wave, frequency, seconds, 1.0f, rate)
                               : Sweep(v.wave, frequency, frequency * v.glide, seconds, 1.0f, rate);
    ApplyEnvelope(b, v.envelope, hold, rate);
    LowPass(b, v.lowPass, rate);
    HighPass(b, v.highPass, rate);
    return b;
}

}  // namespace

Buffer Render(const Pattern& pattern, int rate) {
    size_t steps = 0;
    // The longest track sets the length; shorter ones start no notes after their last step.
    for (const Track& t : pattern.tracks) steps = std::max(steps, t.steps.size());
    int repeats = std::max(pattern.repeats, 1);
    float stepSeconds = pattern.bpm > 0 && pattern.stepsPerBeat > 0 ? pattern.stepSeconds() : 0.125f;
    Buffer out(SampleCount(stepSeconds * static_cast<float>(steps * repeats), rate), 0.0f);
    if (out.empty()) return out;

    for (const Track& t : pattern.tracks) {
        const auto& s = t.steps;
        // Drums and bass lines repeat the same note; each is rendered once.
        std::map<std::pair<float, float>, Buffer> rendered;
        for (size_t i = 0; i < s.size(); ++i) {
            // Holds were counted by the note before them; one that follows a rest is silent.
            if (s[i] == "." || s[i] == "-") continue;
            float frequency = t.fixedFrequency;
            if (s[i] != "x") {
                int n = NoteFromName(s[i].c_str());
                if (n < 0) {
                    Debug::LogWarning("Sequencer: \"", s[i], "\" is not a note; it plays as a rest");
                    continue;
                }
                frequency = NoteFrequency(n);
            }
            size_t held = 1;   // "-" steps lengthen the note before them
            while (i + held < s.size() && s[i + held] == "-") ++held;
            // With 0.125 s steps, "C2 - -" and noteLength 0.5 give 0.125 * 2.5 = 0.3125 s.
            float hold = stepSeconds * (static_cast<float>(held) - 1.0f + t.voice.noteLength);
            auto [it, fresh] = rendered.try_emplace({frequency, hold});
            if (fresh) it->second = note(t.voice, frequency, hold, rate);
            const Buffer& b = it->second;
            for (int r = 0; r < repeats; ++r) {
                // Each offset is rounded from the clip's start, so errors do not add up: step 16
                // at 0.125 s and 44100 Hz lands on 88200, while sixteen rounded steps of 5513
                // would reach 88208.
                int offset = SampleCount(stepSeconds * static_cast<float>(r * steps + i), rate);
                Mix(out, b, t.voice.gain, offset, true);
            }
        }
    }
    Normalise(out);
    Limit(out);
    return out;
}

}  // namespace eng::synth
