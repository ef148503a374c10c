// A path train's maker: builds one locomotive (from `common`) and its wagons (from `vaunut`)
// on the track, one car length apart, and hands each car the track; the cars then run it on
// their own (TrainPathAgent).
#pragma once

#include <vector>

#include "engine/core/gameobject.h"
#include "engine/core/routine.h"
#include "engine/core/templates.h"

class PathCtrl : public eng::Component {
public:
    std::vector<eng::Handle<eng::Transform>> controlPath;
    std::vector<eng::TemplateRef> common;
    std::vector<eng::TemplateRef> vaunut;
    int spawnCount = 5;
    bool usePathTween = false;
    float alkuProsentti = 0.2f;
    float junaVaununPituus = 26;
    float junaVaununPituusProsenttina = 0.1f;
    float etaisyysProsenttina = 0;
    float lookAheadAmount = 0.01f;
    float pathLength = 10;
    float currentAgentPercentualPosition = 0.5f;
    eng::Vector3 currentPositionOnPath;
    float pathSpeed = 18;
    float pathDuration = 110;

    void Start() override;

private:
    eng::Routine makeCars();
};
