// The camera of the car shown in the garage and of the map preview: it frames the model from
// the front and a little to the side, rises while it is far off, and follows the model's
// forward axis, so turning the model swings the view round it. Once a map start is
// confirmed it cuts to a closer, narrower view while the menu plays out.
//
// It is a camera of its own that draws only the model's layer over the menu camera's
// picture, so the menu stays put while this view moves.
#pragma once

#include "engine/core/gameobject.h"
#include "engine/render/camera.h"

class MenuCamera : public eng::Component {
public:
    eng::Handle<eng::Transform> target;
    eng::Handle<eng::Camera> myCam;   // the object's own when not set
    eng::Vector3 wantedPos;
    eng::Quaternion wantedRot;
    float cameraDistance = 6;
    float cameraHeight = 3;
    float tmpHeight = 4;       // the height while more than kFarMetres away
    float movingHeight = 4;
    float angle = 2;           // metres to the side, along the camera's own right axis
    float origFieldOfView = 58;
    float camFieldOfView = 47;
    float moveSpeed = 2;
    float rotSpeed = 2;
    bool selectionMade = false;

    static constexpr float kFarMetres = 10;
    static constexpr float kSettleSeconds = 0.6f;   // the start framing holds this long

    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void ZoomSelected();

private:
    eng::Vector3 framingPoint(float height) const;
    void lookAtTarget();
};
