#include "opponents/NPC.h"

#include "engine/core/register.h"
#include "vehicles/CarControl.h"

REGISTER_COMPONENT(NPC) {
    t.field("carCtrl", &NPC::carCtrl);
    t.field("npcType", &NPC::npcType);
    t.field("sleeping", &NPC::sleeping);
}
