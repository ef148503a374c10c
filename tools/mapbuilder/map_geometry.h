// The geometry of a map, made from its description the same way every time: terrain heights
// with hills, carved rivers and flattened roads; road strips; buildings on district lots;
// water surfaces; jump ramps; the visible border. Meshes come merged per colour, so a map
// draws in a few calls. The validator asks the same object where ground, water and
// buildings are.
#pragma once

#include <string>
#include <vector>

#include "tools/mapbuilder/map_description.h"

namespace mapbuilder {

struct MeshChunk {
    std::string name;
    std::string tag = "Untagged";
    int layer = 0;
    Color color;
    bool glows = false;              // drawn unlit, at full colour whatever the light
    bool collider = true;            // solid: the nav mesh walks it; it collides through the shapes below
    std::vector<Vector3> vertices;   // three per triangle (flat shading)
};

// The simple collider shapes of the solid chunks, each to go under the chunk it belongs to.
struct SolidBox {
    std::string chunk;
    Vector3 center;
    eng::Quaternion rotation;
    Vector3 size;
};

struct SolidHull {
    std::string chunk;
    std::vector<Vector3> points;
};

// The terrain's height grid and the ground tag of each of its squares.
struct TerrainGrid {
    struct Region {
        int tag = 0;          // into tags
        int x0 = 0, z0 = 0;   // first square
        int x1 = 0, z1 = 0;   // one past the last square
    };
    int points = 0;                // per side
    float step = 0;                // metres between points
    std::vector<float> heights;    // points * points, row after row along +Z
    std::vector<std::string> tags;
    std::vector<int> squareTags;   // (points - 1)^2, into tags

    // Rectangles of one tag each, at most 16 squares a side, that cover the grid once, in a
    // stable order.
    std::vector<Region> regions() const;
};

inline constexpr float kRoadLift = 0.08f;  // roads lie this far above the terrain
inline constexpr float kBedHalf = 2.2f;   // half the width of a track's ballast bed
inline constexpr float kRailTop = 0.52f;  // rail heads over the formation
inline constexpr float kDeckBank = 6.0f;  // a bridge's deck runs this far past the water's edge

// A track as laid: a railway, or a siding of a freight yard.
struct Track {
    std::string name;
    std::vector<Vector2> points;
    bool loop = false;
};

// Where a road crosses a track on the level.
struct LevelCrossing {
    int track = 0;
    int road = 0;
    Vector2 at;
    float angle = 90;  // between the road and the track, 0 to 90 degrees
    float roadHeading = 0, trackHeading = 0;  // degrees, 0 along +Z
};

// A bridge's deck over water, from bank to bank along its road.
struct BridgeDeck {
    int road = 0;
    Vector3 from, to;  // the road's surface at the ends
};

struct Footprint {
    Vector2 min, max;
    float top = 0;
    float ground = 0;   // the lowest ground under it
    bool litWindows = false;   // its style lights windows of its own
    std::string style;         // the building style it was built in
};

class MapGeometry {
public:
    explicit MapGeometry(const MapDescription& map);

    const MapDescription& map() const { return map_; }
    // Terrain height at a point, with rivers carved and roads flattened.
    float height(Vector2 p) const;
    // Height of the solid ground at a point as it is drawn and collides: the terrain as its
    // grid's triangles lie, or the road on it.
    float groundHeight(Vector2 p) const;
    float waterLevel() const { return waterLevel_; }
    bool inWater(Vector2 p) const;
    bool inside(Vector2 p, float margin = 0) const;
    // A building footprint (grown by margin) covers the point.
    bool inBuilding(Vector2 p, float margin = 0) const;
    // Distance to the nearest road's centre line; the road's index in `road`.
    float distanceToRoad(Vector2 p, int* road = nullptr) const;
    // Road indices that touch each other (share a point within their widths).
    std::vector<std::vector<int>> roadLinks() const;
    // Inside a frozen lake's ice.
    bool onIce(Vector2 p) const;
    // Inside the arena's wall, with room to spare; true on a map without one.
    bool insideArena(Vector2 p, float margin = 0) const;
    // Railways, yards, dams and bridge decks (map_works.cpp).
    // Distance to the nearest track's centre line; the track's index in `track`.
    float distanceToTrack(Vector2 p, int* track = nullptr) const;
    // The formation under a track's ballast at the point of the track nearest p.
    float trackHeight(int track, Vector2 p) const;
    // Over the deck of a bridge, where the road does not rest on the ground.
    bool onDeck(Vector2 p) const;
    bool inYard(Vector2 p, float margin = 0) const;
    // Inside a river or an open lake, whatever is built over it.
    bool overWater(Vector2 p) const;
    const std::vector<Track>& tracks() const { return tracks_; }
    const std::vector<LevelCrossing>& crossings() const { return crossings_; }
    const std::vector<BridgeDeck>& decks() const { return decks_; }

    const std::vector<MeshChunk>& chunks() const { return chunks_; }
    const TerrainGrid& terrain() const { return terrain_; }
    const std::vector<SolidBox>& boxes() const { return boxes_; }
    const std::vector<SolidHull>& hulls() const { return hulls_; }
    const std::vector<Footprint>& buildings() const { return buildings_; }
    int triangleCount() const;

private:
    // A road's centre height at a distance along it, as graded.
    struct Profile {
        float step = 5;
        std::vector<float> heights;  // empty: the road follows the terrain
        std::vector<bool> deck;      // per height: on a bridge's deck
    };
    // A line's grade-limited profile; with deckAbove > 0 it rises over water to a deck
    // that far above the water line.
    Profile grade(const std::vector<Vector2>& line, bool loop, float limit, float deckAbove) const;
    // Height along a line's profile at the point of the line nearest p.
    float profileHeight(const Profile& profile, const std::vector<Vector2>& line, bool loop, Vector2 p) const;
    bool onDeck(int road, Vector2 p) const;
    // The surface a road's strip lies on: its deck on a bridge, the ground elsewhere.
    float roadTop(int road, Vector2 p) const;
    // Far enough from tracks, yards and dams for a building of this half size.
    bool clearOfWorks(Vector2 c, float half) const;
    void layTracks();
    void buildBridges();
    void buildRailways();
    void buildYards();
    void buildDams();
    float natural(Vector2 p) const;
    struct WaterEdge {
        float depth = 0;
        float half = 1;  // half the river's width, or the lake's radius
    };
    // Distance outside the nearest open water's edge (negative within it), and that water.
    float waterDistance(Vector2 p, WaterEdge* edge) const;
    float roadCentreHeight(int road, Vector2 p) const;
    void gradeRoads();
    void buildTerrain();
    void buildRoads();
    void buildBuildings();
    void buildWater();
    void buildArena();
    void buildJumps();
    void buildBorder();
    // The dressing that makes the map read at speed (map_dressing.cpp).
    void buildWindowsAndDoors();
    void buildRoadMarkings();
    // Kerbs along town streets and zebra crossings where they meet (map_streets.cpp).
    void buildKerbsAndCrossings();
    // -1, 0 or 1: the ground's gentle tone at a point, from a coarse noise of the map's seed.
    int groundTone(Vector2 p) const;
    MeshChunk& chunk(const std::string& name, const std::string& tag, int layer, Color color, bool collider);
    void buildingFront(const BuildingStyle& style, Vector2 mn, Vector2 mx, float base, float top);

    const MapDescription& map_;
    float waterLevel_ = 0;
    std::vector<MeshChunk> chunks_;
    std::vector<Footprint> buildings_;
    TerrainGrid terrain_;
    std::vector<SolidBox> boxes_;
    std::vector<SolidHull> hulls_;
    std::vector<Profile> profiles_;  // one per road
    std::vector<Track> tracks_;
    std::vector<Profile> trackProfiles_;  // one per track
    std::vector<LevelCrossing> crossings_;
    std::vector<BridgeDeck> decks_;
};

// A colour a tone lighter (1) or darker (-1).
Color ToneOf(Color c, int tone);

// Shortest distance from a point to a polyline; the closest point and how far along the
// line it lies.
float DistanceToPolyline(Vector2 p, const std::vector<Vector2>& line, bool loop, Vector2* closest = nullptr,
                         float* along = nullptr);

}  // namespace mapbuilder
