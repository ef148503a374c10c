// The hand-written description of a map (data/maps/NAME.json): terrain, roads, districts,
// water and the placed gameplay objects. Positions are [x, z] in metres on the ground plane;
// heights follow the terrain unless given.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace mapbuilder {

using eng::Color;
using eng::Vector2;
using eng::Vector3;

struct Hill {
    Vector2 at;
    float radius = 100;
    float height = 10;
};

struct GroundPatch {
    std::string tag;  // "Ground", "Slippery", "Gravel", "Snow", "Sand"
    Vector2 min, max;
};

struct Road {
    std::string name;
    float width = 12;
    std::vector<Vector2> points;
    bool loop = false;
    bool graded = false;  // cut and filled along its length to the map's grade limit
    // Crosses water on a deck this far above the water line instead of an embankment (the
    // road is graded up to it and down again).
    bool bridge = false;
    float deck = 5;
};

// A railway: a track of two rails on sleepers and a ballast bed, graded gently, with a
// level crossing wherever a road crosses it. The trains that run on it are scene data of
// their own.
struct Railway {
    std::string name;
    std::vector<Vector2> points;
    bool loop = false;
};

// A freight yard: parallel sidings along x at its near (low z) side and stacks of shipping
// containers on the rest of its ground.
struct FreightYard {
    std::string name;
    Vector2 min, max;
    int tracks = 4;
    int seed = 1;
};

// A concrete wall across water from bank to bank, its crest this far above the water line.
struct Dam {
    std::string name;
    Vector2 from, to;
    float top = 6;
    float thickness = 8;
};

// A road path that traffic drives along, in driving order. Kinds: "path" (path cars the
// path controller re-places round the player), "chain" (AI cars on a marker chain) and
// "pooled" (a pool of AI cars put on unseen markers near the player). The car lists name
// templates; empty lists take the builder's civilian cars of that rarity.
struct TrafficPath : Road {
    std::string kind = "path";
    std::vector<std::string> common, uncommon, rare;
    float speed = 10;   // path cars: metres of path a second
    int count = 12;     // path cars: slots along the path; pooled: the pool
    int every = 7;      // chain: a car at every so many markers
};

struct District {
    std::string name;
    Vector2 min, max;
    std::string style;  // a building style of the map's look
    float lotSize = 24;
    float fill = 0.7f;   // share of free lots that get a building
    int seed = 1;
};

struct River {
    std::string name;
    float width = 30;
    float depth = 4;
    std::vector<Vector2> points;
};

// A round lake or, with its centre near the edge, a stretch of coast. A frozen one is a
// sheet of ice at the water line instead of water.
struct Lake {
    std::string name;
    Vector2 at;
    float radius = 100;
    float depth = 4;
    bool frozen = false;
};

// A closed round wall that keeps a challenge inside.
struct ArenaWall {
    Vector2 at;
    float radius = 0;  // 0: no wall
    float height = 6;
};

struct Jump {
    Vector2 at;
    float heading = 0;  // degrees, 0 faces +Z
    float width = 8, length = 14, height = 3;
};

// A wooden bridge across water, bank to bank: it joins the roads that end at its two ends
// and gives way under a car that stays on it.
struct WoodenBridge {
    std::string name;
    Vector2 at;          // the middle of its span
    float heading = 0;   // degrees along the span, 0 faces +Z
    float length = 40, width = 7;
};

struct Place {
    std::string name;
    Vector2 at;
    float heading = 0;
    float radius = 0;
    float height = 0;     // above the terrain
    std::string kind;     // props: the template or primitive kind
};

// A raiders' camp: a trigger that wakes its raider cars when the player drives in, the cars
// asleep in it (kind: "Raider_Buggy" or "Raider_Pickup") and the gunmen guarding it.
struct RaiderCamp {
    std::string name;
    Vector2 at;
    float radius = 15;
    int value = 300;           // paid to the player who drives in
    bool globalAlert = false;  // wakes every raider of the map, not only its own
    std::vector<Place> cars;
    std::vector<Place> shooters;
};

// People on foot: pedestrians and posing figures in each named district, walking between
// waypoints laid every `waypointEvery` metres along both sidewalks of the district's roads;
// officers at the police stations and raiders by their camps (map_people.cpp).
struct DistrictPeople {
    std::string district;
    int pedestrians = 0;
    int posers = 0;
};

struct People {
    float waypointEvery = 30;
    std::vector<DistrictPeople> districts;
    std::vector<Place> officers, raiders;
};

struct BuildingStyle {
    std::string name;
    std::vector<Color> walls;
    Color roof;
    float minHeight = 4, maxHeight = 12;
    float minSize = 8, maxSize = 18;
    std::optional<Color> windows;  // lit windows in rows up the walls
    std::optional<Color> neon;     // a glowing band round the roof edge
};

struct MapLook {
    Color sky{0.6f, 0.75f, 0.9f, 1};
    Color fog{0.7f, 0.75f, 0.8f, 1};
    float fogDensity = 0.0015f;
    Color ambient{0.4f, 0.4f, 0.45f, 1};
    Color sun{1, 0.95f, 0.85f, 1};
    Vector3 sunEuler{50, -30, 0};
    Color ground{0.5f, 0.6f, 0.4f, 1};
    Color road{0.2f, 0.2f, 0.22f, 1};
    Color water{0.2f, 0.4f, 0.6f, 0.8f};
    Color border{1, 0.4f, 0.1f, 1};
    Color windows{0.16f, 0.2f, 0.27f, 1};   // dark glass, where a style lights none of its own
    Color doors{0.3f, 0.2f, 0.14f, 1};
    Color markings{0.93f, 0.9f, 0.78f, 1};  // the roads' centre lines
    bool night = false;  // a dim moon instead of the sun; lamps and windows carry the light
    std::vector<std::pair<std::string, Color>> groundColors;  // per ground tag
    std::vector<BuildingStyle> styles;
};

// Street lights stand beside the roads that run through the named districts (every road
// when none is named), one every `every` metres, sides taken in turn.
struct StreetLightRow {
    float every = 0;  // 0: none
    std::vector<std::string> districts;
};

// Trees of one kind scattered over a rectangle, clear of roads, buildings, water and props.
struct TreePatch {
    std::string kind;  // "cactus", "palm", "fir", "pine", "broadleaf"
    int count = 0;
    Vector2 min, max;
};

// Wire poles beside a road, one every `every` metres, wires hung between them.
struct WireRun {
    std::string road;
    float every = 40;
};

// What the map is dressed with beyond its buildings and props.
struct Decor {
    StreetLightRow streetLights;
    std::vector<TreePatch> trees;
    std::vector<WireRun> wires;
    // Named pieces by kind: "windpump", "watertower", "birds" (a flock perched `height` m up),
    // "graveyard", "neonsign" (spelling out its name), "videoboard", "flag", "fountain", "ferry" (afloat,
    // gliding `radius` m along its heading and back).
    std::vector<Place> pieces;
};

struct MapDescription {
    std::string scene;      // scene name, e.g. "desert"
    std::string nickname;
    float size = 2000;      // the map spans [0, size] in x and z
    float cell = 20;        // terrain grid spacing
    float baseHeight = 0;
    int seed = 1;
    bool testLevel = false;  // a level for trying cars: no robbery is needed
    bool recordPlayer = false;  // the player's car carries the developer's round recorder
    float maxRoadGrade = 0.35f;  // rise over run no road may exceed
    MapLook look;
    std::vector<Hill> hills;
    std::vector<GroundPatch> patches;
    std::vector<Road> roads;
    std::vector<District> districts;
    std::vector<River> rivers;
    std::vector<Lake> lakes;
    ArenaWall arena;
    std::vector<Jump> jumps;
    std::vector<WoodenBridge> woodenBridges;
    // Triggers high over the water, off a ramp: jumping through one is the map's river task.
    // `radius` is half the trigger's width across the jump.
    std::vector<Place> riverJumps;
    std::vector<Place> props;
    std::vector<Place> spots;          // robbery spots
    std::vector<Place> destinations;   // getaway destinations
    std::vector<Place> escapeZones;
    std::vector<Place> exits;
    std::vector<Place> spawns;         // player spawn spots
    std::vector<Place> roadblocks;
    std::vector<TrafficPath> traffic;  // traffic paths
    std::vector<Place> parked;         // parking spots; kind "common", "uncommon", "rare" or "random"
    std::vector<RaiderCamp> raiderNests;
    People people;
    std::vector<Railway> railways;
    std::vector<FreightYard> yards;
    std::vector<Dam> dams;
    float maxRailGrade = 0.04f;  // rise over run no track may exceed
    // The round starts with a countdown ("3", "2", "1", "GO!") that brings the police.
    bool startCountdown = false;
    Decor decor;
    Vector3 helicopterHome{1425, 777, 1623};
    // Further scene objects as scene data writes them (cameras, test rigs, parked cars),
    // passed through to the level unchanged.
    std::string extraObjects = "[]";
};

// Reads a description; false with every fault in `errors` (each names the entry).
bool ParseMap(const std::string& jsonText, const std::string& fileName, MapDescription& out,
              std::vector<std::string>& errors);
bool LoadMap(const std::string& path, MapDescription& out, std::vector<std::string>& errors);

}  // namespace mapbuilder
