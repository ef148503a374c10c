#include "ui/ChallengeManager.h"

#include "engine/core/register.h"
#include "game/SingleInstance.h"

eng::Handle<ChallengeManager> ChallengeManager::Instance;

REGISTER_COMPONENT(ChallengeManager) {
    t.field("delay", &ChallengeManager::delay);
    t.field("ilmoitus", &ChallengeManager::ilmoitus);
    t.field("ilmoitusTyhja", &ChallengeManager::ilmoitusTyhja);
    t.field("ilmoitusTeksti", &ChallengeManager::ilmoitusTeksti);
    t.field("ilmoitusPositio", &ChallengeManager::ilmoitusPositio);
    t.field("ilmoitusTyhjaPositio", &ChallengeManager::ilmoitusTyhjaPositio);
    t.field("zIndex", &ChallengeManager::zIndex);
    t.field("busy", &ChallengeManager::busy);
    t.op("Shout", &ChallengeManager::Shout);
    t.op("Homerun", &ChallengeManager::Homerun);
    t.op("CancelIlmoitus", &ChallengeManager::CancelIlmoitus);
}

void ChallengeManager::Awake() {
    if (!single_instance::Claim(Instance, this)) return;
}

void ChallengeManager::Shout(std::string myText) {
    StartCoroutine(Notice(ilmoitusTeksti, ilmoitusTyhjaPositio - eng::Vector3{0, 2, 0}, std::move(myText), 2.3f),
                   "IlmoitaTeksti");
}

void ChallengeManager::Homerun() {
    StartCoroutine(Notice(ilmoitusTyhja, ilmoitusTyhjaPositio, "\"HOMERUN\"", 1.7f), "IlmoitaTyhja");
}

void ChallengeManager::CancelIlmoitus() {
    // Only a titled notice keeps its routine, and nothing starts one yet.
    if (busy && kept_) StopCoroutine(kept_);
}

eng::Routine ChallengeManager::Notice(eng::TemplateRef notice, eng::Vector3 position, std::string text,
                                      float duration) {
    while (busy) co_await eng::NextFrame();
    busy = true;
    zIndex += 0.1f;
    if (eng::GameObject* original = notice.get()) {
        eng::GameObject* copy =
            eng::Instantiate(original, position + eng::Vector3{0, 0, zIndex}, eng::Quaternion::identity());
        copy->SendMessage("Kirjoita", text);
        eng::Destroy(copy, duration);
    }
    co_await eng::WaitForSeconds(duration);
    busy = false;
    // Each notice lies a little in front of the one before it while they overlap; once the
    // announcer is free the depth starts again, so notices never drift out of the camera.
    zIndex = 0;
}
