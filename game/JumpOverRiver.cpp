#include "game/JumpOverRiver.h"

#include "engine/core/log.h"
#include "engine/core/register.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/physics/physics.h"
#include "game/GameManager.h"

using namespace eng;

REGISTER_COMPONENT(JumpOverRiver) {
    using J = JumpOverRiver;
    t.field("taskID", &J::taskID).field("delay", &J::delay).field("triggered", &J::triggered).field("done", &J::done);
    t.field("triggerTime", &J::triggerTime).field("endTime", &J::endTime).field("debugTime", &J::debugTime);
}

void JumpOverRiver::OnTriggerEnter(Collider* other) {
    GameManager* gm = GameManager::Instance.get();
    if (!other || !gm || gm->gameOver || triggered || done) return;
    const Name player("Player");
    if (!other->transform()->root()->gameObject()->CompareTag(player) && !other->gameObject()->CompareTag(player)) return;
    triggered = true;
    triggerTime = Time::time();
    endTime = triggerTime + delay;
    Debug::Log("JumpOverRiver triggered ", triggered ? "True" : "False", " done? ", done ? "True" : "False",
               " gamemanager:", gm->gameObject()->name());
}

// The jump counts only if the round is still on a moment after it: a car that lands in the
// river or is wrecked on landing ends the round first, and the trigger waits for another go.
void JumpOverRiver::Update() {
    GameManager* gm = GameManager::Instance.get();
    if (!triggered || done || !gm || Time::time() <= endTime) return;
    triggered = false;
    if (gm->gameOver) return;
    Debug::Log("mark task done: JumpOverRiver");
    Scene* scene = SceneManager::GetActiveScene();
    gm->SpecialTaskDone(scene ? scene->name() : std::string(), taskID);
    done = true;
}
