// The level's effect pool: explosions, dust clouds, debris, sparks, fire, flames and muzzle
// flashes are copied a fixed number of times at the pool's first frame and lent out; a
// copy comes back by being switched off (its lifetime component does that). A request
// when every copy of a kind is busy gives nothing, and the borrower shows no effect.
#pragma once

#include <vector>

#include "engine/core/gameobject.h"
#include "engine/core/templates.h"
#include "weapons/Pool.h"

class ExplosionPooler : public eng::Component {
public:
    static eng::Handle<ExplosionPooler> current;

    int count = 20;
    // Three templates each, by size: 0 small, 1 medium, 2 large.
    std::vector<eng::TemplateRef> fiery, dusty, circular, concreteDebris, stoneDebris, woodDebris, glassDebris,
        vehicleDebris;
    // Only the first template is used.
    std::vector<eng::TemplateRef> sparkle, electroShock, flash, fire, flame, policeDebris, walkerDebris;
    eng::TemplateRef vehicleSmoke, vehicleFire;

    pool::List pooledFierySmall, pooledFieryMedium, pooledFieryLarge;
    pool::List pooledDustySmall, pooledDustyMedium, pooledDustyLarge;
    pool::List pooledCircularSmall, pooledCircularMedium, pooledCircularLarge;
    pool::List pooledConcreteDebrisSmall, pooledConcreteDebrisMedium, pooledConcreteDebrisLarge;
    pool::List pooledStoneDebrisSmall, pooledStoneDebrisMedium, pooledStoneDebrisLarge;
    pool::List pooledWoodDebrisSmall, pooledWoodDebrisMedium, pooledWoodDebrisLarge;
    pool::List pooledGlassDebrisSmall, pooledGlassDebrisMedium, pooledGlassDebrisLarge;
    pool::List pooledVehicleDebrisSmall, pooledVehicleDebrisMedium, pooledVehicleDebrisLarge;
    pool::List pooledSparkleSmall, pooledElectroShock, pooledFlashSmall, pooledFire, pooledFlame,
        pooledPoliceDebrisSmall, pooledWalkerDebris;

    void Awake() override;
    void Start() override;

    // Sized requests: 0 small, 1 medium, 2 large; any other size gives nothing.
    eng::GameObject* getFiery(int size) const;
    eng::GameObject* getDusty(int size) const;
    eng::GameObject* getCircularExplosion(int size) const;
    eng::GameObject* getConcreteDebris(int size) const;
    eng::GameObject* getStoneDebris(int size) const;
    eng::GameObject* getWoodDebris(int size) const;
    eng::GameObject* getGlassDebris(int size) const;
    eng::GameObject* getVehicleDebris(int size) const;
    // The size is ignored.
    eng::GameObject* getSparkle(int size) const;
    eng::GameObject* getElectroShock(int size) const;
    eng::GameObject* getFlash(int size) const;
    eng::GameObject* getFire(int size) const;
    eng::GameObject* getFlame(int size) const;
    // Only size 0 has a list.
    eng::GameObject* getPoliceDebris(int size) const;
    eng::GameObject* getWalkerDebris(int size) const;
    // The templates themselves, not copies.
    eng::GameObject* getVehicleSmoke() const { return vehicleSmoke.get(); }
    eng::GameObject* getVehicleFire() const { return vehicleFire.get(); }

private:
    void fill(pool::List& list, const std::vector<eng::TemplateRef>& templates, int index, const char* listName);
    void fillSized(pool::List& small, pool::List& medium, pool::List& large,
                   const std::vector<eng::TemplateRef>& templates, const char* listName);
};
