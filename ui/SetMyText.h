// A notice's text: `Kirjoita` types a text letter by letter (a coloured word appears whole,
// tag and all), `Simppeli` sets one or two lines at once. Typing stops with " --" once the
// round is over, so a notice cut off by a game over shows it.
#pragma once

#include <string>

#include "engine/core/gameobject.h"

namespace eng {
class TextMesh;
}

class SetMyText : public eng::Component {
public:
    eng::Handle<eng::TextMesh> teksti;
    eng::Handle<eng::TextMesh> subTeksti;
    std::string lause;
    bool ignore = false;
    bool startTag = false;
    bool endTag = false;

    void Kirjoita(std::string uusiteksti);
    void Animoi(std::string uusiteksti);
    void Simppeli(std::string uusiteksti);
    void Simppeli(const std::string& otsake, const std::string& uusiteksti);

private:
    eng::Coroutine typing_;
    eng::Routine Kirjaimet();
};
