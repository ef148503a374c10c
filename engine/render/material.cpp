/*
 * Keeps named colours, numbers and textures per material and hands out shared materials by name or
 * by colour. A write goes into one of three maps and raises the material's version; a read of a
 * name not set falls back to a fixed default. The name table is built on first use with the stock
 * materials, while OfColor fills a cache of its own, so its materials cannot be found through
 * Materials::Get.
 */
#include "engine/render/material.h"

#include <cstdio>
#include <map>
#include <tuple>
#include <unordered_map>

#include "engine/core/log.h"

namespace eng {

Material::Material(std::string name, Shading s) : shading(s), name_(std::move(name)) {}

Color Material::GetColor(std::string_view p) const {
    // Looked up with find, since operator[] would add an entry on a mere read and HasProperty
    // would then report the name as present.
    auto it = colors_.find(std::string(p));
    return it == colors_.end() ? Color::white() : it->second;
}

void Material::SetColor(std::string_view p, Color c) {
    colors_[std::string(p)] = c;
    ++version_;
}

float Material::GetFloat(std::string_view p) const {
    auto it = floats_.find(std::string(p));
    return it == floats_.end() ? 0.0f : it->second;
}

void Material::SetFloat(std::string_view p, float v) {
    floats_[std::string(p)] = v;
    ++version_;
}

bool Material::HasProperty(std::string_view p) const {
    // Every material takes the main colour and texture, as the game's shaders all do.
    if (p == "_Color" || p == "_MainTex") return true;
    std::string k(p);
    // A texture slot counts even when only its offset or scale was set, so a name can be present
    // here while GetTexture returns null for it.
    return colors_.count(k) || floats_.count(k) || textures_.count(k);
}

TexturePtr Material::GetTexture(std::string_view p) const {
    auto it = textures_.find(std::string(p));
    return it == textures_.end() ? nullptr : it->second.texture;
}

void Material::SetTexture(std::string_view p, TexturePtr t) {
    // Only the texture in the slot is replaced; offset and scale set earlier stay. A new slot
    // starts at offset 0,0 and scale 1,1.
    textures_[std::string(p)].texture = std::move(t);
    ++version_;
}

Vector2 Material::GetTextureOffset(std::string_view p) const {
    auto it = textures_.find(std::string(p));
    return it == textures_.end() ? Vector2{0, 0} : it->second.offset;
}

Vector2 Material::GetTextureScale(std::string_view p) const {
    auto it = textures_.find(std::string(p));
    return it == textures_.end() ? Vector2{1, 1} : it->second.scale;
}

void Material::SetTextureOffset(std::string_view p, Vector2 o) {
    textures_[std::string(p)].offset = o;
    ++version_;
}

void Material::SetTextureScale(std::string_view p, Vector2 s) {
    textures_[std::string(p)].scale = s;
    ++version_;
}

// Copies every property, but textures are shared pointers, so both materials show the same texture
// objects. The version restarts at 1: it counts writes to one material, and equal versions on two
// materials say nothing about equal contents.
std::shared_ptr<Material> Material::Clone() const {
    auto m = std::make_shared<Material>(*this);
    m->name_ = name_ + " (Instance)";
    m->version_ = 1;
    return m;
}

namespace {
std::unordered_map<std::string, MaterialPtr>& materialTable() {
    static std::unordered_map<std::string, MaterialPtr> t = [] {
        std::unordered_map<std::string, MaterialPtr> m;
        m["Default"] = std::make_shared<Material>("Default", Shading::Lit);
        auto unlit = std::make_shared<Material>("Unlit", Shading::Unlit);
        m["Unlit"] = unlit;
        auto particle = std::make_shared<Material>("Particle", Shading::Unlit);
        particle->blend = BlendMode::Additive;
        // Above the default queue of 2000, so blended materials draw after the ones left at the
        // default.
        particle->renderQueue = 3000;
        particle->setMainTexture(Textures::Get("particle"));
        m["Particle"] = particle;
        auto line = std::make_shared<Material>("Line", Shading::Unlit);
        m["Line"] = line;
        auto sprite = std::make_shared<Material>("Sprite", Shading::Unlit);
        sprite->blend = BlendMode::Transparent;
        sprite->renderQueue = 3000;
        m["Sprite"] = sprite;
        // Texts draw from the font atlas whatever texture their material names.
        auto text = std::make_shared<Material>("Text", Shading::Unlit);
        text->blend = BlendMode::Transparent;
        text->renderQueue = 3000;
        m["Text"] = text;
        return m;
    }();
    return t;
}
}  // namespace

// Replaces an entry of the same name, stock ones included. Renderers already holding the old
// pointer keep the old material.
void Materials::Register(const std::string& name, MaterialPtr material) { materialTable()[name] = std::move(material); }

MaterialPtr Materials::Get(std::string_view name) {
    auto& t = materialTable();
    auto it = t.find(std::string(name));
    // The table's own object is returned, not a copy, so a write to it reaches all its users.
    if (it != t.end()) return it->second;
    Debug::LogWarning("Materials: no material named \"", name, "\"");
    return nullptr;
}

bool Materials::Exists(std::string_view name) { return materialTable().count(std::string(name)) != 0; }

MaterialPtr Materials::OfColor(Color c, Shading shading) {
    static std::map<std::tuple<int, int, int, int, int>, MaterialPtr> cache;
    // Rounds a channel to the nearest of 256 steps: 0.5 gives 127.5 + 0.5 = 128, written as 80 in
    // the name.
    auto q = [](float v) { return static_cast<int>(v * 255.0f + 0.5f); };
    auto key = std::make_tuple(q(c.r), q(c.g), q(c.b), q(c.a), static_cast<int>(shading));
    auto it = cache.find(key);
    // Colours that round to the same key share the material made for the first of them, which
    // holds that first colour unrounded.
    if (it != cache.end()) return it->second;
    char name[32];
    std::snprintf(name, sizeof name, "#%02X%02X%02X%02X%s", std::get<0>(key), std::get<1>(key), std::get<2>(key),
                  std::get<3>(key), shading == Shading::Unlit ? " unlit" : "");
    auto m = std::make_shared<Material>(name, shading);
    m->setColor(c);
    if (c.a < 1.0f) {
        m->blend = BlendMode::Transparent;
        m->renderQueue = 3000;
    }
    cache[key] = m;
    return m;
}

}  // namespace eng
