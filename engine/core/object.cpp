/*
 * Ties an object's life to a slot in the world's table: the constructor attaches it, the
 * destructor detaches it. FromHandle finds the object again only while both slot and generation
 * still match.
 */
#include "engine/core/object.h"

#include "engine/core/world.h"

namespace eng {

Object::Object() { World::get().attach(this); }
Object::~Object() { World::get().detach(this); }

Object* Object::FromHandle(uint32_t slot, uint32_t generation) {
    const auto& slots = World::get().slots;
    if (slot >= slots.size()) return nullptr;
    const World::Slot& s = slots[slot];
    return s.generation == generation ? s.ptr : nullptr;
}

void World::attach(Object* o) {
    uint32_t slot;
    if (!freeSlots.empty()) {
        slot = freeSlots.back();
        freeSlots.pop_back();
    } else {
        slot = static_cast<uint32_t>(slots.size());
        slots.push_back({});
    }
    slots[slot].ptr = o;
    o->slot_ = slot;
    o->generation_ = slots[slot].generation;
    o->instanceId_ = nextInstanceId++;
}

void World::detach(Object* o) {
    Slot& s = slots[o->slot_];
    s.ptr = nullptr;
    // A handle saved with generation 4 fails against 5, even when this slot later holds another
    // object.
    ++s.generation;
    freeSlots.push_back(o->slot_);
}

}  // namespace eng
