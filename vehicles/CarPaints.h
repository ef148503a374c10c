// The paint tables: car paints by paint index, the police paint, and the skins of people on
// foot and of robbers. Each paint is a small texture registered by name ("vehiclePaint3",
// "copPaint0", "humanPaint1", "humanRobberPaint0"), so a repaint swaps the main texture of a
// paint material. Car bodies wear PaintMaterial(paint).
#pragma once

#include <vector>

#include "engine/render/material.h"
#include "engine/render/texture.h"

namespace CarPaints {

// Paint indices at or above this wear the police paint.
constexpr int kPolicePaint = 100;

const std::vector<eng::TexturePtr>& vehiclePaints();
const std::vector<eng::TexturePtr>& copPaints();
const std::vector<eng::TexturePtr>& humanPaints();
const std::vector<eng::TexturePtr>& humanRobberPaints();

// The car paint for an index: the police paint at 100 and above, paint 0 for any other
// index outside the table.
eng::TexturePtr ForIndex(int paint);
// A shared lit material wearing that paint.
eng::MaterialPtr PaintMaterial(int paint);

}  // namespace CarPaints
