// Menu sounds, money chimes and the round's big moments (slow motion, game over).
#include "presentation/sound_bank.h"

namespace sound_bank {
namespace {

using namespace eng::synth;

// The second note enters at 0.8 of the first one's length, so the two overlap and no gap opens.
// The total is 2.4 times each: with 0.06 s the second note starts at 0.048 s and ends at 0.144 s.
Buffer twoTone(float a, float b, float each, Wave w) {
    Buffer out = Blip(w, a, a, each, each / 2);
    Put(out, Blip(w, b, b, each * 1.6f, each / 1.5f), each * 0.8f);
    return out;
}

// Initialising this constant registers the sounds; the makers are handed over, not run here. The
// flag after each name goes with the maker's last step: true for Loop, false for OneShot. Both
// normalise, so gains inside a maker set just the balance between its layers.
const bool kAdded = Add({
    // Menus: short and soft, so a busy menu never tires the ear.
    {"menu_select", false, kFullRate, [] { return OneShot(Blip(Wave::Triangle, 1320, 1480, 0.07f, 0.025f), 0.5f); }},
    {"menu_activate", false, kFullRate, [] { return OneShot(twoTone(880, 1320, 0.06f, Wave::Square), 0.45f); }},
    {"menu_start", false, kFullRate,
     [] {
         Buffer b = Chime({659, 831, 988, 1319}, 0.07f, 0.5f);
         Put(b, Blip(Wave::Saw, 220, 440, 0.4f, 0.15f), 0, 0.3f);
         return OneShot(b, 0.6f);
     }},
    {"menu_error", false, kFullRate,
     [] {
         Buffer b = Blip(Wave::Square, 180, 150, 0.12f, 0.08f);
         // Starts 0.02 s after the first buzz ends, at the 150 Hz that one fell to, so the pair
         // sounds like one broken fall.
         Put(b, Blip(Wave::Square, 150, 120, 0.18f, 0.1f), 0.14f);
         LowPass(b, 2500);
         return OneShot(b, 0.5f);
     }},
    {"menu_question", false, kFullRate, [] { return OneShot(twoTone(988, 1319, 0.08f, Wave::Sine), 0.55f); }},
    {"menu_language", false, kFullRate, [] { return OneShot(Blip(Wave::Triangle, 740, 990, 0.09f, 0.03f), 0.5f); }},

    // Money: bright chimes, bigger for bigger sums.
    {"coin", false, kFullRate, [] { return OneShot(Chime({1976, 2637}, 0.05f, 0.35f), 0.55f); }},
    {"money_reward", false, kFullRate, [] { return OneShot(Chime({1568, 1976, 2349, 3136}, 0.045f, 0.5f), 0.65f); }},
    {"robbery_paid", false, kFullRate,
     [] {
         Buffer b = Chime({1047, 1319, 1568, 2093, 2637, 3136}, 0.06f, 0.8f);
         // A cash register's drawer under the bells.
         Put(b, Burst(0.25f, 3000, 400, 0.06f, 41), 0.36f, 0.5f);
         // The last of the six chimes enters at 0.3 s, so this high bell comes in on top of them
         // all.
         Put(b, Bell(4186, 0.6f, 0.2f), 0.4f, 0.5f);
         return OneShot(b, 0.8f);
     }},
    {"money_spend", false, kFullRate,
     [] {
         // Falls through the same three notes that money_gain climbs first, so spending and
         // gaining sound like opposites.
         Buffer b = Chime({2093, 1568, 1175}, 0.06f, 0.4f);
         Put(b, Burst(0.12f, 4000, 800, 0.03f, 42), 0.0f, 0.4f);
         return OneShot(b, 0.6f);
     }},
    {"money_gain", false, kFullRate, [] { return OneShot(Chime({1175, 1568, 2093, 2637}, 0.05f, 0.5f), 0.65f); }},
    {"lottery", false, kFullRate,
     [] {
         // A spinning wheel of ticks slowing down, then a bell.
         Buffer b;
         float at = 0, gap = 0.04f;
         for (int i = 0; i < 18; ++i) {
             Put(b, Blip(Wave::Square, 2400, 2200, 0.015f, 0.005f), at, 0.6f);
             at += gap;
             // Each wait is 12% longer than the one before, from 0.04 s up to about 0.27 s. The
             // eighteen waits add up to about 2.23 s, which is where the bell lands.
             gap *= 1.12f;
         }
         Put(b, Bell(1568, 0.8f, 0.25f), at);
         return OneShot(b, 0.7f);
     }},
    {"prize", false, kFullRate,
     [] {
         Buffer b = Chime({1047, 1319, 1568, 2093}, 0.09f, 0.9f);
         // A gap of 0 strikes these three bells together as a chord, after the last arpeggio note
         // has entered at 0.27 s.
         Put(b, Chime({2093, 2637, 3136}, 0.0f, 0.9f), 0.4f, 0.6f);
         return OneShot(b, 0.8f);
     }},
    {"extra_life", false, kFullRate,
     [] {
         Buffer b;
         const float notes[] = {523, 659, 784, 1047, 1319};
         // Notes of 0.12 s every 0.08 s overlap by a third; the bell at 0.4 s falls where a sixth
         // note would.
         for (int i = 0; i < 5; ++i) Put(b, Blip(Wave::Square, notes[i], notes[i], 0.12f, 0.08f), i * 0.08f, 0.5f);
         Put(b, Bell(2093, 0.7f, 0.2f), 0.4f, 0.6f);
         LowPass(b, 6000);
         return OneShot(b, 0.75f);
     }},
    {"item_box", false, kFullRate,
     [] {
         Buffer b = Blip(Wave::Triangle, 300, 1200, 0.18f, 0.1f);
         Put(b, Chime({1568, 2349}, 0.06f, 0.45f), 0.12f, 0.7f);
         return OneShot(b, 0.65f);
     }},
    {"bag_loop", true, kFullRate,
     [] {
         // A soft glittering shimmer over the waiting bag: two bells a second, loop of 2 s.
         Buffer b(SampleCount(2.1f), 0.0f);
         const float notes[] = {2637, 3136, 2349, 2794};
         for (int i = 0; i < 4; ++i) Put(b, Bell(notes[i], 0.6f, 0.15f), i * 0.5f, 0.5f);
         Put(b, Bell(notes[0], 0.6f, 0.15f), 2.0f, 0.5f);   // runs into the cross-fade
         return Loop(b, 0.1f, 0.35f);
     }},

    // Slow motion: everything sinks; game over: a falling minor phrase and a low hit.
    {"slowmo", false, kFullRate,
     [] {
         Buffer b = Sweep(Wave::Saw, 400, 60, 1.4f, 1.0f);
         LowPass(b, 1200);
         Buffer whoosh = Burst(1.4f, 1500, 100, 0.5f, 43);
         Mix(b, whoosh, 0.6f);
         // The release starts at 0.6 s and lasts 0.8 s, ending with the 1.4 s buffer, so these
         // times must change together.
         ApplyEnvelope(b, {0.05f, 0.3f, 0.6f, 0.8f}, 0.6f);
         return OneShot(b, 0.75f);
     }},
    {"game_over", false, kFullRate,
     [] {
         Buffer b;
         const float notes[] = {392, 370, 349, 294};
         for (int i = 0; i < 4; ++i) {
             Buffer n = Tone(Wave::Square, notes[i], i == 3 ? 0.9f : 0.28f, 0.6f, kFullRate, 0.3f);
             ApplyEnvelope(n, {0.005f, 0.1f, 0.6f, 0.1f}, i == 3 ? 0.7f : 0.2f);
             LowPass(n, 2500);
             Put(b, n, i * 0.3f);
         }
         // Enters at 3 x 0.3 s, exactly under the long fourth note.
         Put(b, Blip(Wave::Sine, 110, 40, 0.8f, 0.25f), 0.9f, 0.9f);
         return OneShot(b, 0.8f);
     }},
});

}  // namespace
}  // namespace sound_bank
