// Gives the option keys their defaults when its scene ("preload") starts, before any menu
// reads them, and applies the stored quality level.
#pragma once

#include <array>
#include <string_view>

#include "engine/core/gameobject.h"

class FirstBootSettings : public eng::Component {
public:
    // The video options; on a fresh install only the tape glitch ("VideoFX") is on.
    static constexpr std::array<std::string_view, 12> kVideoFlags = {
        "VideoFX", "TiltShift", "DepthBlur", "Bloom", "MotionBlur", "AmbientOcclusion", "ChromaticAberration",
        "Noise", "Vignette", "CRTBlur", "Weather", "CarLights"};

    void Start() override;
    // What Start does, callable on its own.
    static void Apply();
};
