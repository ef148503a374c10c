// The level's floating-text pool, in size classes. Each text carries ShowText and returns
// itself by switching off when its life ends. The medium screen text is the exception: a
// new copy is made for every request and never reused.
#pragma once

#include "engine/core/gameobject.h"
#include "engine/core/templates.h"
#include "weapons/Pool.h"

class GUIPooler : public eng::Component {
public:
    static eng::Handle<GUIPooler> current;

    eng::TemplateRef hpNPC, tiny, small, medium, large, uiSmall, uiMedium;
    int tinyCount = 0;  // copies of hpNPC, uiSmall and tiny
    int smallCount = 0;
    int mediumCount = 0;
    int largeCount = 0;
    pool::List hpNPCObjects, uiSmallObjects, tinyObjects, smallObjects, mediumObjects, largeObjects;

    void Awake() override;
    void Start() override;

    eng::GameObject* GetHpNPC() const { return pool::FirstFree(hpNPCObjects); }
    eng::GameObject* GetTiny() const { return pool::FirstFree(tinyObjects); }
    eng::GameObject* GetSmall() const { return pool::FirstFree(smallObjects); }
    eng::GameObject* GetMedium() const { return pool::FirstFree(mediumObjects); }
    eng::GameObject* GetLarge() const { return pool::FirstFree(largeObjects); }
    eng::GameObject* GetUITextSmall() const { return pool::FirstFree(uiSmallObjects); }
    // A new medium screen text, switched on; null without its template.
    eng::GameObject* GetUIText() const;
};
