// The option commands of NaviManager: video flags, quality, frame rate, camera distance and
// the resolution steps.
#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/routine.h"
#include "engine/core/time.h"
#include "engine/data/settings.h"
#include "engine/render/screen.h"
#include "game/GameManager.h"
#include "engine/core/mathf.h"
#include "ui/NaviManager.h"

using eng::PlayerPrefs;

// A key that was never stored reads as 0, so its first toggle turns the option on. Any value above
// 0 counts as on and goes back to 0.
void NaviManager::toggle(const char* key) { PlayerPrefs::SetInt(key, PlayerPrefs::GetInt(key, 0) > 0 ? 0 : 1); }

void NaviManager::VideoFX(int) {
    toggle("VideoFX");
    // Told after the toggle, so the message carries the new state.
    if (eng::GameObject* fx = eng::GameObject::Find("Camera_FX"))
        fx->SendMessage("Activate", PlayerPrefs::GetInt("VideoFX", 0) > 0);
}
void NaviManager::ColorGrading(int) { toggle("ColorGrading"); }
void NaviManager::Bloom(int) { toggle("Bloom"); }
void NaviManager::CRTBlur(int) { toggle("CRTBlur"); }
void NaviManager::AmbientOcclusion(int) { toggle("AmbientOcclusion"); }
void NaviManager::ChromaticAberration(int) { toggle("ChromaticAberration"); }
void NaviManager::Noise(int) { toggle("Noise"); }
void NaviManager::Vignette(int) { toggle("Vignette"); }
void NaviManager::Weather(int) { toggle("Weather"); }
void NaviManager::CarLights(int) { toggle("CarLights"); }
void NaviManager::TiltShift(int) { toggle("TiltShift"); }

void NaviManager::Quality(int suunta) {
    const int count = static_cast<int>(eng::QualitySettings::names().size());
    if (count == 0) return;
    int level = eng::QualitySettings::GetQualityLevel() + suunta;
    // Past either end the level wraps: with 5 levels, 4 plus 1 gives 0 and 0 minus 1 gives 4.
    if (level < 0) level = count - 1;
    if (level >= count) level = 0;
    eng::QualitySettings::SetQualityLevel(level, true);
    PlayerPrefs::SetInt("SetQuality", level);
}

void NaviManager::FPS(int suunta) {
    constexpr int kRates[2] = {30, 60};
    int stored = PlayerPrefs::GetInt("FPS", 0);
    // Anything but a stored 30 counts as 60, a missing key included, so the first plain click
    // gives 30.
    int i = PlayerPrefs::HasKey("FPS") && stored == 30 ? 0 : 1;
    // A plain click steps forward by one. From 60 the index goes 1, 2 and wraps to 0, which is 30;
    // from 30 it goes to 1, which is 60.
    i += suunta == 0 ? 1 : suunta;
    if (i < 0) i = 1;
    if (i > 1) i = 0;
    PlayerPrefs::SetInt("FPS", kRates[i]);
    eng::Application::setTargetFrameRate(kRates[i]);
}

void NaviManager::CameraDist(int suunta) {
    if (GameManager* gm = GameManager::Instance.get()) gm->setCameraDist(gm->getCameraDist() + 5.0f * suunta);
}

// Keeps the screen's present aspect ratio: on 1920x1080 a width of 1280 gives a height of 720. A
// screen size of zero or less is passed through, which is why callers test the height before
// setting it.
void NaviManager::ResolutionFor(int width, int& outWidth, int& outHeight) {
    const int w = eng::Screen::width(), h = eng::Screen::height();
    if (h <= 0 || w <= 0) {
        outWidth = w;
        outHeight = h;
        return;
    }
    outWidth = width;
    outHeight = static_cast<int>(eng::Mathf::RoundToEven(static_cast<float>(width) / (static_cast<float>(w) / h)));
}

void NaviManager::applyResolution(int step) {
    int w = 0, h = 0;
    ResolutionFor(resos[static_cast<size_t>(step)], w, h);
    if (h > 0) eng::Screen::SetResolution(w, h, true);
    StartCoroutine(storeResolutionLater());
}

eng::Routine NaviManager::storeResolutionLater() {
    // Two frames pass before the size is read, so what is stored is what the screen then reports
    // and not what was asked for.
    co_await eng::NextFrame();
    co_await eng::NextFrame();
    PlayerPrefs::SetString("CurrentResolution",
                           std::to_string(eng::Screen::width()) + "x" + std::to_string(eng::Screen::height()));
}

eng::Routine NaviManager::ManualResos() {
    int step = PlayerPrefs::GetInt("ResolutionStep", 0) + 1;
    // The step after the last one is 0 again, so repeated clicks go round the list.
    if (step >= static_cast<int>(resos.size()) || step < 0) step = 0;
    currentRessi = step;
    PlayerPrefs::SetInt("ResolutionStep", step);
    applyResolution(step);
    co_return;
}

eng::Routine NaviManager::RestoreResolution() {
    // A stored step outside the list is clamped to its nearest end. The list needs at least one
    // entry, since clamp requires an upper bound not below the lower.
    int step = std::clamp(PlayerPrefs::GetInt("ResolutionStep", 0), 0, static_cast<int>(resos.size()) - 1);
    currentRessi = step;
    applyResolution(step);
    co_return;
}

void NaviManager::Resolution(int) { StartCoroutine(ManualResos()); }

void NaviManager::Reso(int limit) {
    // A limit equal to either side of the present size changes nothing; otherwise it is used as
    // the new width.
    if (limit == eng::Screen::width() || limit == eng::Screen::height()) return;
    int w = 0, h = 0;
    ResolutionFor(limit, w, h);
    if (h > 0) eng::Screen::SetResolution(w, h, true);
}
