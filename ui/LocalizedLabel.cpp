/*
 * Rewrites the mesh only when the shared language number differs from the one last shown; that
 * starts at -1, so the first Update normally fills the text in.
 */
#include "ui/LocalizedLabel.h"

#include "engine/core/register.h"
#include "game/LocalizationManager.h"

REGISTER_COMPONENT(LocalizedLabel) {
    t.field("languageKey", &LocalizedLabel::languageKey);
    t.field("myText", &LocalizedLabel::myText);
}

void LocalizedLabel::Start() {
    if (!myText) myText = GetComponent<eng::TextMesh>();
}

void LocalizedLabel::Update() {
    if (!myText || shownLanguage_ == LocalizationManager::myLanguage) return;
    shownLanguage_ = LocalizationManager::myLanguage;
    myText->text = LocalizationManager::Translate(languageKey);
}
