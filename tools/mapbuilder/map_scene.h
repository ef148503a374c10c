// Writes the scene data of a level from its description: the level geometry object (its
// meshes are made at load from the same description), the look, the gameplay objects with
// their tags and fields, traffic paths, water volumes, borders and kill planes. Components
// that the game does not (yet) declare are left out, so the scene always loads cleanly.
#pragma once

#include <nlohmann/json.hpp>

#include "tools/mapbuilder/map_geometry.h"

namespace mapbuilder {

nlohmann::json WriteScene(const MapGeometry& geometry);

// The "Railways" object: per track its nodes and level crossings (map_scene_works.cpp); null
// on a map without tracks.
nlohmann::json RailwayObjects(const MapGeometry& geometry);
// The "BridgeDecks" object: the middle of each deck, tagged "BridgeDeck"; null without bridges.
nlohmann::json DeckObjects(const MapGeometry& geometry);

// The template a map prop of this kind is made from ("Prop_crate" for "crate"), or empty
// for a kind the game has no model of. A "turret" is a gun tower with its generator.
std::string PropTemplate(const std::string& kind);

}  // namespace mapbuilder
