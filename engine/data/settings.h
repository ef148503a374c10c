// The settings store: ints, floats and texts by key, kept in one file in the user's data
// folder. Reads of a missing key return the caller's default. Save() writes the whole store
// to a temporary file, flushes it and renames it over the old one, so a crash leaves the old
// or the new file, never a mix. A file that does not parse is moved aside under a
// timestamped name with one log line, and the store starts empty.
#pragma once

#include <string>
#include <string_view>

namespace eng {

class PlayerPrefs {
public:
    static int GetInt(std::string_view key, int defaultValue = 0);
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    static std::string GetString(std::string_view key, std::string_view defaultValue = "");
    static void SetInt(std::string_view key, int value);
    static void SetFloat(std::string_view key, float value);
    static void SetString(std::string_view key, std::string_view value);
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
    // Writes the store now. It is also written at the end of the frame in which the app
    // asks to quit (Application::Quit), when anything changed.
    static void Save();

    // The folder that holds the store and the game's other data files. Defaults to SDL's
    // preference path for the game; tests point it at a folder of their own. Changing it
    // drops what is in memory and reads the store found there.
    static void SetFolder(const std::string& folder);
    static const std::string& Folder();
    // Deletes a data file of the given plain name (no folders; one leading '/' is allowed, as
    // in "/playerInfo.dat") in the store's folder; false when the name is not a plain file
    // name, names the store's own file, or there was nothing to delete.
    static bool DeleteDataFile(std::string_view fileName);
};

namespace detail {
// Called at each step of a save ("opened", "half-written", "written", "flushed",
// "renamed"); lets a test stop the process in the middle of a save.
using SettingsSaveHook = void (*)(const char* step);
void SetSettingsSaveHook(SettingsSaveHook hook);
}  // namespace detail

}  // namespace eng
