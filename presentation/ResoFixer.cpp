/*
 * Picks an orthographic size from the screen's width over height, once at Start and then every
 * frame unless onlyOnce is set, so that a resized window is followed.
 */
#include "presentation/ResoFixer.h"

#include "engine/core/register.h"
#include "engine/render/screen.h"

REGISTER_COMPONENT(ResoFixer) {
    t.field("myCam", &ResoFixer::myCam);
    t.field("onlyOnce", &ResoFixer::onlyOnce);
    t.field("ortho4to3", &ResoFixer::ortho4to3);
    t.field("ortho3to2", &ResoFixer::ortho3to2);
    t.field("ortho16to10", &ResoFixer::ortho16to10);
    t.field("regular", &ResoFixer::regular);
    t.field("ortho21to9", &ResoFixer::ortho21to9);
    t.field("tvAngle", &ResoFixer::tvAngle);
    t.field("photoAngle", &ResoFixer::photoAngle);
    t.field("wideAngle", &ResoFixer::wideAngle);
    t.field("anamorphicAngle", &ResoFixer::anamorphicAngle);
    t.op("Resoilu", &ResoFixer::Resoilu);
}

// The first limit that fits wins, so the angles must rise from tvAngle to wideAngle. With the
// defaults 1024x768 (1.33) gives 6.7, 1920x1080 (1.78) gives 5 and 2560x1080 (2.37) gives 4.85.
float ResoFixer::SizeFor(float aspect) const {
    if (aspect < tvAngle) return ortho4to3;
    if (aspect < photoAngle) return ortho3to2;
    if (aspect < wideAngle) return ortho16to10;
    if (aspect > anamorphicAngle) return ortho21to9;
    return regular;
}

void ResoFixer::Resoilu() {
    eng::Camera* cam = myCam.get();
    // A height of 0 would make the division below meaningless, so the size is left alone.
    if (!cam || eng::Screen::height() <= 0) return;
    const float size = SizeFor(static_cast<float>(eng::Screen::width()) / static_cast<float>(eng::Screen::height()));
    if (cam->orthographicSize != size) cam->orthographicSize = size;
}

void ResoFixer::Start() {
    if (!myCam) myCam = GetComponent<eng::Camera>();
    Resoilu();
}

void ResoFixer::Update() {
    if (!onlyOnce) Resoilu();
}
