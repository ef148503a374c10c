/*
 * Builds the paint textures in code and hands them out as tables or shared materials. A table is
 * made, and its textures registered by name, on the first call of its function; later calls return
 * the same table. PaintMaterial takes a texture from ForIndex and keeps one material for each
 * texture, so cars with the same paint share it.
 */
#include "vehicles/CarPaints.h"

#include <map>
#include <string>

namespace CarPaints {
namespace {

// A paint: a base colour with a faint lighter band at the top, so that flat faces still
// catch a little sheen.
eng::TexturePtr MakePaint(const std::string& name, eng::Color base, eng::Color second) {
    auto t = std::make_shared<eng::Texture2D>(8, 8, name);
    // Rows 6 and 7 of the 8 get the band, 35 percent of the way to the second colour: a channel of
    // 0.1 against white becomes 0.1 + 0.9 * 0.35 = 0.415.
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) t->SetPixel(x, y, y >= 6 ? eng::Color::Lerp(base, second, 0.35f) : base);
    t->Apply();
    eng::Textures::Register(name, t);
    return t;
}

std::vector<eng::TexturePtr> MakeTable(const char* prefix, std::initializer_list<eng::Color> colours) {
    std::vector<eng::TexturePtr> out;
    // The size before the push is the new paint's index, so the third colour is named prefix + "2"
    // and sits at out[2].
    for (eng::Color c : colours)
        out.push_back(MakePaint(prefix + std::to_string(out.size()), c, eng::Color::white()));
    return out;
}

}  // namespace

const std::vector<eng::TexturePtr>& vehiclePaints() {
    static const std::vector<eng::TexturePtr> table = MakeTable(
        "vehiclePaint", {{0.93f, 0.93f, 0.9f},   {0.82f, 0.08f, 0.1f},  {0.12f, 0.3f, 0.8f},   {0.98f, 0.8f, 0.1f},
                         {0.1f, 0.1f, 0.12f},    {0.68f, 0.7f, 0.74f},  {0.1f, 0.5f, 0.22f},   {0.98f, 0.45f, 0.05f},
                         {0.45f, 0.15f, 0.6f},   {0.05f, 0.6f, 0.62f},  {0.98f, 0.45f, 0.7f},  {0.8f, 0.65f, 0.2f}});
    return table;
}

const std::vector<eng::TexturePtr>& copPaints() {
    // Police: white with a dark blue lower band, readable at a distance.
    static const std::vector<eng::TexturePtr> table = [] {
        auto t = std::make_shared<eng::Texture2D>(8, 8, "copPaint0");
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x)
                t->SetPixel(x, y, y < 3 ? eng::Color{0.07f, 0.1f, 0.32f} : eng::Color{0.95f, 0.95f, 0.95f});
        t->Apply();
        eng::Textures::Register("copPaint0", t);
        return std::vector<eng::TexturePtr>{t};
    }();
    return table;
}

const std::vector<eng::TexturePtr>& humanPaints() {
    static const std::vector<eng::TexturePtr> table =
        MakeTable("humanPaint", {{0.2f, 0.45f, 0.8f}, {0.8f, 0.3f, 0.25f}, {0.3f, 0.6f, 0.3f}, {0.85f, 0.75f, 0.3f},
                                 {0.55f, 0.35f, 0.6f}, {0.9f, 0.9f, 0.85f}});
    return table;
}

const std::vector<eng::TexturePtr>& humanRobberPaints() {
    static const std::vector<eng::TexturePtr> table =
        MakeTable("humanRobberPaint", {{0.12f, 0.12f, 0.14f}, {0.2f, 0.18f, 0.15f}, {0.15f, 0.17f, 0.25f}});
    return table;
}

// With 12 car paints, 11 gives the last one, while -1, 12 and 99 fall back to paint 0.
eng::TexturePtr ForIndex(int paint) {
    if (paint >= kPolicePaint) return copPaints()[0];
    const auto& table = vehiclePaints();
    return paint >= 0 && paint < static_cast<int>(table.size()) ? table[paint] : table[0];
}

eng::MaterialPtr PaintMaterial(int paint) {
    static std::map<const eng::Texture2D*, eng::MaterialPtr> cache;
    eng::TexturePtr texture = ForIndex(paint);
    // The raw pointer is a sound key because the static tables keep their textures alive. A new
    // key starts with a null material, filled in below through the reference.
    auto& m = cache[texture.get()];
    if (!m) {
        m = std::make_shared<eng::Material>("paint " + texture->name());
        m->setMainTexture(texture);
    }
    return m;
}

}  // namespace CarPaints
