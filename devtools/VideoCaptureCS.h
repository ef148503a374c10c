// Footage frame by frame: while it runs, game time steps 1/`frameRate` s per drawn frame,
// whatever the real time, and each frame is written as "shot NNNN.png" into a fresh folder
// ("videokaappaus", else "videokaappaus1", "videokaappaus2", ...) inside the folder the
// developer named (the panel, or getaway --capture DIR). No folder named: nothing is written.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "engine/core/gameobject.h"

class VideoCaptureCS : public eng::Component {
public:
    std::string kansio = "videokaappaus";
    int frameRate = 30;
    int sizeMultiplier = 1;
    std::string finalKansio;
    bool capturing = false;

    // The developer's folder, relative to the working folder. A name with a separator, "..",
    // or an absolute path is refused with one log line; false then, and the folder in use
    // stays as it was.
    static bool SetCaptureFolder(std::string_view name);
    static const std::string& CaptureFolder();
    // Whether `name` is a plain folder name: not empty, no separator, not "." or "..".
    static bool PlainFolderName(std::string_view name);
    // `base` inside `root` when free, else `base` followed by 1, 2, 3 ..., the first free.
    static std::filesystem::path FreeFolder(const std::filesystem::path& root, const std::string& base);
    // "shot 0007.png", "shot 12345.png".
    static std::string ShotName(int frame);

    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void stop();
};
