// The news ticker on the HUD: once the police are out it steps through its headlines every
// few seconds, blanking the line for a moment between two of them.
#pragma once

#include <string>
#include <vector>

#include "engine/core/gameobject.h"
#include "engine/render/text_mesh.h"

class NewsText : public eng::Component {
public:
    eng::Handle<eng::TextMesh> myText;
    std::vector<std::string> news = {
        "SHOTGUN BLAST FIRED AT HONEST HANK'S STORE",      "UNIDENTIFIED VEHICLE CAUSES HAVOC AT NEARBY MALL",
        "DRIVER FLEES POLICE AT SUBURBAN NEIGHBORHOOD",    "WEATHER TODAY IS SUNNY AND PARTLY CLOUDY",
        "ARMED ROBBERIES REPORTED IN HAVEN HILLS",         "APPREHENSION OF SUSPECTS ONGOING",
    };
    int i = 0;
    float delay = 8;

    void WriteNews();

    void Start() override;
    void OnEnable() override;

private:
    bool started_ = false;
    eng::Routine Prompter();
};
