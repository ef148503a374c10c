// Materials: a shading mode and named colour, texture and number properties ("_Color",
// "_MainTex" with its offset and tiling). Renderers share a material by default; asking a
// renderer for material() gives it its own copy first, as the game expects.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/core/math.h"
#include "engine/render/texture.h"

namespace eng {

enum class Shading { Unlit = 0, Lit = 1 };
enum class BlendMode { Opaque = 0, Transparent = 1, Additive = 2 };

class Material {
public:
    explicit Material(std::string name = "Material", Shading shading = Shading::Lit);
    const std::string& name() const { return name_; }
    void setName(std::string_view n) { name_ = n; }

    Shading shading = Shading::Lit;
    BlendMode blend = BlendMode::Opaque;
    // Drawn in this order within a camera (opaque first); ties keep material order.
    int renderQueue = 2000;
    bool doubleSided = false;

    // "_Color" is the main colour; an unknown name reads as white.
    Color GetColor(std::string_view property) const;
    void SetColor(std::string_view property, Color c);
    float GetFloat(std::string_view property) const;
    void SetFloat(std::string_view property, float v);
    bool HasProperty(std::string_view property) const;
    Color color() const { return GetColor("_Color"); }
    void setColor(Color c) { SetColor("_Color", c); }

    // "_MainTex" is the main texture; null draws as white.
    TexturePtr GetTexture(std::string_view property) const;
    void SetTexture(std::string_view property, TexturePtr t);
    TexturePtr mainTexture() const { return GetTexture("_MainTex"); }
    void setMainTexture(TexturePtr t) { SetTexture("_MainTex", std::move(t)); }
    Vector2 GetTextureOffset(std::string_view property) const;
    Vector2 GetTextureScale(std::string_view property) const;
    void SetTextureOffset(std::string_view property, Vector2 o);
    void SetTextureScale(std::string_view property, Vector2 s);
    Vector2 mainTextureOffset() const { return GetTextureOffset("_MainTex"); }
    Vector2 mainTextureScale() const { return GetTextureScale("_MainTex"); }
    void setMainTextureOffset(Vector2 o) { SetTextureOffset("_MainTex", o); }
    void setMainTextureScale(Vector2 s) { SetTextureScale("_MainTex", s); }

    bool transparent() const { return blend != BlendMode::Opaque; }
    std::shared_ptr<Material> Clone() const;
    // Changes on every property write; the batcher uses it to keep batches honest.
    uint32_t version() const { return version_; }

private:
    struct TexSlot {
        TexturePtr texture;
        Vector2 offset{0, 0};
        Vector2 scale{1, 1};
    };
    std::string name_;
    std::unordered_map<std::string, Color> colors_;
    std::unordered_map<std::string, float> floats_;
    std::unordered_map<std::string, TexSlot> textures_;
    uint32_t version_ = 1;
};

using MaterialPtr = std::shared_ptr<Material>;

// Shared materials by name. Scene data names a material ("red" style names registered in
// code or data), or describes one inline: {"name", "color", "shader": "lit"|"unlit",
// "blend": "opaque"|"transparent"|"additive", "texture", "offset", "tiling"}.
class Materials {
public:
    static void Register(const std::string& name, MaterialPtr material);
    // Null with one log line for an unknown name. "Default" (lit white) always exists.
    static MaterialPtr Get(std::string_view name);
    static bool Exists(std::string_view name);
    // A lit or unlit material of one colour, shared by colour and mode, for code-built models.
    static MaterialPtr OfColor(Color c, Shading shading = Shading::Lit);
};

}  // namespace eng
