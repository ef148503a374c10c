/*
 * Builds four sets of copies at Start, for weapon bullets, vehicle bullets, player damage and
 * enemy damage, and lends them out by kind index. The getters share one lookup that returns null
 * when it has nothing to lend, so callers must check the result.
 */
#include "weapons/BulletPooler.h"

#include "engine/core/register.h"
#include "game/MyDebug.h"

using namespace eng;

REGISTER_COMPONENT(BulletPooler) {
    t.field("count", &BulletPooler::count);
    t.field("weaponBullets", &BulletPooler::weaponBullets);
    t.field("vehicleBullets", &BulletPooler::vehicleBullets);
    t.field("playerDamage", &BulletPooler::playerDamage);
    t.field("enemyDamage", &BulletPooler::enemyDamage);
    t.field("heliKill", &BulletPooler::heliKill);
}

Handle<BulletPooler> BulletPooler::current;

namespace {
void FillAll(std::vector<pool::List>& lists, const std::vector<TemplateRef>& templates, int count,
             const char* listName) {
    // Lists keep the order of the templates, so a kind's index is the same in both. The cost is
    // kinds times count: 4 kinds at 200 make 800 objects.
    lists.assign(templates.size(), {});
    for (size_t k = 0; k < templates.size(); ++k)
        pool::Fill(lists[k], pool::TemplateAt(templates, static_cast<int>(k), "BulletPooler", listName), count);
}

// An unknown kind and a kind with no copies log `missing`; a kind whose copies are all in use logs
// `busy`. The copy is returned still switched off, so the caller must switch it on before asking
// again or may get the same one.
GameObject* Take(const std::vector<pool::List>& lists, int kind, const char* missing, const char* busy) {
    if (kind < 0 || kind >= static_cast<int>(lists.size()) || lists[static_cast<size_t>(kind)].empty()) {
        MyDebug::Log(missing);
        return nullptr;
    }
    GameObject* free = pool::FirstFree(lists[static_cast<size_t>(kind)]);
    if (!free) MyDebug::Log(busy);
    return free;
}
}  // namespace

// Set in Awake, ahead of the Start that fills the lists.
void BulletPooler::Awake() { current = this; }

void BulletPooler::Start() {
    CreateBulletPool();
    CreateDamagePool();
}

void BulletPooler::CreateBulletPool() {
    FillAll(bullets, weaponBullets, count, "weaponBullets");
    FillAll(carBullets, vehicleBullets, count, "vehicleBullets");
}

void BulletPooler::CreateDamagePool() {
    FillAll(pDamageObjs, playerDamage, count, "playerDamage");
    FillAll(eDamageObjs, enemyDamage, count, "enemyDamage");
}

GameObject* BulletPooler::getBullet(int type) const {
    return Take(bullets, type, "error: bullet dictionary null", "error: no bullet available");
}
GameObject* BulletPooler::getCarBullet(int type) const {
    return Take(carBullets, type, "error: bullet dictionary null", "error: no bullet available");
}
GameObject* BulletPooler::getPDamage(int damage) const {
    return Take(pDamageObjs, damage, "error: damage dictionary null", "error: no player damage available");
}
GameObject* BulletPooler::getEDamage(int damage) const {
    return Take(eDamageObjs, damage, "error: damage dictionary null", "error: no enemy damage available");
}
