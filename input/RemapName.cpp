/*
 * Fills a text label once, at start, with the upper-cased name of one binding from the gamepad
 * manager, set between a prefix and a suffix.
 */
#include "input/RemapName.h"

#include "engine/core/register.h"
#include "game/MyUtils.h"
#include "input/GamepadManager.h"

REGISTER_COMPONENT(RemapName) {
    t.field("myText", &RemapName::myText);
    t.field("prefix", &RemapName::prefix);
    t.field("suffix", &RemapName::suffix);
    t.field("actionID", &RemapName::actionID);
    t.field("bindingID", &RemapName::bindingID);
}

namespace {
// Short names such as "RT" stay readable on small buttons.
constexpr size_t kShortText = 6;
constexpr float kShortTextSize = 0.12f;
}  // namespace

void RemapName::Start() {
    if (!myText) myText = GetComponent<eng::TextMesh>();
    GamepadManager* gm = GamepadManager::Instance.get();
    if (!gm || !myText) return;
    std::string text = prefix + gm->getBindingName(actionID, bindingID) + suffix;
    // The length includes prefix and suffix, so "RT" with a four-character prefix still qualifies;
    // a label already larger keeps its size.
    if (text.size() <= kShortText && myText->characterSize < kShortTextSize) myText->characterSize = kShortTextSize;
    myText->text = MyUtils::ToUpper(text);
}
