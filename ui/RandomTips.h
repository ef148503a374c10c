// Tips shown one after another in an order shuffled once, for example while a level loads.
#pragma once

#include <string>
#include <vector>

#include "engine/core/gameobject.h"
#include "engine/render/text_mesh.h"

class RandomTips : public eng::Component {
public:
    eng::Handle<eng::TextMesh> myText;
    std::vector<std::string> tips;
    int index = 0;
    // Further lists the component carries for other screens; not shown.
    std::vector<std::string> tutorial, testDrive, martinsValley;

    void Tip();

    void Start() override;
};
