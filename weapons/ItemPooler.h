// The level's item-box pool: the box that follows a delivery and hands out the next perk
// card. It will not lend a box again within `minimumDelay` seconds of the last hand-out,
// nor at all while every card is already on.
#pragma once

#include "engine/core/gameobject.h"
#include "engine/core/templates.h"
#include "weapons/Pool.h"

class ItemPooler : public eng::Component {
public:
    static eng::Handle<ItemPooler> current;

    eng::TemplateRef itemBox;
    int count = 1;
    pool::List pooleditemBoxes;
    float minimumDelay = 1;
    float nextPossibleSpawnTime = 0;

    void Awake() override;
    void Start() override;
    eng::GameObject* getItemBox();
};
