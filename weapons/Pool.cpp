/*
 * Keeps lists of switched-off copies and finds one that is free. Each request scans from the
 * front, and FirstFree and LendStill both build on FirstFreeIndex. Nothing is reserved by asking,
 * so the caller must activate a copy before the next request or it will get the same one again.
 */
#include "weapons/Pool.h"

#include "engine/core/log.h"
#include "engine/physics/rigidbody.h"

namespace pool {

void Fill(List& list, const eng::GameObject* original, int count) {
    if (!original) return;
    const eng::Transform* t = original->transform();
    list.reserve(list.size() + (count > 0 ? count : 0));
    for (int i = 0; i < count; ++i)
        list.emplace_back(eng::InstantiateInactive(original, t->position(), t->rotation()));
}

int FirstFreeIndex(const List& list) {
    for (size_t i = 0; i < list.size(); ++i) {
        eng::GameObject* go = list[i].get();
        if (go && !go->activeInHierarchy() && !go->isDestroying()) return static_cast<int>(i);
    }
    return -1;
}

eng::GameObject* FirstFree(const List& list) {
    int i = FirstFreeIndex(list);
    return i < 0 ? nullptr : list[i].get();
}

eng::GameObject* LendStill(const List& list) {
    eng::GameObject* copy = FirstFree(list);
    if (copy)
        if (eng::Rigidbody* rb = copy->GetComponent<eng::Rigidbody>()) {
            const bool kinematic = rb->isKinematic();
            // Making the body kinematic drops its velocity; the saved flag then goes back, so a
            // body that was kinematic stays so.
            rb->setIsKinematic(true);
            rb->setIsKinematic(kinematic);
        }
    return copy;
}

const eng::GameObject* TemplateAt(const std::vector<eng::TemplateRef>& templates, int index,
                                  std::string_view pool, std::string_view listName) {
    if (index < 0 || index >= static_cast<int>(templates.size()) || templates[index].empty()) {
        eng::Debug::LogWarning(pool, ": no template at ", listName, "[", index, "]; that list stays empty");
        return nullptr;
    }
    return templates[index].get();
}

}  // namespace pool
