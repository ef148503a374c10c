// A marker chain of road traffic: at level start it lays a marker every `segmentLength`
// metres along its path, links each to the next (the last back to the first) and puts a
// civilian AI car at every `everyNth` marker. The cars drive from marker to marker with
// their own driver; the markers hand them on.
#pragma once

#include <vector>

#include "engine/core/gameobject.h"
#include "engine/core/templates.h"

class CivilianPathCreator : public eng::Component {
public:
    int ID = 0;
    std::vector<eng::Handle<eng::Transform>> controlPath;
    float segmentLength = 10;
    eng::TemplateRef markeri;
    int everyNth = 7;
    std::vector<eng::TemplateRef> vehicles;
    std::vector<eng::TemplateRef> rareVehicles;
    bool blindAgents = false;
    bool avoidingAgents = false;
    bool teleportAfterLast = true;
    float heightOffset = 2;
    uint32_t groundLayer = 0;
    std::vector<eng::Handle<eng::GameObject>> waypointList;
    eng::Color gizmoColor{1, 0.92f, 0.016f, 1};
    float rayLength = 1200;
    float lookAheadAmount = 0.002f;
    int markerCount = 20;
    int vehicleCount = 5;
    float fullPathLength = 1;

    // One car at the first marker; nothing in the game calls it.
    void OneByOneSpawn();

    void Start() override;

private:
    void LayMarkers();
    void LinkMarkers();
    void MakeCars();
    eng::GameObject* MakeCar(const eng::GameObject* original, const eng::GameObject* marker, const char* name);
    int made_ = 0;
};
