// How scene data names the renderer's assets in component fields: materials, meshes and
// textures by name (see Materials, Meshes, Textures), or a material described inline.
// Copies of an object share the same asset, as shared materials and meshes are shared.
#pragma once

#include "engine/core/register.h"
#include "engine/render/geometry.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/texture.h"

namespace eng {

namespace detail {
bool readLayerBits(LayerBits& out, const json& j, std::string& err);
// Accepts null, a registered name, a "#" colour or an inline object; `out` changes only on
// success.
bool readMaterial(MaterialPtr& out, const json& j, std::string& err);
json writeMaterial(const MaterialPtr& m);
}  // namespace detail

template <>
struct FieldCodec<MaterialPtr> {
    static constexpr const char* name = "material";
    static bool read(MaterialPtr& out, const json& j, LoadContext&, std::string& err) {
        return detail::readMaterial(out, j, err);
    }
    static json write(const MaterialPtr& v) { return detail::writeMaterial(v); }
    // Copies the pointer, not the material, so a change to the material shows on both objects. The
    // CloneMap is not consulted.
    static void copy(MaterialPtr& d, const MaterialPtr& s, const CloneMap&) { d = s; }
};

template <>
struct FieldCodec<MeshPtr> {
    static constexpr const char* name = "mesh";
    static bool read(MeshPtr& out, const json& j, LoadContext&, std::string& err) {
        // Null is a valid value that clears the field, and write gives null for an empty pointer,
        // so the two agree.
        if (j.is_null()) { out.reset(); return true; }
        if (j.is_string()) {
            // Asking Exists first turns an unknown name into a load error and leaves the field's
            // old mesh in place.
            if (Meshes::Exists(j.get<std::string>())) { out = Meshes::Get(j.get<std::string>()); return true; }
            err = str("no mesh named \"", j.get<std::string>(), "\"");
            return false;
        }
        err = "expected a mesh name";
        return false;
    }
    static json write(const MeshPtr& v) { return v ? json(v->name()) : json(); }
    static void copy(MeshPtr& d, const MeshPtr& s, const CloneMap&) { d = s; }
};

// Textures go by name alone: unlike materials, they have no inline form here.
template <>
struct FieldCodec<TexturePtr> {
    static constexpr const char* name = "texture";
    static bool read(TexturePtr& out, const json& j, LoadContext&, std::string& err) {
        if (j.is_null()) { out.reset(); return true; }
        if (j.is_string()) {
            if (Textures::Exists(j.get<std::string>())) { out = Textures::Get(j.get<std::string>()); return true; }
            err = str("no texture named \"", j.get<std::string>(), "\"");
            return false;
        }
        err = "expected a texture name";
        return false;
    }
    static json write(const TexturePtr& v) { return v ? json(v->name()) : json(); }
    static void copy(TexturePtr& d, const TexturePtr& s, const CloneMap&) { d = s; }
};

template <>
struct FieldCodec<LayerBits> {
    static constexpr const char* name = "layers";
    static bool read(LayerBits& out, const json& j, LoadContext&, std::string& err) {
        return detail::readLayerBits(out, j, err);
    }
    // The mask is written as a signed 32-bit value: 0xFFFFFFFF goes out as -1 and 0x80000000 as
    // -2147483648. readLayerBits casts back to 32 unsigned bits and recovers the same mask.
    static json write(const LayerBits& v) { return static_cast<int64_t>(static_cast<int32_t>(v.bits)); }
    static void copy(LayerBits& d, const LayerBits& s, const CloneMap&) { d = s; }
};

template <>
struct FieldCodec<Rect> {
    static constexpr const char* name = "rect";
    static bool read(Rect& out, const json& j, LoadContext&, std::string& err) {
        // The size is tested before the elements are indexed, so a shorter list fails with the
        // message below. Integers pass as well as fractions.
        if (j.is_array() && j.size() == 4 && j[0].is_number() && j[1].is_number() && j[2].is_number() &&
            j[3].is_number()) {
            out = {j[0].get<float>(), j[1].get<float>(), j[2].get<float>(), j[3].get<float>()};
            return true;
        }
        err = "expected [x, y, width, height]";
        return false;
    }
    // Same order as read expects: Rect(10, 20, 300, 40) becomes [10, 20, 300, 40].
    static json write(const Rect& r) { return json::array({r.x, r.y, r.width, r.height}); }
    static void copy(Rect& d, const Rect& s, const CloneMap&) { d = s; }
};

}  // namespace eng
