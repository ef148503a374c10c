// The game's sound: making the whole sound bank (time and the memory its clips take), then
// the mixer with 32 sources at once, loops and one-shots at varied pitch, rendered at
// 44.1 kHz stereo by the offline mix: CPU ms per second of audio. Each figure is the median
// of five runs (and the bank's first making on its own); prints one line.
#include <time.h>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/audio/offline_mix.h"
#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "presentation/sound_bank.h"

namespace {

double cpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// Every recipe of the bank once: what start-up pays, as the clips are first asked for.
double synthesiseBank(double& megabytes) {
    double start = cpuMs();
    size_t bytes = 0;
    for (const sound_bank::Entry& e : sound_bank::Entries()) bytes += e.make().size() * sizeof(float);
    megabytes = static_cast<double>(bytes) / (1024.0 * 1024.0);
    return cpuMs() - start;
}

double mixOneRun(int seconds) {
    const char* loops[] = {"engine_small", "engine_sedan", "engine_heavy", "siren_light", "siren_heavy", "skid",
                           "flame_loop",   "bag_loop",     "ambient_desert_police", "music_desert_chase_0"};
    const char* shots[] = {"gun_shot_0", "gun_shot_2", "gun_shot_6", "bullet_hit_0", "bullet_hit_1", "crash_hit_0",
                           "explosion_small", "explosion_large", "coin", "money_reward", "voice_start_0",
                           "debris"};
    eng::Engine::Reset();
    eng::Random::InitState(7);
    std::vector<eng::AudioSource*> oneShots;
    for (int i = 0; i < 32; ++i) {
        auto* s = eng::GameObject::Create("speaker")->AddComponent<eng::AudioSource>();
        bool loop = i < 12;
        s->clip = eng::AudioClip::Find(loop ? loops[i % std::size(loops)] : shots[i % std::size(shots)]);
        s->loop = loop;
        s->pitch = eng::Random::Range(0.7f, 1.6f);
        s->volume = eng::Random::Range(0.3f, 1.0f);
        s->Play();
        if (!loop) oneShots.push_back(s);
    }
    std::vector<float> out;
    out.reserve(735 * 2);
    double spent = 0;
    constexpr int kChunk = eng::OfflineMix::kRate / 60;
    for (int chunk = 0; chunk < seconds * 60; ++chunk) {
        // Each one-shot starts again twice a second, the starts spread over the chunks.
        for (size_t i = 0; i < oneShots.size(); ++i)
            if ((chunk + static_cast<int>(i) * 3) % 30 == 0) oneShots[i]->Play();
        out.clear();
        double t = cpuMs();
        eng::OfflineMix::Render(kChunk, out);
        spent += cpuMs() - t;
    }
    return spent / seconds;
}

}  // namespace

int main() {
    std::vector<double> synth, mix;
    double megabytes = 0;
    for (int run = 0; run < 5; ++run) synth.push_back(synthesiseBank(megabytes));
    for (const sound_bank::Entry& e : sound_bank::Entries()) eng::AudioClip::Find(e.name);
    if (!eng::OfflineMix::Open()) {
        std::fprintf(stderr, "bench_sound: no offline mix\n");
        return 1;
    }
    for (int run = 0; run < 5; ++run) mix.push_back(mixOneRun(10));
    eng::OfflineMix::Close();
    // The first making pays for what later ones share (the police layer of the ambience).
    std::printf("sound: bank_clips: %zu, bank_synthesis_first: %.0f ms, bank_synthesis: %.0f ms, bank_memory: %.1f MB, "
                "mix_32_sources_44k_stereo: %.2f ms per audio second\n",
                sound_bank::Entries().size(), synth.front(), median(synth), megabytes, median(mix));
    return 0;
}
