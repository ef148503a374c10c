// The game opens the sound card when it starts in a window. Run on a virtual display, with
// OpenAL Soft's null output standing in for the card.
#include <cstdio>

#include "engine/app/app.h"
#include "engine/audio/audio_source.h"

int main() {
    eng::app::Options o;
    o.scene = "demo";
    o.frames = 3;
    o.devPanels = false;
    bool heard = false;
    o.afterFrame = [&heard](int) { heard = heard || !eng::Audio::isSilent(); };
    int rc = eng::app::Run(o);
    if (rc != 0) return rc;
    if (!heard) {
        std::fprintf(stderr, "audio_start_check: the game ran in a window without opening the sound card\n");
        return 1;
    }
    if (!eng::Audio::isSilent()) {
        std::fprintf(stderr, "audio_start_check: the sound card was left open after the game ended\n");
        return 1;
    }
    std::printf("audio_start_check: the sound card opened at start and closed at the end\n");
    return 0;
}
