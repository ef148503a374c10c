// An older press-to-load screen: Space or the pad's first action or menu button loads its
// scene in the background while the text pulses.
#pragma once

#include <memory>
#include <string>

#include "engine/core/gameobject.h"
#include "engine/core/scene.h"
#include "engine/render/text_mesh.h"

class SceneLoader : public eng::Component {
public:
    std::string scene = "desert";
    eng::Handle<eng::TextMesh> loadingText;
    bool loadScene = false;

    void Start() override;
    void Update() override;

private:
    eng::Routine LoadNewScene();
};
