// The floating-text templates of the level's text pool, one per size class:
// "FloatingTextHpNPC" (hit points over cars and props), "FloatingTextTiny", "FloatingTextSmall",
// "FloatingTextMedium", "FloatingTextLarge", and the short texts over the picture,
// "ScreenTextSmall" and "ScreenTextMedium". Each is a 3D text with ShowText.
#include <array>

#include "engine/core/templates.h"
#include "engine/render/text_mesh.h"
#include "ui/ShowText.h"

namespace {

struct TextLook {
    const char* name;
    float characterSize;
    float spread;
    float rise;
};

constexpr std::array<TextLook, 7> kLooks{{
    {"FloatingTextHpNPC", 0.45f, 1.5f, 6},
    {"FloatingTextTiny", 0.5f, 2, 8},
    {"FloatingTextSmall", 0.8f, 3, 10},
    {"FloatingTextMedium", 1.2f, 4, 10},
    {"FloatingTextLarge", 1.8f, 5, 12},
    {"ScreenTextSmall", 1.0f, 0, 3},
    {"ScreenTextMedium", 1.5f, 0, 3},
}};

void build(eng::GameObject* root, const TextLook& look) {
    auto* mesh = root->AddComponent<eng::TextMesh>();
    mesh->characterSize = look.characterSize;
    mesh->fontSize = 48;
    mesh->anchor = eng::TextAnchor::MiddleCenter;
    mesh->alignment = eng::TextAlignment::Center;
    mesh->shadowCastingMode = eng::ShadowCastingMode::Off;
    mesh->receiveShadows = false;
    auto* text = root->AddComponent<ShowText>();
    text->myText = mesh;
    text->spread = look.spread;
    text->moveAnimSpeed = look.rise;
}

const bool kRegistered = [] {
    for (const TextLook& look : kLooks)
        eng::Templates::Register(look.name, [&look](eng::GameObject* root) { build(root, look); });
    return true;
}();

}  // namespace
