/*
 * Fills six lists of text copies at start, each from its own template and count, and publishes
 * itself through a static handle; the medium screen text has no list and is copied on request.
 */
#include "weapons/GUIPooler.h"

#include "engine/core/register.h"

eng::Handle<GUIPooler> GUIPooler::current;

namespace {
// An unset template leaves its list empty instead of reaching Fill.
void fillFrom(pool::List& list, const eng::TemplateRef& original, int count) {
    if (!original.empty()) pool::Fill(list, original.get(), count);
}
}  // namespace

// Nothing checks for an earlier instance, so the last one to awake is the one found.
void GUIPooler::Awake() { current = this; }

void GUIPooler::Start() {
    fillFrom(hpNPCObjects, hpNPC, tinyCount);
    fillFrom(uiSmallObjects, uiSmall, tinyCount);
    fillFrom(tinyObjects, tiny, tinyCount);
    fillFrom(smallObjects, small, smallCount);
    fillFrom(mediumObjects, medium, mediumCount);
    fillFrom(largeObjects, large, largeCount);
}

// The new copy is handed over already switched on, and no list here keeps track of it.
eng::GameObject* GUIPooler::GetUIText() const {
    const eng::GameObject* original = uiMedium.empty() ? nullptr : uiMedium.get();
    if (!original) return nullptr;
    eng::GameObject* copy = eng::Instantiate(original);
    copy->SetActive(true);
    return copy;
}

REGISTER_COMPONENT(GUIPooler) {
    t.field("hpNPC", &GUIPooler::hpNPC);
    t.field("tiny", &GUIPooler::tiny);
    t.field("small", &GUIPooler::small);
    t.field("medium", &GUIPooler::medium);
    t.field("large", &GUIPooler::large);
    t.field("uiSmall", &GUIPooler::uiSmall);
    t.field("uiMedium", &GUIPooler::uiMedium);
    t.field("tinyCount", &GUIPooler::tinyCount);
    t.field("smallCount", &GUIPooler::smallCount);
    t.field("mediumCount", &GUIPooler::mediumCount);
    t.field("largeCount", &GUIPooler::largeCount);
}
