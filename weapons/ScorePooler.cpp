/*
 * Fills a list of coins on waking and hands out free ones. Awake also keeps each coin's value
 * component at the coin's own index, so GetMoney can find a free coin, stop it, turn it and set
 * its worth with a single index. Switching the coin on is left to the caller.
 */
#include "weapons/ScorePooler.h"

#include <nlohmann/json.hpp>

#include "engine/core/random.h"
#include "engine/core/register.h"
#include "engine/physics/rigidbody.h"

eng::Handle<ScorePooler> ScorePooler::current;

namespace {
const eng::Name kValueField("value");

// Goes through the reflected field because the pickup's class is not known here. A coin without
// the component or the field is left as it is.
void setCoinValue(eng::Component* pickup, int value) {
    if (!pickup) return;
    const eng::FieldInfo* field = pickup->type().findField(kValueField);
    if (!field) return;
    eng::LoadContext ctx;
    std::string err;
    field->read(pickup, nlohmann::json(value), ctx, err);
}
}  // namespace

void ScorePooler::Awake() {
    current = this;
    if (money.empty()) return;
    pool::Fill(pooledObjects, money.get(), pooledAmount);
    moneyScripts.clear();
    // A missing coin still gets a null entry, which keeps both lists aligned.
    for (const auto& coin : pooledObjects)
        moneyScripts.emplace_back(coin ? coin->GetComponent("CollectableValue") : nullptr);
}

eng::GameObject* ScorePooler::GetMoney(int arvo) {
    int i = pool::FirstFreeIndex(pooledObjects);
    if (i < 0) return nullptr;
    eng::GameObject* coin = pooledObjects[i].get();
    if (auto* body = coin->GetComponent<eng::Rigidbody>()) {
        // Switching the body kinematic and back drops whatever motion it kept; the
        // velocities are cleared as well so no physics backend can keep them.
        body->setIsKinematic(true);
        body->setIsKinematic(false);
        body->setVelocity(eng::Vector3::zero());
        body->setAngularVelocity(eng::Vector3::zero());
    }
    coin->transform()->setRotation(eng::Random::rotation());
    if (static_cast<size_t>(i) < moneyScripts.size()) setCoinValue(moneyScripts[i].get(), arvo);
    return coin;
}

eng::GameObject* ScorePooler::GetPooledObject() {
    return pool::FirstFree(pooledObjects);
}

REGISTER_COMPONENT(ScorePooler) {
    t.field("money", &ScorePooler::money);
    t.field("pooledAmount", &ScorePooler::pooledAmount);
}
