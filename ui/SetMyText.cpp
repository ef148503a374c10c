/*
 * Writes notices into one or two text meshes, at once or letter by letter. Kirjoita passes to
 * Animoi, which stores the text, clears the mesh and starts the coroutine Kirjaimet that appends
 * to it.
 */
#include "ui/SetMyText.h"

#include "engine/core/register.h"
#include "engine/render/text_mesh.h"
#include "game/GameManager.h"

REGISTER_COMPONENT(SetMyText) {
    t.field("teksti", &SetMyText::teksti);
    t.field("subTeksti", &SetMyText::subTeksti);
    t.field("lause", &SetMyText::lause);
    t.op("Kirjoita", &SetMyText::Kirjoita);
    t.op("Simppeli", static_cast<void (SetMyText::*)(std::string)>(&SetMyText::Simppeli));
}

void SetMyText::Kirjoita(std::string uusiteksti) { Animoi(std::move(uusiteksti)); }

void SetMyText::Animoi(std::string uusiteksti) {
    lause = std::move(uusiteksti);
    // Cleared here because the coroutine only appends.
    if (teksti) teksti->text.clear();
    // One typist per line: a second text replaces the first instead of typing into it.
    if (typing_) StopCoroutine(typing_);
    typing_ = StartCoroutine(Kirjaimet());
}

void SetMyText::Simppeli(std::string uusiteksti) {
    if (teksti) teksti->text = std::move(uusiteksti);
}

void SetMyText::Simppeli(const std::string& otsake, const std::string& uusiteksti) {
    if (teksti) teksti->text = otsake;
    if (subTeksti) subTeksti->text = uusiteksti;
}

eng::Routine SetMyText::Kirjaimet() {
    startTag = endTag = false;
    std::string tag;
    // Typing runs from a copy, so a change to lause between two letters cannot upset the loop.
    const std::string text = lause;
    for (char c : text) {
        const GameManager* gm = GameManager::Instance.get();
        if (gm && gm->gameOver) {
            if (teksti) teksti->text += " --";
            co_return;
        }
        if (c == '<') {
            startTag = true;
        } else if (c == '>') {
            endTag = !endTag;
            startTag = false;
        }
        // For "<b>Hi</b>", tag gathers "<b" until the first '>' flushes it. endTag then stays
        // true, so "Hi</b" is added without a wait, and the second '>' clears it and returns to
        // timed typing.
        if (startTag || endTag) {
            tag += c;
        } else {
            if (teksti) teksti->text += c;
            co_await eng::WaitForSeconds(0.0005f);
        }
        if (endTag) {
            if (teksti) teksti->text += tag;
            tag.clear();
        }
    }
}
