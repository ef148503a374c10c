// The saved "Bindings" text: loaded into player 1's action set and, when taken, saved again.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/core/log.h"
#include "input/PlayerActions.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool quiet = (eng::Debug::SetQuiet(true), true);
    (void)quiet;
    auto set = Kontrollit::PlayerActions::CreateWithDefaultBindings();
    if (set->Load(std::string_view(reinterpret_cast<const char*>(data), size))) set->Load(set->Save());
    return 0;
}
