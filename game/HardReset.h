// Wipes everything the player has (the settings store and the old data files), drops the
// managers and starts again from "preload", where they are made anew. The developer panel's
// own scene holds it.
#pragma once

#include <array>
#include <string_view>

#include "engine/core/gameobject.h"

class HardReset : public eng::Component {
public:
    static constexpr std::array<std::string_view, 7> kDataFiles = {
        "/playerInfo.dat", "/audioInfo.dat", "/carInfo.dat",      "/weaponInfo.dat",
        "/patchInfo.dat",  "/deckInfo.dat",  "/challengeInfo.dat"};

    void Start() override;
};
