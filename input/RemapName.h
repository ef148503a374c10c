// A label that shows one bound control of player 1's set, filled once at its first frame.
#pragma once

#include <string>
#include <vector>

#include "engine/core/gameobject.h"
#include "engine/render/text_mesh.h"

class RemapName : public eng::Component {
public:
    eng::Handle<eng::TextMesh> myText;
    std::string prefix;
    std::string suffix;
    int actionID = 0;
    int bindingID = 0;
    std::vector<std::string> debug{"Turbo", "Power Steer", "Steer Left", "Steer Right", "Accelerate", "Brake/Reverse"};

    void Start() override;
};
