/*
 * Works out a pixel position set in from the chosen screen edges, turns it into a world point
 * through the camera and moves the object there. Start finds a camera if none is set and aligns
 * once; Update repeats this only while updatePos is on.
 */
#include "ui/AlignOnScreen.h"

#include <algorithm>
#include <cmath>

#include "engine/core/register.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"

using namespace eng;

REGISTER_COMPONENT(AlignOnScreen) {
    t.field("cam", &AlignOnScreen::cam);
    t.field("horizontalMargin", &AlignOnScreen::horizontalMargin);
    t.field("verticalMargin", &AlignOnScreen::verticalMargin);
    t.field("alignToRight", &AlignOnScreen::alignToRight);
    t.field("alignToBottom", &AlignOnScreen::alignToBottom);
    t.field("verticalZero", &AlignOnScreen::verticalZero);
    t.field("updatePos", &AlignOnScreen::updatePos);
    t.field("finalPos", &AlignOnScreen::finalPos);
    t.op("Align", &AlignOnScreen::Align);
}

void AlignOnScreen::Start() {
    if (!cam)
        if (GameObject* gui = GameObject::Find("GUI_Camera")) cam = gui->GetComponent<Camera>();
    if (!cam) return;
    // Must be noted before Align, which moves the object but takes its depth from here.
    startPos = transform()->position();
    Align(true);
}

void AlignOnScreen::Update() {
    if (updatePos && cam) Align(false);
}

void AlignOnScreen::Align(bool allowVerticalZero) {
    Camera* c = cam.get();
    if (!c) return;
    // Whole pixels per hundredth of the height: 1080 gives 10, so a margin of 4 is 40 pixels.
    const float unit = std::floor(static_cast<float>(Screen::height()) / 100.0f);
    horizontalPercent = std::min(horizontalMargin, 100.0f) * unit;
    verticalPercent = std::min(verticalMargin, 100.0f) * unit;
    const Rect px = c->pixelRect();
    // Screen y grows upward, so the bottom edge takes the bare margin.
    const Vector3 screen{alignToRight ? px.width - horizontalPercent : horizontalPercent,
                         alignToBottom ? verticalPercent : px.height - verticalPercent, startPos.z};
    alignedPos = c->ScreenToWorldPoint(screen);
    finalPos = {alignedPos.x, allowVerticalZero && verticalZero ? 0 : alignedPos.y, startPos.z};
    if (transform()->position() != finalPos) transform()->setPosition(finalPos);
}
