/*
 * Builds street props from primitive shapes, with one builder function for each template name. The
 * initialiser of kRegistered hands the builders to Templates while the program starts up, so
 * nothing here calls them directly. A builder hangs shapes and nodes under the root it is given,
 * makes some parts solid and sets up animation components, which do the moving from then on.
 * Positions are relative to the root, whose y 0 is the ground or, for the ferry, the water line.
 */
#include "presentation/StreetDressing.h"

#include "engine/core/templates.h"
#include "engine/render/particle_system.h"
#include "engine/render/primitives.h"
#include "engine/render/text_mesh.h"
#include "engine/render/texture.h"
#include "presentation/ColourAnims.h"
#include "presentation/DecorParts.h"
#include "presentation/Faders.h"
#include "presentation/MovingProps.h"
#include "presentation/TweenAnims.h"

using namespace eng;

namespace decor {

namespace {

const Color kPost{0.16f, 0.15f, 0.18f}, kBoard{0.1f, 0.08f, 0.15f}, kNeonPink{1, 0.24f, 0.78f},
    kNeonCyan{0.24f, 0.94f, 1}, kNeonYellow{1, 0.88f, 0.3f}, kGalvanised{0.6f, 0.62f, 0.63f},
    kFlagOrange{1, 0.4f, 0}, kStone{0.7f, 0.68f, 0.64f}, kWater{0.3f, 0.6f, 0.85f}, kSpray{0.75f, 0.9f, 1},
    kHull{0.85f, 0.85f, 0.82f}, kHullStripe{0.2f, 0.35f, 0.6f}, kCabin{0.95f, 0.95f, 0.92f};

// The height is the top of the posts, not the clearance: the board is centred at 6.6 and 2.4 high,
// so its lower edge is at 5.4. The other parts of the sign are placed from these two values.
constexpr float kSignHeight = 6, kSignWidth = 7;

void NeonSign(GameObject* root) {
    // Only the posts are solid: a car fits between them, under the board.
    for (float sx : {-1.0f, 1.0f})
        solid(shape(root, primitives::Cylinder(0.18f, kSignHeight, 8), kPost, {sx * (kSignWidth * 0.5f - 0.6f), kSignHeight * 0.5f, 0}),
              {0.36f, kSignHeight, 0.36f}, {});
    shape(root, primitives::BevelledBox({kSignWidth, 2.4f, 0.3f}, 0.1f), kBoard, {0, kSignHeight + 0.6f, 0});
    // The tube round the board: fades pink to cyan and back.
    GameObject* tube =
        shape(root, primitives::BevelledBox({kSignWidth + 0.5f, 2.9f, 0.12f}, 0.05f), kNeonPink, {0, kSignHeight + 0.6f, 0.16f},
              {}, Shading::Unlit);
    tube->setName("Tube");
    auto* glow = tube->AddComponent<AnimColor>();
    glow->startColor = kNeonPink;
    glow->toColor = kNeonCyan;
    glow->duration = 0.9f;
    glow->myEase = Ease::InOutSine;
    glow->myLoop = LoopType::Yoyo;
    // The words come on letter by letter as the level starts.
    GameObject* words = node(root, "Letters", {0, kSignHeight + 0.6f, -0.2f});
    // Only the look is set here; the words come through Typing, which gets a handle to this mesh
    // below. At z -0.2 the text stands 0.05 in front of the board's face.
    auto* text = words->AddComponent<TextMesh>();
    text->color = kNeonYellow;
    text->characterSize = 0.3f;
    text->fontSize = 48;
    text->anchor = TextAnchor::MiddleCenter;
    text->alignment = TextAlignment::Center;
    auto* typing = root->AddComponent<Typing>();
    typing->speed = 6;
    typing->tm1 = Handle<TextMesh>(text);
    // A light that runs along the sign's foot, and a star on top that pulses, in the pause too.
    GameObject* runner = shape(root, primitives::Box({0.5f, 0.2f, 0.2f}), kNeonYellow, {-kSignWidth * 0.5f, kSignHeight - 0.75f, -0.2f},
                               {}, Shading::Unlit);
    runner->setName("Runner");
    auto* run = runner->AddComponent<AnimMover>();
    run->chosenAxis = AnimMover::MovementAxis::X;
    // The light starts at -3.5 and heads for 3.5, the full width of the sign.
    run->targetCoordinate = kSignWidth * 0.5f;
    run->duration = 1.2f;
    GameObject* star =
        shape(root, primitives::Sphere(0.45f, 8, 5), kNeonYellow, {0, kSignHeight + 2.4f, 0}, {}, Shading::Unlit);
    star->setName("Star");
    auto* pulse = star->AddComponent<AnimScale>();
    pulse->skaalaus = 1.4f;
    pulse->duration = 0.5f;
    pulse->myLoop = LoopType::Yoyo;
    // The colour has a shorter duration than the scale, 0.35 against 0.5, so the two effects do
    // not keep step.
    auto* twinkle = star->AddComponent<MaterialColorChange>();
    twinkle->colorStart = kNeonYellow;
    twinkle->colorEnd = Color{1, 1, 1, 1};
    twinkle->duration = 0.35f;
}

// A big screen between adverts: tape noise that jumps about every third frame.
void VideoBoard(GameObject* root) {
    constexpr float kHeight = 7, kWidth = 8;
    for (float sx : {-1.0f, 1.0f})
        solid(shape(root, primitives::Box({0.3f, kHeight, 0.3f}), kPost, {sx * kWidth * 0.35f, kHeight * 0.5f, 0.3f}),
              {0.3f, kHeight, 0.3f}, {});
    // The lower edge is at 9.2 - 2.45 = 6.75 and the posts end at 7, so they overlap and no gap
    // shows.
    shape(root, primitives::BevelledBox({kWidth + 0.4f, 4.9f, 0.3f}, 0.1f), kBoard, {0, kHeight + 2.2f, 0.1f});
    // The screen's face comes to z -0.085, ahead of the board's at -0.05; further back the board
    // would hide it.
    GameObject* screen = node(root, "Screen", {0, kHeight + 2.2f, -0.06f});
    screen->AddComponent<MeshFilter>()->setMesh(primitives::Box({kWidth, 4.5f, 0.05f}));
    // Each board makes its own material, so a change to this one's texture does not show on other
    // boards.
    auto look = std::make_shared<Material>("video board");
    look->shading = Shading::Unlit;
    look->setColor(kNeonCyan);
    look->setMainTexture(Textures::Get("vhsNoise0"));
    screen->AddComponent<MeshRenderer>()->setSharedMaterial(look);
    screen->AddComponent<Kohina>()->slowness = 3;
}

void Flag(GameObject* root) {
    constexpr float kPole = 8;
    shape(root, primitives::Cylinder(0.08f, kPole, 8), kGalvanised, {0, kPole * 0.5f, 0});
    shape(root, primitives::Sphere(0.14f, 8, 5), kGalvanised, {0, kPole, 0});
    // Only the pole is solid; the cloth swings without a collider.
    solid(root, {0.2f, kPole, 0.2f}, {0, kPole * 0.5f, 0});
    // The cloth hangs from the pole and swings about it; the randomiser puts each flag's
    // swing out of step with its neighbours'.
    GameObject* cloth = node(root, "Cloth", {0, kPole - 0.8f, 0}, {0, -20, 0});
    // The cloth is 2.2 long and centred 1.15 out, so its near edge is 0.05 from the pivot at the
    // pole. Centred on 0 it would turn about its own middle.
    shape(cloth, primitives::Box({0.04f, 1.3f, 2.2f}), kFlagOrange, {0, 0, 1.15f});
    auto* swing = cloth->AddComponent<AnimRotator>();
    swing->y = 20;
    swing->duration = 1.4f;
    swing->myEase = Ease::InOutSine;
    swing->myLoop = LoopType::Yoyo;
    root->AddComponent<AnimRandomizer>()->rotators.emplace_back(swing);
}

void Fountain(GameObject* root) {
    constexpr float kBasin = 3.2f;
    shape(root, primitives::Cylinder(kBasin, 0.8f, 16), kStone, {0, 0.4f, 0});
    // A box stands in for the round basin: with a side of 5.12 its faces lie 0.64 inside the rim,
    // and its corners reach about 0.42 beyond it.
    solid(root, {kBasin * 1.6f, 0.8f, kBasin * 1.6f}, {0, 0.4f, 0});
    shape(root, primitives::Cylinder(0.5f, 1.6f, 10), kStone, {0, 0.8f, 0});
    // The water is a square 4.48 wide, so its corners are about 3.17 from the centre and just stay
    // inside the rim at 3.2.
    GameObject* water = node(root, "Water", {-kBasin * 0.7f, 0.82f, -kBasin * 0.7f});
    water->AddComponent<MeshFilter>()->setMesh(waterGrid("fountain_water", kBasin * 1.4f, kBasin * 1.4f));
    water->AddComponent<MeshRenderer>()->setSharedMaterial(Materials::OfColor(kWater));
    auto* ripple = water->AddComponent<waves>();
    ripple->amp1 = 0.04f;
    ripple->waveLength1 = 0.8f;
    ripple->freq1 = 1.2f;
    // Counted from the water node, which stands at a corner of the square, this point is the
    // middle of the fountain, so the ripples start at the column.
    ripple->waveSource1 = {kBasin * 0.7f, 0, kBasin * 0.7f};
    // The jet spans 1.4 to 3.6 at its built size: its foot is hidden in the column, which ends at
    // 1.6, and its tip meets the spray node.
    GameObject* jet = shape(root, primitives::Cylinder(0.16f, 2.2f, 8), kSpray, {0, 2.5f, 0}, {}, Shading::Unlit);
    jet->setName("Jet");
    auto* rise = jet->AddComponent<ScalePingPong>();
    rise->kasvu = 0.3f;
    rise->nopeus = 0.7f;
    GameObject* spray = node(root, "Spray", {0, 3.6f, 0}, {-90, 0, 0});
    auto* p = spray->AddComponent<ParticleSystem>();
    p->rateOverTime = 40;
    p->startColor = p->endColor = kSpray;
    p->startSize = 0.15f;
    p->startLifetime = 1.1f;
    p->startSpeed = 3.5f;
    p->gravityModifier = 0.6f;
    p->shape = ParticleShape::Cone;
    p->shapeRadius = 0.1f;
    p->shapeAngle = 20;
    p->setSharedMaterial(Materials::OfColor(kSpray, Shading::Unlit));
}

void Ferry(GameObject* root) {
    // The hull spans -1.0 to 0.4 about the water line. Its top has to stay equal to kFerryDeck, so
    // change both together.
    shape(root, primitives::BevelledBox({8, 1.4f, 16}, 0.3f), kHull, {0, -0.3f, 0});
    // Being 0.05 larger than the hull, the stripe stands clear of its sides and does not share
    // their surfaces.
    shape(root, primitives::Box({8.05f, 0.3f, 16.05f}), kHullStripe, {0, -0.2f, 0});
    solid(root, {8, 1.4f, 16}, {0, -0.3f, 0});
    // The cabin's underside is at 0.4, on the deck, and the funnel starts on its roof at 2.8;
    // moving the deck means moving both.
    shape(root, primitives::BevelledBox({4, 2.4f, 4}, 0.2f), kCabin, {0, 1.6f, -4});
    shape(root, primitives::Cylinder(0.4f, 1.6f, 8), kHullStripe, {0, 3.6f, -4});
    root->AddComponent<PlatformMover>();
}

// The value itself does not matter; the initialiser runs for its calls. A new builder needs a line
// here to be found by its name.
const bool kRegistered = [] {
    Templates::Register(kNeonSign, NeonSign);
    Templates::Register(kVideoBoard, VideoBoard);
    Templates::Register(kFlag, Flag);
    Templates::Register(kFountain, Fountain);
    Templates::Register(kFerry, Ferry);
    return true;
}();

}  // namespace

}  // namespace decor
