/*
 * Keeps a whole action set as one text entry in the settings store, and falls back to the default
 * bindings when that text cannot be read.
 */
#include "input/saved_bindings.h"

#include "engine/core/log.h"
#include "engine/data/settings.h"

namespace input {
namespace {
constexpr std::string_view kBindingsKey = "Bindings";
}

bool LoadSavedBindings(PlayerActionSet& set, std::string* text) {
    if (!eng::PlayerPrefs::HasKey(kBindingsKey)) return false;
    std::string stored = eng::PlayerPrefs::GetString(kBindingsKey);
    std::string error;
    bool ok = set.Load(stored, &error);
    if (!ok) {
        set.Reset();
        eng::Debug::LogWarning("Saved \"Bindings\" could not be read (", error, "); using the default bindings");
    }
    // Handed over even when loading failed, and moved only here because Load still needs it above.
    if (text) *text = std::move(stored);
    return ok;
}

std::string SaveBindings(const PlayerActionSet& set) {
    std::string text = set.Save();
    eng::PlayerPrefs::SetString(kBindingsKey, text);
    return text;
}

}  // namespace input
