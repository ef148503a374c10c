// Until the menus are in, the title screen starts a round straight away: "Submit" (Enter,
// Space or a pad's first button) sends the player through the loading screen into `level`.
#pragma once

#include <string>

#include "engine/core/gameobject.h"

class TitleQuickStart : public eng::Component {
public:
    std::string level = "desert";
    void Update() override;

private:
    bool started_ = false;
};
