// The announcer of short 3D notices (robbers' speech lines, "HOMERUN"), kept for the whole
// run. One notice shows at a time; a later one waits its turn, checking once per frame.
#pragma once

#include <string>

#include "engine/core/gameobject.h"
#include "engine/core/templates.h"

class ChallengeManager : public eng::Component {
public:
    static eng::Handle<ChallengeManager> Instance;

    float delay = 2.7f;
    bool moneyChallenge = false;
    eng::TemplateRef ilmoitus, ilmoitusTyhja, ilmoitusTeksti;
    eng::Vector3 ilmoitusPositio, ilmoitusTyhjaPositio;
    float zIndex = 0;
    bool busy = false;

    void Shout(std::string myText);
    void Homerun();
    void CancelIlmoitus();
    void Delete() {}
    void Save() {}
    void Load() {}

    void Awake() override;

private:
    eng::Coroutine kept_;  // the notice routine a cancel may stop
    eng::Routine Notice(eng::TemplateRef notice, eng::Vector3 position, std::string text, float duration);
};
