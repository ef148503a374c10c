/*
 * Copies effect templates `count` times into a list per kind and size, then answers requests from
 * those lists. Awake publishes the pool through `current`, Start does the copying, and the getters
 * here only choose a list and ask it for a free copy. The lists don't grow on request, so `count`
 * limits how many effects of one kind and size can show at once.
 */
#include "weapons/ExplosionPooler.h"

#include "engine/core/register.h"

// There is one slot for the whole program, and the pool whose Awake ran last holds it.
eng::Handle<ExplosionPooler> ExplosionPooler::current;

namespace {
// The three lists have the same type, so the compiler won't notice them passed in the wrong order.
// A size outside 0 to 2 gives null and not the nearest size, so callers must check the result.
eng::GameObject* bySize(int size, const pool::List& small, const pool::List& medium, const pool::List& large) {
    switch (size) {
        case 0: return pool::FirstFree(small);
        case 1: return pool::FirstFree(medium);
        case 2: return pool::FirstFree(large);
        default: return nullptr;
    }
}
}  // namespace

// Set here and not in Start, so others can find the pool early; until Start has run, its lists are
// still unfilled.
void ExplosionPooler::Awake() { current = this; }

// `index` is the place in the template list, and `count` is read at this moment, so changing it
// after Start makes no more copies.
void ExplosionPooler::fill(pool::List& list, const std::vector<eng::TemplateRef>& templates, int index,
                           const char* listName) {
    pool::Fill(list, pool::TemplateAt(templates, index, "ExplosionPooler", listName), count);
}

// Fixes the order a sized template list must follow in the data: small, medium, large.
void ExplosionPooler::fillSized(pool::List& small, pool::List& medium, pool::List& large,
                                const std::vector<eng::TemplateRef>& templates, const char* listName) {
    fill(small, templates, 0, listName);
    fill(medium, templates, 1, listName);
    fill(large, templates, 2, listName);
}

// Fills 31 lists, so the default count of 20 asks for 620 copies in this one step. Vehicle smoke
// and fire have no list, because their templates are handed out directly.
void ExplosionPooler::Start() {
    // Circular blasts are made largest first.
    fill(pooledCircularLarge, circular, 2, "circular");
    fill(pooledCircularMedium, circular, 1, "circular");
    fill(pooledCircularSmall, circular, 0, "circular");
    fill(pooledFire, fire, 0, "fire");
    fill(pooledFlame, flame, 0, "flame");
    fillSized(pooledFierySmall, pooledFieryMedium, pooledFieryLarge, fiery, "fiery");
    fillSized(pooledDustySmall, pooledDustyMedium, pooledDustyLarge, dusty, "dusty");
    fill(pooledSparkleSmall, sparkle, 0, "sparkle");
    fill(pooledElectroShock, electroShock, 0, "electroShock");
    fill(pooledFlashSmall, flash, 0, "flash");
    fillSized(pooledConcreteDebrisSmall, pooledConcreteDebrisMedium, pooledConcreteDebrisLarge, concreteDebris,
              "concreteDebris");
    fillSized(pooledStoneDebrisSmall, pooledStoneDebrisMedium, pooledStoneDebrisLarge, stoneDebris, "stoneDebris");
    fillSized(pooledWoodDebrisSmall, pooledWoodDebrisMedium, pooledWoodDebrisLarge, woodDebris, "woodDebris");
    fillSized(pooledGlassDebrisSmall, pooledGlassDebrisMedium, pooledGlassDebrisLarge, glassDebris, "glassDebris");
    fillSized(pooledVehicleDebrisSmall, pooledVehicleDebrisMedium, pooledVehicleDebrisLarge, vehicleDebris,
              "vehicleDebris");
    fill(pooledPoliceDebrisSmall, policeDebris, 0, "policeDebris");
    fill(pooledWalkerDebris, walkerDebris, 0, "walkerDebris");
}

eng::GameObject* ExplosionPooler::getFiery(int size) const {
    return bySize(size, pooledFierySmall, pooledFieryMedium, pooledFieryLarge);
}
eng::GameObject* ExplosionPooler::getDusty(int size) const {
    return bySize(size, pooledDustySmall, pooledDustyMedium, pooledDustyLarge);
}
eng::GameObject* ExplosionPooler::getCircularExplosion(int size) const {
    return bySize(size, pooledCircularSmall, pooledCircularMedium, pooledCircularLarge);
}
eng::GameObject* ExplosionPooler::getConcreteDebris(int size) const {
    return bySize(size, pooledConcreteDebrisSmall, pooledConcreteDebrisMedium, pooledConcreteDebrisLarge);
}
eng::GameObject* ExplosionPooler::getStoneDebris(int size) const {
    return bySize(size, pooledStoneDebrisSmall, pooledStoneDebrisMedium, pooledStoneDebrisLarge);
}
eng::GameObject* ExplosionPooler::getWoodDebris(int size) const {
    return bySize(size, pooledWoodDebrisSmall, pooledWoodDebrisMedium, pooledWoodDebrisLarge);
}
eng::GameObject* ExplosionPooler::getGlassDebris(int size) const {
    return bySize(size, pooledGlassDebrisSmall, pooledGlassDebrisMedium, pooledGlassDebrisLarge);
}
eng::GameObject* ExplosionPooler::getVehicleDebris(int size) const {
    return bySize(size, pooledVehicleDebrisSmall, pooledVehicleDebrisMedium, pooledVehicleDebrisLarge);
}
// This getter and the four after it leave the parameter unnamed because they have a single list;
// even a size out of range gets a copy from it.
eng::GameObject* ExplosionPooler::getSparkle(int) const { return pool::FirstFree(pooledSparkleSmall); }
eng::GameObject* ExplosionPooler::getElectroShock(int) const { return pool::FirstFree(pooledElectroShock); }
eng::GameObject* ExplosionPooler::getFlash(int) const { return pool::FirstFree(pooledFlashSmall); }
eng::GameObject* ExplosionPooler::getFire(int) const { return pool::FirstFree(pooledFire); }
eng::GameObject* ExplosionPooler::getFlame(int) const { return pool::FirstFree(pooledFlame); }
// Unlike the single-list getters above, a size other than 0 gets null here, so asking for a medium
// one shows nothing instead of the small one.
eng::GameObject* ExplosionPooler::getPoliceDebris(int size) const {
    return size == 0 ? pool::FirstFree(pooledPoliceDebrisSmall) : nullptr;
}
eng::GameObject* ExplosionPooler::getWalkerDebris(int size) const {
    return size == 0 ? pool::FirstFree(pooledWalkerDebris) : nullptr;
}

// Only `count` and the templates are exposed as fields; the pooled lists are left out, since Start
// builds them from these.
REGISTER_COMPONENT(ExplosionPooler) {
    t.field("count", &ExplosionPooler::count);
    t.field("fiery", &ExplosionPooler::fiery);
    t.field("dusty", &ExplosionPooler::dusty);
    t.field("circular", &ExplosionPooler::circular);
    t.field("concreteDebris", &ExplosionPooler::concreteDebris);
    t.field("stoneDebris", &ExplosionPooler::stoneDebris);
    t.field("woodDebris", &ExplosionPooler::woodDebris);
    t.field("glassDebris", &ExplosionPooler::glassDebris);
    t.field("vehicleDebris", &ExplosionPooler::vehicleDebris);
    t.field("sparkle", &ExplosionPooler::sparkle);
    t.field("electroShock", &ExplosionPooler::electroShock);
    t.field("flash", &ExplosionPooler::flash);
    t.field("fire", &ExplosionPooler::fire);
    t.field("flame", &ExplosionPooler::flame);
    t.field("policeDebris", &ExplosionPooler::policeDebris);
    t.field("walkerDebris", &ExplosionPooler::walkerDebris);
    t.field("vehicleSmoke", &ExplosionPooler::vehicleSmoke);
    t.field("vehicleFire", &ExplosionPooler::vehicleFire);
}
