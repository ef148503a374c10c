// In "preload": makes each persistent manager from its template unless one already lives.
#pragma once

#include "engine/core/gameobject.h"
#include "engine/core/templates.h"

class Loader : public eng::Component {
public:
    eng::TemplateRef gameManager, soundManager, challengeManager, naviManager, upgradeManager;

    void Awake() override;
};
