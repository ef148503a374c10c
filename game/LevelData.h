// A level-selection display: selecting it makes its level the one the loading screen loads.
#pragma once

#include <string>

#include "engine/core/gameobject.h"
#include "engine/render/text_mesh.h"

class LevelData : public eng::Component {
public:
    std::string levelName = "tutorial";
    eng::Handle<eng::TextMesh> myTitle, timeRecord, scoreRecord;

    void OnEnable() override;
};
