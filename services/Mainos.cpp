/*
 * Runs a timed wait in which Update only refreshes the number shown, while the scene change comes
 * from a separate delayed call to Continue. Both start from the same delay in Start and so end
 * together.
 */
#include "services/Mainos.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/register.h"
#include "engine/core/time.h"
#include "engine/data/settings.h"
#include "game/MySceneLoader.h"

REGISTER_COMPONENT(Mainos) {
    t.field("delay", &Mainos::delay);
    t.field("timer", &Mainos::timer);
    t.field("timeLeft", &Mainos::timeLeft);
    t.op("Continue", &Mainos::Continue);
}

void Mainos::Start() {
    timeLeft = delay;
    continueTime = eng::Time::time() + delay;
    Invoke("Continue", delay);
}

void Mainos::Update() {
    // Hundredths, halves to the even one.
    timeLeft = std::max(0.0f, std::nearbyint((continueTime - eng::Time::time()) * 100.0f) / 100.0f);
    if (eng::TextMesh* t = timer.get()) {
        char shown[16];
        // %g drops trailing zeros, so 7.5 shows as "7.5" and 8 as "8".
        std::snprintf(shown, sizeof shown, "%g", static_cast<double>(timeLeft));
        if (t->text != shown) t->text = shown;
    }
}

void Mainos::Continue() {
    std::string next = eng::PlayerPrefs::GetString("PlayedMap", "");
    // An empty or one-character name counts as no map stored.
    if (next.size() <= 1) next = "shop";
    MySceneLoader::LoadLevel(next);
}
