/*
 * Adjusts objects as they wake, by whether the IsGameCompleted key is stored. Without the key one
 * component moves or hides its object, and the other stores WasNotCompleted, the mark that lets a
 * later visit show the label.
 */
#include "game/GameCompletion.h"

#include "engine/core/register.h"
#include "engine/data/settings.h"
#include "engine/render/text_mesh.h"
#include "game/MyDebug.h"

using eng::PlayerPrefs;

REGISTER_COMPONENT(IsGameCompleted) {
    t.field("disable", &IsGameCompleted::disable);
    t.field("move", &IsGameCompleted::move);
    t.field("moveTarget", &IsGameCompleted::moveTarget);
}
REGISTER_COMPONENT(GameCompletedNotifier) { t.field("myText", &GameCompletedNotifier::myText); }

void IsGameCompleted::Awake() {
    if (PlayerPrefs::HasKey("IsGameCompleted")) {
        MyDebug::Log("The game is completed: ", gameObject()->name(), " stays");
        return;
    }
    if (move) transform()->setLocalPosition(moveTarget);
    if (disable) gameObject()->SetActive(false);
}

void GameCompletedNotifier::Awake() {
    eng::TextMesh* text = myText.get();
    if (!text) return;
    text->text.clear();
    if (!PlayerPrefs::HasKey("IsGameCompleted")) {
        PlayerPrefs::SetInt("WasNotCompleted", 1);
        return;
    }
    // Needs the mark from an earlier visit, so a first visit after completion stays blank.
    if (PlayerPrefs::HasKey("WasNotCompleted")) text->text = "*NEW*";
}
