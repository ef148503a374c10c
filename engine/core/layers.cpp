/*
 * Keeps one table of 32 layer names, filled with the defaults on first use, and turns names into
 * numbers and masks.
 */
#include "engine/core/layers.h"

#include <array>

#include "engine/core/log.h"

namespace eng {

namespace {
std::array<std::string, 32>& names() {
    static std::array<std::string, 32> table = [] {
        std::array<std::string, 32> t;
        t[0] = "Default";
        t[1] = "TransparentFX";
        t[2] = "Ignore Raycast";
        t[4] = "Water";
        t[5] = "UI";
        return t;
    }();
    return table;
}
}  // namespace

int LayerMask::NameToLayer(std::string_view name) {
    // Unnamed layers hold empty strings, so without this test an empty name would match the first
    // of them, layer 3 at the start.
    if (name.empty()) return -1;
    for (int i = 0; i < 32; ++i)
        if (names()[i] == name) return i;
    return -1;
}

const std::string& LayerMask::LayerToName(int layer) {
    static const std::string none;
    return layer >= 0 && layer < 32 ? names()[layer] : none;
}

void LayerMask::SetLayerName(int layer, std::string_view name) {
    if (layer < 0 || layer > 31) {
        Debug::LogWarning("SetLayerName: layer ", layer, " is outside 0 to 31");
        return;
    }
    names()[layer] = name;
}

uint32_t LayerMask::GetMask(std::initializer_list<std::string_view> list) {
    uint32_t m = 0;
    // An unknown name gives -1, for which Bit returns 0, so it adds nothing. "Default" and "UI"
    // give 1 | 32 = 33.
    for (std::string_view n : list) m |= Bit(NameToLayer(n));
    return m;
}

}  // namespace eng
