/*
 * Reads layer masks and materials out of scene JSON and writes a material back as its name. The
 * readers put their result in `out` and return true, or fill `err`, return false and leave `out`
 * as it was. An inline material is built to the side and reaches `out` and the registry after the
 * checks that can reject it, so a refused description registers nothing.
 */
#include "engine/render/codecs.h"

#include "engine/core/layers.h"

namespace eng::detail {

namespace {
bool readVec2(const json& j, Vector2& out) {
    if (!j.is_array() || j.size() != 2 || !j[0].is_number() || !j[1].is_number()) return false;
    out = {j[0].get<float>(), j[1].get<float>()};
    return true;
}
}  // namespace

bool readLayerBits(LayerBits& out, const json& j, std::string& err) {
    if (j.is_number_integer()) {
        // Going through a signed 64-bit number lets a negative mask in: -1 becomes 0xFFFFFFFF, all
        // 32 layers.
        out = static_cast<uint32_t>(j.get<int64_t>());
        return true;
    }
    // One name is wrapped into a list so that a single loop serves both forms. An empty list gives
    // the mask 0.
    json names = j.is_string() ? json::array({j}) : j;
    if (!names.is_array()) {
        err = "expected a layer mask number, a layer name or a list of layer names";
        return false;
    }
    uint32_t bits = 0;
    for (const json& n : names) {
        // An entry that is not a text gets -1 and so shares the error of an unknown name.
        int layer = n.is_string() ? LayerMask::NameToLayer(n.get<std::string>()) : -1;
        if (layer < 0) {
            err = str("no layer named ", n.dump());
            return false;
        }
        bits |= LayerMask::Bit(layer);
    }
    out = bits;
    return true;
}

bool readMaterial(MaterialPtr& out, const json& j, std::string& err) {
    if (j.is_null()) {
        out.reset();
        return true;
    }
    if (j.is_string()) {
        std::string name = j.get<std::string>();
        if (Materials::Exists(name)) {
            out = Materials::Get(name);
            return true;
        }
        // A bare colour is a lit material of that colour.
        Color c;
        // Tried after the registry, so a registered name that starts with '#' wins over the
        // colour.
        if (!name.empty() && name[0] == '#' && parseColor(j, c)) {
            out = Materials::OfColor(c);
            return true;
        }
        err = str("no material named \"", name, "\"");
        return false;
    }
    if (!j.is_object()) {
        err = "expected a material name or {\"color\", \"shader\", ...}";
        return false;
    }
    if (j.contains("name") && !j["name"].is_string()) {
        err = "material name: expected a text";
        return false;
    }
    std::string name = j.contains("name") ? j["name"].get<std::string>() : std::string("Material");
    // A lone name refers to an existing material; with any further key the object defines a new
    // one. The inner value is a text here, so this recurses once.
    if (j.size() == 1 && j.contains("name")) return readMaterial(out, j["name"], err);
    auto m = std::make_shared<Material>(name);
    if (j.contains("shader")) {
        std::string s = j["shader"].is_string() ? j["shader"].get<std::string>() : "";
        if (s == "lit") m->shading = Shading::Lit;
        else if (s == "unlit") m->shading = Shading::Unlit;
        else { err = "shader must be \"lit\" or \"unlit\""; return false; }
    }
    if (j.contains("blend")) {
        std::string b = j["blend"].is_string() ? j["blend"].get<std::string>() : "";
        if (b == "opaque") m->blend = BlendMode::Opaque;
        else if (b == "transparent") m->blend = BlendMode::Transparent;
        else if (b == "additive") m->blend = BlendMode::Additive;
        else { err = "blend must be \"opaque\", \"transparent\" or \"additive\""; return false; }
        // Set before "queue" is read, so an explicit queue replaces it.
        if (m->blend != BlendMode::Opaque) m->renderQueue = 3000;
    }
    if (j.contains("color")) {
        Color c;
        if (!parseColor(j["color"], c)) { err = "material color: expected a colour"; return false; }
        m->setColor(c);
    }
    if (j.contains("texture")) {
        if (!j["texture"].is_string() || !Textures::Exists(j["texture"].get<std::string>())) {
            err = str("material texture: no texture named ", j["texture"].dump());
            return false;
        }
        m->setMainTexture(Textures::Get(j["texture"].get<std::string>()));
    }
    Vector2 v;
    if (j.contains("offset")) {
        if (!readVec2(j["offset"], v)) { err = "material offset: expected [x, y]"; return false; }
        m->setMainTextureOffset(v);
    }
    if (j.contains("tiling")) {
        if (!readVec2(j["tiling"], v)) { err = "material tiling: expected [x, y]"; return false; }
        m->setMainTextureScale(v);
    }
    if (j.contains("queue") && j["queue"].is_number_integer()) m->renderQueue = j["queue"].get<int>();
    // Only a named material can be found by later fields; an unnamed one belongs to this field's
    // pointer.
    if (j.contains("name")) Materials::Register(name, m);
    out = m;
    return true;
}

// An empty pointer becomes JSON null, which readMaterial turns back into an empty pointer.
json writeMaterial(const MaterialPtr& m) { return m ? json(m->name()) : json(); }

}  // namespace eng::detail
