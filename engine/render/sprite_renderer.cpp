/*
 * Derives a sprite's quad size from its picture and turns that flat quad into world bounds.
 */
#include "engine/render/sprite_renderer.h"

#include "engine/render/codecs.h"

namespace eng {

SpriteRenderer::SpriteRenderer() {
    kind_ = RendererKind::Sprite;
    setSharedMaterial(Materials::Get("Sprite"));
}

Vector2 SpriteRenderer::size() const {
    // Also guards the division below against a zero or negative scale. A picture 256 pixels wide
    // at 100 pixels per unit is 2.56 units wide.
    if (!sprite || pixelsPerUnit <= 0) return {1, 1};
    return {sprite->width() / pixelsPerUnit, sprite->height() / pixelsPerUnit};
}

Bounds SpriteRenderer::bounds() const {
    Vector2 s = size();
    return TransformBounds(BoundsOf({}, {s.x, s.y, 0}), transform()->localToWorldMatrix());
}

REGISTER_COMPONENT(SpriteRenderer) {
    t.base<Renderer>();
    t.field("sprite", &SpriteRenderer::sprite);
    t.field("color", &SpriteRenderer::color);
    t.field("flipX", &SpriteRenderer::flipX);
    t.field("flipY", &SpriteRenderer::flipY);
    t.field("pixelsPerUnit", &SpriteRenderer::pixelsPerUnit);
}

}  // namespace eng
