// Sprites: a textured quad in the object's X-Y plane, sized by the picture and its pixels
// per unit, tinted by a colour.
#pragma once

#include "engine/render/renderer.h"

namespace eng {

class SpriteRenderer : public Renderer {
public:
    TexturePtr sprite;
    Color color{1, 1, 1, 1};
    bool flipX = false;
    bool flipY = false;
    float pixelsPerUnit = 100.0f;

    SpriteRenderer();
    // Local size of the quad (1 x 1 without a sprite).
    Vector2 size() const;
    Bounds bounds() const override;
};

}  // namespace eng
