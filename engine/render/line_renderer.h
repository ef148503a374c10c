// Line renderers: a strip through a list of points, facing the camera, with a width that
// runs from startWidth to endWidth and a colour from startColor to endColor.
#pragma once

#include <vector>

#include "engine/render/renderer.h"

namespace eng {

class LineRenderer : public Renderer {
public:
    std::vector<Vector3> positions;   // world points, or local with useWorldSpace off
    float startWidth = 1.0f;
    float endWidth = 1.0f;
    float widthMultiplier = 1.0f;
    Color startColor{1, 1, 1, 1};
    Color endColor{1, 1, 1, 1};
    bool useWorldSpace = true;
    bool loop = false;

    int positionCount() const { return static_cast<int>(positions.size()); }
    void setPositionCount(int n);                // new points start at the origin
    void SetPosition(int index, Vector3 p);      // an index outside the list logs one line
    Vector3 GetPosition(int index) const;        // the origin outside the list
    void SetPositions(const std::vector<Vector3>& p) { positions = p; }
    void SetWidth(float start, float end) { startWidth = start; endWidth = end; }
    // A point in world space.
    Vector3 WorldPoint(int index) const;

    LineRenderer();
    Bounds bounds() const override;
};

}  // namespace eng
