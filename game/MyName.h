// The place name of a spot in a level, as the compass, the money bags and the getaway goal
// show it. A name left empty is taken from the nearest untagged object around the spot.
#pragma once

#include <string>

#include "engine/core/gameobject.h"

class MyName : public eng::Component {
public:
    std::string myName;
    bool setManually = true;

    const std::string& getMyName() const { return myName; }
    void SeekSurroundings(eng::Vector3 position, float radius);

    void Start() override;
};
