// Dressing for streets and squares, made in code: neon signs that glow, type out their
// words and run a light along their foot; video boards of flickering tape noise; flags that flap out of step with each other; a
// fountain with a pulsing jet and rippling basin; the ferry that glides across a lake.
#pragma once

namespace decor {

// The sign's words are the `Typing` text on its root (the map builder gives each sign its own).
inline constexpr const char* kNeonSign = "NeonSign";
inline constexpr const char* kVideoBoard = "VideoBoard";
inline constexpr const char* kFlag = "Flag";
inline constexpr const char* kFountain = "Fountain";
// Its `PlatformMover` travel is set where it is placed.
inline constexpr const char* kFerry = "Ferry";
// How high the ferry's deck floats over the water.
inline constexpr float kFerryDeck = 0.4f;

}  // namespace decor
