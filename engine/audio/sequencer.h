// A step sequencer for music loops: a few voices (bass, drums, lead) each with a pattern of
// steps, rendered into one clip whose length is exactly the pattern's, so it loops
// without a seam (note tails that run past the end come back in at the start).
#pragma once

#include <string>
#include <vector>

#include "engine/audio/synth.h"

namespace eng::synth {

struct Voice {
    Wave wave = Wave::Square;
    Envelope envelope;
    float gain = 0.5f;
    float lowPass = 0;         // cutoff in Hz, 0 for none
    float highPass = 0;
    float noteLength = 0.5f;   // held share of a step (before release)
    float glide = 1.0f;        // pitch at the note's end relative to its start (kick drums < 1)
};

struct Track {
    Voice voice;
    // One entry per step: a note name ("C2", "F#3"), "x" for the voice's fixed pitch,
    // "." for a rest, "-" to hold the previous note one more step.
    std::vector<std::string> steps;
    float fixedFrequency = 60.0f;   // used by "x" steps (drums)
};

struct Pattern {
    float bpm = 120.0f;
    int stepsPerBeat = 4;
    int repeats = 1;   // the steps play this many times in the clip
    std::vector<Track> tracks;
    float stepSeconds() const { return 60.0f / bpm / static_cast<float>(stepsPerBeat); }
};

// Splits "C2 . C2 - G2 ." on blanks into steps.
std::vector<std::string> Steps(const std::string& text);
// Renders the pattern, normalised and limited. Bad notes are rests (one log line each).
Buffer Render(const Pattern& pattern, int rate = kRate);

}  // namespace eng::synth
