// Pins an object of the 3D interface to a corner of the interface camera's screen, with
// margins in hundredths of the screen height, so the HUD keeps to the edges on every screen
// shape.
#pragma once

#include "engine/core/gameobject.h"

namespace eng {
class Camera;
}

class AlignOnScreen : public eng::Component {
public:
    eng::Handle<eng::Camera> cam;
    float horizontalMargin = 4;
    float verticalMargin = 4;
    float horizontalPercent = 0;
    float verticalPercent = 0;
    bool alignToRight = false;
    bool alignToBottom = false;
    bool verticalZero = false;
    bool updatePos = false;
    eng::Vector3 startPos, alignedPos, finalPos;

    void Start() override;
    void Update() override;
    // Places the object again for the current screen size.
    void Align(bool allowVerticalZero = false);
};
