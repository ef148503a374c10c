/*
 * Swaps the live output for an in-memory one and collects what it mixes. Opening moves the
 * sources' voices over; from then on each engine frame turns its duration into a number of stereo
 * frames and appends them to a shared buffer, which Take empties. The level helpers measure such
 * buffers.
 */
#include "engine/audio/offline_mix.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"

namespace eng {
namespace {

int g_rate = OfflineMix::kRate;
double g_owed = 0;                 // frames of mix due but not yet whole
std::vector<float> g_kept;         // mixed by the engine frames, not yet taken
constexpr size_t kKeptSeconds = 60;

}  // namespace

bool OfflineMix::Open(int rate) {
    // Voices go before the device they belong to. If the loopback fails to open, the sources stay
    // voiceless.
    AudioSystem::get().detachOutput();
    audio_out::Close();
    g_rate = rate > 0 ? rate : kRate;
    g_owed = 0;
    g_kept.clear();
    if (!audio_out::OpenLoopback(g_rate)) return false;
    AudioSystem::get().attachOutput();
    return true;
}

void OfflineMix::Close() {
    if (!audio_out::IsLoopback()) return;
    AudioSystem::get().detachOutput();
    audio_out::Close();
    g_kept.clear();
}

bool OfflineMix::isOpen() { return audio_out::IsLoopback(); }
int OfflineMix::rate() { return g_rate; }

void OfflineMix::Render(int frames, std::vector<float>& out) {
    if (!isOpen() || frames <= 0) return;
    size_t at = out.size();
    out.resize(at + static_cast<size_t>(frames) * 2);
    audio_out::Render(out.data() + at, frames);
}

std::vector<float> OfflineMix::Take() { return std::exchange(g_kept, {}); }

void OfflineMix::FrameDone(float realDelta) {
    if (!isOpen() || !(realDelta > 0)) return;
    g_owed += static_cast<double>(realDelta) * g_rate;
    int frames = static_cast<int>(g_owed);
    // The fraction carries over: 1/144 s at 44100 Hz is 306.25 frames, so 306 are mixed and 0.25
    // waits for the next call.
    g_owed -= frames;
    Render(frames, g_kept);
    // Two floats per frame make 5292000 at 44100 Hz; past that the oldest samples go.
    size_t limit = kKeptSeconds * static_cast<size_t>(g_rate) * 2;
    if (g_kept.size() > limit) g_kept.erase(g_kept.begin(), g_kept.end() - static_cast<std::ptrdiff_t>(limit));
}

float OfflineMix::Level(const std::vector<float>& samples) {
    if (samples.empty()) return 0;
    double sum = 0;
    for (float s : samples) sum += static_cast<double>(s) * s;
    return static_cast<float>(std::sqrt(sum / static_cast<double>(samples.size())));
}

float OfflineMix::Peak(const std::vector<float>& samples) {
    float p = 0;
    for (float s : samples) p = std::max(p, std::fabs(s));
    return p;
}

}  // namespace eng
