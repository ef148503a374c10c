// The settings file as it lies on disk: read at start, then saved and read back.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <unistd.h>
#include <string>

#include "engine/core/log.h"
#include "engine/data/settings.h"

namespace fs = std::filesystem;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Created once per process. The process id in the name keeps runs side by side from
    // overwriting each other's files.
    static const fs::path folder = [] {
        eng::Debug::SetQuiet(true);
        fs::path f = fs::temp_directory_path() / ("getaway-fuzz-settings-" + std::to_string(::getpid()));
        fs::create_directories(f);
        return f;
    }();
    std::error_code ec;
    // What the previous input left behind is removed, so the outcome depends on this input's bytes
    // alone.
    for (const auto& e : fs::directory_iterator(folder, ec)) fs::remove(e.path(), ec);
    // The stream is a temporary that closes at the end of this statement, so the bytes are on file
    // before SetFolder is called.
    std::ofstream(folder / "settings.json", std::ios::binary).write(reinterpret_cast<const char*>(data), size);
    eng::PlayerPrefs::SetFolder(folder.string());
    eng::PlayerPrefs::GetInt("Stash");
    eng::PlayerPrefs::GetFloat("maxCameraDistance", 56);
    eng::PlayerPrefs::GetString("Bindings");
    eng::PlayerPrefs::SetInt("Stash", 1);
    eng::PlayerPrefs::Save();
    eng::PlayerPrefs::SetFolder(folder.string());
    return 0;
}
