/*
 * Writes numbered screenshots to a fresh folder, one per frame, until a write fails or the
 * component is destroyed. The parent folder is shared by all instances and must be named before
 * Start runs, because an empty one means no capture. Start makes the folder and sets the capture
 * frame rate, LateUpdate requests the pictures, and `stop` resets the rate.
 */
#include "devtools/VideoCaptureCS.h"

#include <cstdio>
#include <system_error>

#include "engine/core/log.h"
#include "engine/core/register.h"
#include "engine/core/time.h"
#include "engine/render/render_module.h"
#include "engine/render/screen_capture.h"

REGISTER_COMPONENT(VideoCaptureCS) {
    t.field("kansio", &VideoCaptureCS::kansio);
    t.field("frameRate", &VideoCaptureCS::frameRate);
    t.field("sizeMultiplier", &VideoCaptureCS::sizeMultiplier);
    t.field("finalKansio", &VideoCaptureCS::finalKansio);
    t.field("capturing", &VideoCaptureCS::capturing);
}

namespace {
std::string& captureRoot() {
    static std::string root;
    return root;
}
}  // namespace

// Both the parent folder and `kansio` must pass this. "shots" does; "a/b", "..", an empty name and
// one with an embedded null character do not. Both slashes are refused on every platform.
bool VideoCaptureCS::PlainFolderName(std::string_view name) {
    return !name.empty() && name != "." && name != ".." && name.find_first_of("/\\") == std::string_view::npos &&
           name.find('\0') == std::string_view::npos;
}

// A refused name leaves the earlier setting as it was.
bool VideoCaptureCS::SetCaptureFolder(std::string_view name) {
    if (!PlainFolderName(name)) {
        eng::Debug::LogWarning("VideoCaptureCS: \"", name,
                               "\" is not a plain folder name (no separator, no \"..\", not absolute); nothing is captured");
        return false;
    }
    captureRoot() = name;
    return true;
}

const std::string& VideoCaptureCS::CaptureFolder() { return captureRoot(); }

// Keeps earlier captures apart: if "shots" and "shots1" exist, the result is "shots2". It only
// finds a name; Start creates the folder.
std::filesystem::path VideoCaptureCS::FreeFolder(const std::filesystem::path& root, const std::string& base) {
    std::filesystem::path candidate = root / base;
    for (int n = 1; std::filesystem::exists(candidate); ++n) candidate = root / (base + std::to_string(n));
    return candidate;
}

std::string VideoCaptureCS::ShotName(int frame) {
    char buf[32];
    // Four digits keep names in order up to 9999: frame 7 gives "shot 0007.png". Larger numbers
    // simply get longer and still fit the buffer.
    std::snprintf(buf, sizeof buf, "shot %04d.png", frame);
    return buf;
}

void VideoCaptureCS::Start() {
    // The field can be set from scene data, so it is cleared first; otherwise LateUpdate could
    // write without a prepared folder.
    capturing = false;
    if (CaptureFolder().empty()) {
        eng::Debug::Log("VideoCaptureCS: no capture folder named; nothing is written");
        return;
    }
    if (eng::Application::isHeadless()) {
        eng::Debug::Log("VideoCaptureCS: this run has no window; nothing is written");
        return;
    }
    if (!PlainFolderName(kansio)) {
        eng::Debug::LogWarning("VideoCaptureCS: \"", kansio, "\" is not a plain folder name; nothing is written");
        return;
    }
    std::filesystem::path folder = FreeFolder(CaptureFolder(), kansio);
    std::error_code ec;
    // The error code form reports failure through `ec` instead of throwing, so a folder that
    // cannot be made ends in a log line.
    std::filesystem::create_directories(folder, ec);
    if (ec) {
        eng::Debug::LogError("VideoCaptureCS: cannot make \"", folder.string(), "\": ", ec.message());
        return;
    }
    finalKansio = folder.string();
    eng::Time::setCaptureFramerate(frameRate);
    // Clears a failure left by an earlier capture, which would otherwise end this one at its first
    // frame.
    eng::render::RenderModule::get().captureFailed = false;
    capturing = true;
}

void VideoCaptureCS::LateUpdate() {
    if (!capturing) return;
    auto& render = eng::render::RenderModule::get();
    // A write that failed has said so in one line (the writer's own) and ends the capture,
    // instead of failing again every frame.
    if (render.captureFailed) {
        stop();
        return;
    }
    eng::ScreenCapture::CaptureScreenshot(finalKansio + "/" + ShotName(eng::Time::frameCount()), sizeMultiplier);
}

void VideoCaptureCS::OnDestroy() {
    // Checked so that an instance that never captured does not reset a frame rate it did not set.
    if (capturing) stop();
}

void VideoCaptureCS::stop() {
    capturing = false;
    eng::Time::setCaptureFramerate(0);
}
