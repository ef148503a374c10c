// The title's backdrop camera: it cuts between viewpoints placed round the title's little
// town, a random one at once and then every 20 s.
#pragma once

#include <vector>

#include "engine/core/gameobject.h"
#include "engine/render/camera.h"

class TitleCameras : public eng::Component {
public:
    eng::Handle<eng::Camera> myCam;
    std::vector<eng::Handle<eng::GameObject>> kuvakulmat;   // the viewpoints
    int kamera = 0;

    static constexpr float kCutSeconds = 20;

    void Start() override;
    void RandomKamera();
    void SeuraavaKamera();

private:
    void show(int index);
};
