// The mix the sound card would play, rendered into memory instead. OpenAL Soft's loopback
// device stands in for the card, so the very gains, pitches, loops and pauses the card
// would get reach the same mixer. While it is open each engine frame mixes its own length
// of audio (stereo, interleaved) and keeps it until taken; tests listen to a round with it
// and the benchmark times the mixer.
#pragma once

#include <vector>

namespace eng {

class OfflineMix {
public:
    static constexpr int kRate = 44100;

    // Takes the place of a sound card that is open and opens the loopback device; sources
    // already playing go on in it from where they are. False with one log line when OpenAL
    // has none. Works in headless runs too.
    static bool Open(int rate = kRate);
    static void Close();
    static bool isOpen();
    static int rate();

    // Mixes `frames` more stereo frames now, apart from the engine's frames.
    static void Render(int frames, std::vector<float>& out);
    // What the engine frames have mixed since the last Take (at most the last minute).
    static std::vector<float> Take();

    // Root-mean-square level of interleaved samples (0 for none).
    static float Level(const std::vector<float>& samples);
    static float Peak(const std::vector<float>& samples);

    // Called by the audio module after it has advanced the sources for a frame.
    static void FrameDone(float realDelta);
};

}  // namespace eng
