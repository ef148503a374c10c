// Puts a node of the chase camera rig at the local position of the chosen camera setting,
// and moves it in the same frame the setting is stepped. An index outside the table leaves
// the node where it is.
#pragma once

#include <vector>

#include "engine/core/gameobject.h"

class ChaseCamSetting : public eng::Component {
public:
    std::vector<eng::Vector3> position;
    int chosen = 1;

    void Start() override;
    void Update() override;

private:
    void apply(int setting);
};
