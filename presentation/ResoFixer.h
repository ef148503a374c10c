// Keeps an orthographic camera framing the same area on any screen shape: the narrower the
// screen, the taller the view, so the sides are never cut off.
#pragma once

#include "engine/core/gameobject.h"
#include "engine/render/camera.h"

class ResoFixer : public eng::Component {
public:
    eng::Handle<eng::Camera> myCam;
    bool onlyOnce = false;
    float ortho4to3 = 6.7f, ortho3to2 = 6, ortho16to10 = 5.6f, regular = 5, ortho21to9 = 4.85f;
    float tvAngle = 1.34f, photoAngle = 1.51f, wideAngle = 1.76f, anamorphicAngle = 2.3f;

    // The orthographic size for a screen of this width over height.
    float SizeFor(float aspect) const;
    void Resoilu();

    void Start() override;
    void Update() override;
};
