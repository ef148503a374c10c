// Music loops from the step sequencer: bass, drums and a lead over four bars. Per map a calm
// round-start loop and two chase tracks in a driving tempo, each in the map's own key and
// sound; a calm menu loop; and the result music.
#include <algorithm>
#include <array>

#include "engine/audio/sequencer.h"
#include "presentation/sound_bank.h"

namespace sound_bank {
namespace {

using namespace eng::synth;

// Render, Loop and the registered entries all take this one rate; if they disagreed, the music
// would play at the wrong speed and pitch.
constexpr int R = kHalfRate;
// Sixteen steps at four per beat make a bar of four beats, so each bar string below must hold
// exactly 16 tokens.
constexpr int kBars = 4, kSteps = 16;

struct Song {
    float bpm;
    int root;                  // the lead's key note (MIDI)
    bool minor;
    std::array<int, kBars> chords;   // each bar's root, semitones from the key note
    Wave lead, bass;
    bool chase;                // driving drums and a busy bass, or a calm groove
    uint32_t seed;
};

// MIDI 60 gives C4 and 31 gives G1, the lowest bass note in these songs. The number must not be
// negative, or the table index would be too.
std::string noteName(int midi) {
    static const char* names[] = {"C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B"};
    return std::string(names[midi % 12]) + std::to_string(midi / 12 - 1);
}

// A small repeatable generator: the same seed gives the same tune. It returns 0 to n - 1, so n
// must be positive, and uses the high half of the state because the low bits of such a generator
// repeat quickly.
struct Lcg {
    uint32_t s;
    int next(int n) {
        s = s * 1664525u + 1013904223u;
        return static_cast<int>((s >> 16) % static_cast<uint32_t>(n));
    }
};

Track drum(Wave wave, float fixed, Envelope env, float gain, float lowPass, float highPass, float glide,
           const char* bar) {
    Track t;
    t.voice.wave = wave;
    t.voice.envelope = env;
    t.voice.gain = gain;
    t.voice.lowPass = lowPass;
    t.voice.highPass = highPass;
    t.voice.glide = glide;
    t.voice.noteLength = 0.3f;
    // The x steps name no pitch, so it comes from here.
    t.fixedFrequency = fixed;
    std::vector<std::string> one = Steps(bar);
    // The one-bar pattern is repeated to 64 steps, the same length as the bass and lead.
    for (int b = 0; b < kBars; ++b) t.steps.insert(t.steps.end(), one.begin(), one.end());
    return t;
}

// Builds five tracks of 64 steps, which is 16 beats: 6.4 s at 150 bpm.
Buffer render(const Song& s) {
    Pattern p;
    p.bpm = s.bpm;
    p.stepsPerBeat = 4;
    const std::array<int, 5> scale = s.minor ? std::array<int, 5>{0, 3, 5, 7, 10} : std::array<int, 5>{0, 2, 4, 7, 9};

    // Drums.
    if (s.chase) {
        p.tracks.push_back(drum(Wave::Sine, 130, {0.001f, 0.12f, 0, 0.04f}, 0.9f, 0, 0, 0.35f,
                                "x . . . x . . . x . . x x . . ."));
        p.tracks.push_back(drum(Wave::Noise, 0, {0.001f, 0.09f, 0, 0.05f}, 0.45f, 7000, 1200, 1,
                                ". . . . x . . . . . . . x . . x"));
        p.tracks.push_back(drum(Wave::Noise, 0, {0.001f, 0.025f, 0, 0.02f}, 0.2f, 0, 6000, 1,
                                "x . x x x . x . x . x x x . x ."));
    } else {
        p.tracks.push_back(drum(Wave::Sine, 110, {0.001f, 0.15f, 0, 0.05f}, 0.7f, 0, 0, 0.4f,
                                "x . . . . . . . x . . . . . . ."));
        p.tracks.push_back(drum(Wave::Noise, 0, {0.001f, 0.05f, 0, 0.04f}, 0.25f, 5000, 1500, 1,
                                ". . . . . . . . . . . . x . . ."));
        p.tracks.push_back(drum(Wave::Noise, 0, {0.001f, 0.02f, 0, 0.02f}, 0.12f, 0, 6000, 1,
                                ". . x . . . x . . . x . . . x ."));
    }

    // Bass: driving eighths with octave jumps, or a held root and fifth.
    Track bass;
    bass.voice = {s.bass, {0.004f, 0.1f, 0.6f, 0.05f}, 0.6f, s.chase ? 900.0f : 600.0f, 40, 0.8f, 1};
    for (int b = 0; b < kBars; ++b) {
        // Two octaves under the lead's key note, moved by the bar's chord. For the second desert
        // bar, 62 - 24 - 2 = 36, so the root is C2, the octave C3 and the fifth G2.
        int root = s.root - 24 + s.chords[b];
        std::string r = noteName(root), o = noteName(root + 12), f = noteName(root + 7);
        std::string bar = s.chase ? r + " . " + r + " " + o + " . " + r + " . " + r + " " + r + " . " + o + " . " + r +
                                        " " + f + " . " + o
                                  : r + " - - - - - . . " + f + " - - - . . . .";
        for (const std::string& step : Steps(bar)) bass.steps.push_back(step);
    }
    p.tracks.push_back(bass);

    // Lead: a melody walking the key's pentatonic scale round each bar's root, on a rhythm
    // drawn once per song; calm songs arpeggiate softly instead.
    Track lead;
    lead.voice = {s.lead, {0.005f, 0.08f, 0.5f, 0.08f}, s.chase ? 0.32f : 0.22f, s.chase ? 4000.0f : 2500.0f, 150,
                  0.7f, 1};
    Lcg rng{s.seed};
    std::array<bool, kSteps> rhythm{};
    // Chase songs sound on each beat and on about a third of the steps between. Beats draw no
    // number, so changing this test shifts the random sequence and the whole melody. One rhythm
    // serves all four bars.
    for (int i = 0; i < kSteps; ++i) rhythm[i] = s.chase ? (i % 4 == 0 || rng.next(3) == 0) : i % 2 == 0;
    int degree = 0;
    for (int b = 0; b < kBars; ++b) {
        for (int i = 0; i < kSteps; ++i) {
            // The last beat of the last bar rests, leaving a breath before the loop restarts.
            if (!rhythm[i] || (b == kBars - 1 && i >= 12)) {
                lead.steps.push_back(".");
                continue;
            }
            // A chase melody moves at most two scale notes at a time and carries its place over
            // the bar lines. Calm songs cycle through degrees 0, 2 and 4.
            degree = s.chase ? std::clamp(degree + rng.next(5) - 2, -3, 7) : (i / 2) % 3 * 2;
            int octave = degree < 0 ? -1 : degree / 5;
            // Wraps negative degrees into the scale: -1 becomes index 4 an octave down, and 7
            // becomes index 2 an octave up. A single octave down is enough because the clamp stops
            // at -3.
            int idx = ((degree % 5) + 5) % 5;
            lead.steps.push_back(noteName(s.root + s.chords[b] % 12 + 12 * octave + scale[idx]));
        }
    }
    p.tracks.push_back(lead);
    Buffer out = Render(p, R);
    // No cross-fade is asked for, as the pattern has no spare time at its end to give to one.
    return Loop(out, 0, 0.6f, R);
}

struct MapSong {
    const char* map;
    Song chase;
};

// The names match the list in MapSounds, which MapSoundSet picks from; keep the two in step.
const MapSong kSongs[] = {
    {"desert", {150, 62, true, {0, -2, -4, -5}, Wave::Saw, Wave::Square, true, 7}},
    {"winter", {140, 64, true, {0, 3, -4, -2}, Wave::Triangle, Wave::Saw, true, 11}},
    {"peaks", {145, 67, false, {0, 5, -3, 7}, Wave::Square, Wave::Triangle, true, 13}},
    {"dtroit", {132, 65, true, {0, 0, -2, 3}, Wave::Saw, Wave::Saw, true, 17}},
    {"vegas", {156, 60, true, {0, -4, -2, -5}, Wave::Square, Wave::Square, true, 19}},
};

std::vector<Entry> entries() {
    std::vector<Entry> out;
    for (const MapSong& m : kSongs) {
        std::string map = m.map;
        Song start = m.chase;
        start.bpm *= 0.75f;
        start.chase = false;
        Song second = m.chase;
        second.seed += 100;
        // The second chase swaps the halves of the progression, so desert's 0, -2, -4, -5 becomes
        // -4, -5, 0, -2; the shifted seed gives it another melody.
        second.chords = {m.chase.chords[2], m.chase.chords[3], m.chase.chords[0], m.chase.chords[1]};
        // Songs are captured by value because the makers outlive this loop's locals.
        out.push_back({"music_" + map + "_start", true, R, [start] { return render(start); }});
        out.push_back({"music_" + map + "_chase_0", true, R, [s = m.chase] { return render(s); }});
        out.push_back({"music_" + map + "_chase_1", true, R, [second] { return render(second); }});
    }
    out.push_back({"music_menu", true, R,
                   [] { return render({96, 69, false, {0, -3, 5, 7}, Wave::Triangle, Wave::Sine, false, 23}); }});
    out.push_back({"music_result", true, R,
                   [] { return render({104, 60, false, {0, 5, 7, 0}, Wave::Square, Wave::Triangle, false, 29}); }});
    return out;
}

const bool kAdded = Add(entries());

}  // namespace
}  // namespace sound_bank
