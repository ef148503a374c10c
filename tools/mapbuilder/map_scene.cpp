#include "tools/mapbuilder/map_scene.h"

#include <cmath>

#include "engine/core/register.h"
#include "engine/core/templates.h"
#include "presentation/sound_bank.h"
#include "tools/mapbuilder/map_bridges.h"
#include "tools/mapbuilder/map_decor.h"
#include "tools/mapbuilder/map_people.h"
#include "tools/mapbuilder/map_scene_decor.h"
#include "tools/mapbuilder/map_scene_post.h"
#include "tools/mapbuilder/map_trains.h"
#include "tools/mapbuilder/map_traffic.h"

namespace mapbuilder {

using json = nlohmann::json;

namespace {

json v3(Vector3 v) {
    // Rounded to centimetres so that the output reads well and compares stably.
    auto r = [](float f) { return std::round(f * 100.0f) / 100.0f; };
    return json::array({r(v.x), r(v.y), r(v.z)});
}

bool declared(const char* type) { return eng::TypeInfo::Find(type) != nullptr; }

json component(const char* type, json fields = json::object()) {
    fields["type"] = type;
    return fields;
}

struct Writer {
    const MapGeometry& g;
    json objects = json::array();

    Vector3 ground(Vector2 p, float above = 0) const { return {p.x, g.groundHeight(p) + above, p.y}; }

    json place(const std::string& name, const char* tag, const Place& p, float above = 0) {
        json o = {{"name", name}, {"position", v3(ground(p.at, above))}, {"rotation", v3({0, p.heading, 0})}};
        if (tag) o["tag"] = tag;
        o["components"] = json::array();
        if (declared("MyName") && !p.name.empty()) o["components"].push_back(component("MyName", {{"myName", p.name}}));
        return o;
    }

    static void tidy(json& o) {
        if (o.contains("components") && o["components"].empty()) o.erase("components");
        if (o.contains("children"))
            for (json& c : o["children"]) tidy(c);
    }
    void add(json o) {
        tidy(o);
        objects.push_back(std::move(o));
    }

    json trigger(Vector3 size, Vector3 center = {}) {
        return component("BoxCollider", {{"isTrigger", true}, {"size", v3(size)}, {"center", v3(center)}});
    }
    json sphereTrigger(float radius) {
        return component("SphereCollider", {{"isTrigger", true}, {"radius", radius}});
    }
};

// The turbo hint under the camera, low in the view; shown while the meter is full.
json turboHint() {
    json text = component("TextMesh", {{"text", "TURBO READY  [Shift]"},
                                       {"color", "#2BC5FFFF"},
                                       {"characterSize", 0.012},
                                       {"fontSize", 48},
                                       {"anchor", 4}});
    return {{"name", "TurboHint"}, {"position", v3({0, -0.85f, 3})}, {"components", json::array({text})}};
}

// The start countdown, big in the middle of the view, for maps whose rounds begin with the
// police on their way; it alerts them as it runs out and goes.
json startCountdown(const std::string& path) {
    json text = component("TextMesh", {{"text", ""},
                                       {"color", "#FFD21FFF"},
                                       {"characterSize", 0.03},
                                       {"fontSize", 96},
                                       {"anchor", 4}});
    json countdown = component("AlertCops", {{"myClip", "countdown_beep"}, {"myText", {{"ref", path}}}});
    return {{"name", "StartCountdown"}, {"position", v3({0, 0.3f, 3})}, {"components", json::array({text, countdown})}};
}

std::string nameOr(const Place& p, const char* kind, size_t i) {
    return p.name.empty() ? std::string(kind) + " " + std::to_string(i + 1) : p.name;
}

// What falls into the water splashes; wrecks and loose things sink out of the level.
void addSplash(json& water) {
    if (!declared("WaterSplash") || !water.contains("components")) return;
    water["components"].push_back(component("WaterSplash", {{"splashParticle", "FxWaterSplash"}}));
}

// A lake's water volume: a cross of two boxes and a square turned between them, which
// together cover the round lake but for slivers at its edge.
void addLakeVolumes(Writer& w, json& out) {
    for (const Lake& k : w.g.map().lakes) {
        if (k.frozen) continue;
        const float d = k.radius * 2;
        struct Piece {
            Vector3 size;
            float heading;
        } pieces[] = {{{d * 0.9f, k.depth, d * 0.44f}, 0}, {{d * 0.44f, k.depth, d * 0.9f}, 0}, {{d * 0.7f, k.depth, d * 0.7f}, 45}};
        int n = 0;
        for (const Piece& p : pieces) {
            json o = {{"name", (k.name.empty() ? "Lake" : k.name) + " " + std::to_string(++n)},
                      {"layer", 17},
                      {"position", v3({k.at.x, w.g.waterLevel() - k.depth * 0.5f - 0.3f, k.at.y})},
                      {"rotation", v3({0, p.heading, 0})}};
            if (declared("BoxCollider")) o["components"] = json::array({w.trigger(p.size)});
            addSplash(o);
            out.push_back(o);
        }
    }
}

// Street lights along the roads: each a breakable lamp post with a lamp under its head that
// goes out with the pole.
void streetLights(Writer& w) {
    if (!eng::Templates::Exists("Prop_lamppost")) return;
    json lights = {{"name", "StreetLights"}, {"children", json::array()}};
    const std::vector<DecorSpot> spots = StreetLightSpots(w.g);
    for (size_t i = 0; i < spots.size(); ++i) {
        const std::string name = "Street light " + std::to_string(i + 1);
        json pole = w.place(name, nullptr, Place{{}, spots[i].at, spots[i].heading});
        pole["template"] = "Prop_lamppost";
        json lamp = {{"name", "Lamp"}, {"position", v3({0, 4.72f, 1.0f})}, {"scale", v3({0.32f, 0.16f, 0.42f})}};
        lamp["components"] = json::array({component("MeshFilter", {{"mesh", "sphere"}}),
                                          component("MeshRenderer", {{"materials", json::array({{{"color", "#FFE7A3"},
                                                                                                {"shader", "unlit"}}})}})});
        if (declared("StreetLight"))
            lamp["components"].push_back(component(
                "StreetLight", {{"myRoot", {{"ref", "StreetLights/" + name}}}, {"lightPrefab", "StreetLightGlow"}}));
        pole["children"] = json::array({lamp});
        lights["children"].push_back(pole);
    }
    w.add(lights);
}

// Roadblock spots, each with a painted stop line across the road that tells whether the
// spot is on screen, and the pool and spawner that put roadblocks on them in a chase.
void Roadblocks(Writer& w, const MapDescription& m) {
    json blocks = {{"name", "RoadblockSpots"}, {"children", json::array()}};
    for (size_t i = 0; i < m.roadblocks.size(); ++i) {
        const std::string name = nameOr(m.roadblocks[i], "Roadblock", i);
        json o = w.place(name, "ObstacleSpawnpoint", m.roadblocks[i]);
        if (declared("ObstacleSpawnpoint") && declared("CurrentVisibility")) {
            json line = {{"name", "StopLine"}, {"position", v3({0, 0.03f, -6})}, {"scale", v3({9, 0.02f, 0.5f})}};
            line["components"] = json::array({component("MeshFilter", {{"mesh", "box"}}),
                                              component("MeshRenderer", {{"materials", json::array({"#E8E2D0FF"})}}),
                                              component("CurrentVisibility")});
            o["children"] = json::array({line});
            o["components"].push_back(
                component("ObstacleSpawnpoint", {{"myVisibility", {{"ref", "RoadblockSpots/" + name + "/StopLine"}}}}));
        }
        blocks["children"].push_back(o);
    }
    w.add(blocks);
    if (m.roadblocks.empty() || !declared("ObstaclePooler") || !declared("ObstacleSpawner")) return;
    json pool = component("ObstaclePooler", {{"obstacles", json::array({"Roadblock_fences", "Roadblock_barrels", "Roadblock_cones"})},
                                             {"goalEnemy", json::array({"Police_Heavy"})}});
    w.add({{"name", "Roadblocks"}, {"components", json::array({pool, component("ObstacleSpawner")})}});
}

// What keeps the car in the world: the kill plane below the ground that ends a car falling
// through it, the walls round the map, and inside them a band that pulls the car back and a
// wider one that warns the player to turn round.
void Hazards(Writer& w, const MapDescription& m) {
    constexpr int kIgnoreRaycast = 2;
    json kill = {{"name", "KillPlane"}, {"layer", kIgnoreRaycast}, {"position", v3({m.size * 0.5f, m.baseHeight - 60, m.size * 0.5f})}};
    kill["components"] = json::array();
    if (declared("BoxCollider")) kill["components"].push_back(w.trigger({m.size + 400, 10, m.size + 400}));
    if (declared("DestroyZone")) kill["components"].push_back(component("DestroyZone"));
    if (declared("KillPlayerBelowThis")) kill["components"].push_back(component("KillPlayerBelowThis"));
    w.add(kill);

    json borders = {{"name", "Borders"}, {"children", json::array()}};
    const float s = m.size;
    // Each side: its centre on the edge and the direction into the map. The warning edges
    // face inward, so that a car turned by one drives back into the map.
    struct Side {
        const char* name;
        Vector3 edge, inward;
    } sides[] = {{"North", {s * 0.5f, 0, s}, {0, 0, -1}},
                 {"South", {s * 0.5f, 0, 0}, {0, 0, 1}},
                 {"East", {s, 0, s * 0.5f}, {-1, 0, 0}},
                 {"West", {0, 0, s * 0.5f}, {1, 0, 0}}};
    auto across = [&](const Side& side, float depth, float height) {
        return side.inward.x != 0 ? Vector3{depth, height, s + 8} : Vector3{s + 8, height, depth};
    };
    constexpr float kPull = 20, kWarn = 40;
    for (const Side& side : sides) {
        json wall = {{"name", side.name}, {"position", v3(side.edge - side.inward * 2)}, {"static", true}};
        if (declared("BoxCollider")) wall["components"] = json::array({component("BoxCollider", {{"size", v3(across(side, 4, 400))}})});
        borders["children"].push_back(wall);
        const float heading = std::atan2(side.inward.x, side.inward.z) * eng::kRad2Deg;
        if (declared("BorderObstacle") && declared("BoxCollider"))
            borders["children"].push_back({{"name", std::string(side.name) + "Pull"},
                                           {"layer", kIgnoreRaycast},
                                           {"position", v3(side.edge + side.inward * (kPull * 0.5f))},
                                           {"components", json::array({w.trigger(across(side, kPull, 400)), component("BorderObstacle")})}});
        if (declared("TurnBack") && declared("BoxCollider"))
            borders["children"].push_back({{"name", std::string(side.name) + "Warning"},
                                           {"layer", kIgnoreRaycast},
                                           {"position", v3(side.edge + side.inward * (kWarn * 0.5f))},
                                           {"rotation", v3({0, heading, 0})},
                                           {"components", json::array({w.trigger({s + 8, 400, kWarn}), component("TurnBack")})}});
    }
    w.add(borders);
}

}  // namespace

std::string PropTemplate(const std::string& kind) {
    static const char* const kinds[] = {"fence", "crate", "barrel", "fuelbarrel", "cactus", "hydrant", "lamppost", "cone", "shack", "watertower",
                                        "stall", "cashmachine"};
    if (kind == "turret") return "TurretSite";
    for (const char* k : kinds)
        if (kind == k) return "Prop_" + kind;
    return {};
}

json WriteScene(const MapGeometry& g) {
    const MapDescription& m = g.map();
    Writer w{g};

    json level = {{"name", "Level"}, {"static", true}};
    if (declared("LevelGeometry")) level["components"] = json::array({component("LevelGeometry", {{"map", m.scene}})});
    w.add(level);

    // The map's ambient light and fog.
    if (declared("SceneLook")) {
        json look = {{"name", "Look"}};
        look["components"] = json::array({component("SceneLook", {{"ambientLight", eng::detail::colorToHex(m.look.ambient)},
                                                                 {"fog", m.look.fogDensity > 0},
                                                                 {"fogMode", 3},
                                                                 {"fogColor", eng::detail::colorToHex(m.look.fog)},
                                                                 {"fogDensity", m.look.fogDensity}})});
        w.add(look);
    }

    // The map's ambience and music, handed to the sound manager before the round starts.
    if (declared("LevelSound")) {
        const std::string set = sound_bank::MapSoundSet(m.scene);
        json sound = {{"name", "LevelSound"}};
        sound["components"] = json::array({component(
            "LevelSound", {{"ambientStart", "music_" + set + "_start"},
                           {"ambientNoCops", "ambient_" + set + "_calm"},
                           {"ambientCops", "ambient_" + set + "_police"},
                           {"musicTrack", json::array({"music_" + set + "_chase_0", "music_" + set + "_chase_1"})}})});
        w.add(sound);
    }

    // The chase camera rig, waiting at the first spawn spot for the player's car. Without a
    // chase camera the level gets an overview of the town from behind that spot instead.
    if (!m.spawns.empty() && declared("Camera")) {
        Vector3 spawn = w.ground(m.spawns.front().at);
        eng::Quaternion q = eng::Quaternion::Euler(0, m.spawns.front().heading, 0);
        if (declared("Follower")) {
            // Rig root / tilt / the camera preset's node / the shake node / the camera.
            json camera = {{"name", "Main Camera"}, {"tag", "MainCamera"}, {"position", v3({0, 20, -40})}};
            camera["components"] =
                json::array({component("Camera", {{"fieldOfView", 40.0}, {"farClipPlane", 1500.0}})});
            const std::string cameraPath = "maincamRoot/Tilt/CameraSetting/shakeLayer/Main Camera";
            for (json& c : CameraLookComponents(m, cameraPath)) camera["components"].push_back(std::move(c));
            camera["children"] = json::array();
            if (declared("TurboButton")) camera["children"].push_back(turboHint());
            if (m.startCountdown && declared("AlertCops"))
                camera["children"].push_back(startCountdown(cameraPath + "/StartCountdown"));
            json shake = {{"name", "shakeLayer"}, {"children", json::array({camera})}};
            if (declared("Shake")) shake["components"] = json::array({component("Shake")});
            // One local position per camera preset ("MEDIUM", "HIGH").
            json setting = {{"name", "CameraSetting"}, {"children", json::array({shake})}};
            if (declared("ChaseCamSetting"))
                setting["components"] = json::array(
                    {component("ChaseCamSetting", {{"position", json::array({v3({0, 0, 0}), v3({0, 2, 0})})}})});
            json rig = {{"name", "maincamRoot"},
                        {"position", v3(spawn)},
                        {"rotation", v3({0, m.spawns.front().heading, 0})},
                        {"children", json::array({{{"name", "Tilt"}, {"children", json::array({setting})}}})}};
            rig["components"] = json::array({component("Follower", {{"myCamera", {{"ref", cameraPath}}},
                                                                    {"cameraTiltRoot", {{"ref", "maincamRoot/Tilt"}}}})});
            w.add(rig);
            if (declared("TurboButton"))
                w.add({{"name", "TurboButton"},
                       {"components", json::array({component("TurboButton",
                                                              {{"nappi", {{"ref", cameraPath + "/TurboHint"}}}})})}});
        } else {
            Vector3 eye = spawn + q * Vector3{0, 70, -110};
            json cam = {{"name", "Overview Camera"},
                        {"position", v3(eye)},
                        {"rotation", v3(eng::Quaternion::LookRotation(spawn - eye).eulerAngles())}};
            cam["components"] = json::array({component("Camera", {{"depth", -10.0}, {"farClipPlane", m.size * 1.5}})});
            w.add(cam);
        }
    }
    // The interface camera with the HUD, the pause menu and the round's end panels.
    if (declared("GUIManagerCS") && eng::Templates::Exists("GUI")) w.add({{"name", "GUI_Camera"}, {"template", "GUI"}});

    // Robbery spots with their sign; destinations; the one goal object that moves among them.
    // Each spot is a copy of the robbery spot model: its sign, highlights and fires.
    json spots = {{"name", "RobberySpots"}, {"children", json::array()}};
    for (size_t i = 0; i < m.spots.size(); ++i) {
        json o = w.place(nameOr(m.spots[i], "Spot", i), "ScoreSpawnpoint", m.spots[i]);
        if (eng::Templates::Exists("RobberySpot")) o["template"] = "RobberySpot";
        else if (declared("MoneySpawnpoint")) o["components"].push_back(component("MoneySpawnpoint"));
        spots["children"].push_back(o);
    }
    w.add(spots);
    json dests = {{"name", "Destinations"}, {"children", json::array()}};
    for (size_t i = 0; i < m.destinations.size(); ++i)
        dests["children"].push_back(w.place(nameOr(m.destinations[i], "Destination", i), "Finish", m.destinations[i]));
    w.add(dests);
    {
        json goal = {{"name", "HeistGoal"}, {"position", v3({0, -1000, 0})}};
        goal["components"] = json::array();
        // The goal sets its sphere's radius each time it is switched on.
        if (declared("SphereCollider")) goal["components"].push_back(w.sphereTrigger(24));
        if (declared("HeistGoal")) goal["components"].push_back(component("HeistGoal", {{"robber", "Robber"}}));
        w.add(goal);
    }
    // The level's effect, text and item box pools, which the payout and the bags draw on.
    if (declared("ExplosionPooler") && declared("GUIPooler") && declared("ItemPooler"))
        w.add({{"name", "EffectPools"}, {"template", "EffectPools"}});
    // Skid marks on the road and puffs off it, for every car's wheels.
    if (declared("SkidPooler"))
        w.add({{"name", "SkidPool"},
               {"components", json::array({component(
                                  "SkidPooler", {{"skidMat", {{"name", "Skidmark"}, {"color", "#141414B4"}, {"shader", "unlit"},
                                                              {"blend", "transparent"}}},
                                                 {"sand", "FxSandPuff"}, {"gravel", "FxGravelPuff"},
                                                 {"snow", "FxSnowPuff"}, {"tireSmoke", "FxTireSmoke"}})})}});
    // Coins that wrecks and hits throw out, for the player to pick up, and the magnet round
    // the player's car that draws them in.
    if (declared("ScorePooler") && eng::Templates::Exists("Coin")) {
        json coins = json::array({component("ScorePooler", {{"money", "Coin"}, {"pooledAmount", 50}})});
        if (declared("ScoreMagnet")) coins.push_back(component("ScoreMagnet"));
        w.add({{"name", "Coins"}, {"components", coins}});
    }
    // The bullets and damage objects every gun draws on.
    if (declared("BulletPooler")) w.add({{"name", "BulletPooler"}, {"template", "BulletPooler"}});
    // The police: the ring spawner with its pool of police cars, and the wave clock.
    if (declared("SpawnerCS") && declared("AutoWaves"))
        w.add({{"name", "Police"},
               {"components",
                json::array({component("SpawnerCS",
                                       {{"enemyType", json::array({"Police_Medium", "Police_Light", "Police_Heavy"})}}),
                             component("AutoWaves")})}});
    // Raiders' camps: the nest's trigger, its sleeping cars and the gunmen on guard. The cars
    // and gunmen stand apart from the nest, which is switched off once it has been entered.
    for (size_t i = 0; i < m.raiderNests.size(); ++i) {
        const RaiderCamp& camp = m.raiderNests[i];
        const std::string name = camp.name.empty() ? "RaiderNest" + std::to_string(i + 1) : camp.name;
        json members = json::array();
        for (size_t c = 0; c < camp.cars.size(); ++c) {
            const Place& car = camp.cars[c];
            const std::string carName = name + "Car" + std::to_string(c + 1);
            if (!eng::Templates::Exists(car.kind)) continue;  // the validator names it
            json o = w.place(carName, nullptr, car, 1.0f);
            o.erase("components");
            o["template"] = car.kind;
            w.add(o);
            members.push_back({{"ref", carName}});
        }
        for (size_t s = 0; s < camp.shooters.size(); ++s) {
            if (!eng::Templates::Exists("RaiderShooter")) break;
            json o = w.place(name + "Gunman" + std::to_string(s + 1), nullptr, camp.shooters[s]);
            o.erase("components");
            o["template"] = "RaiderShooter";
            w.add(o);
        }
        if (!declared("RaiderNest")) continue;
        Place at;
        at.at = camp.at;
        json nest = w.place(name, nullptr, at);
        if (declared("SphereCollider")) nest["components"].push_back(w.sphereTrigger(camp.radius));
        nest["components"].push_back(component(
            "RaiderNest", {{"value", camp.value}, {"globalAlert", camp.globalAlert}, {"members", members}}));
        w.add(nest);
    }
    // The bags and their crews come from fixed pools and appear on ready spots.
    if (declared("MoneySpawner") && declared("MoneyPooler")) {
        json money = {{"name", "MoneySpawner"}};
        money["components"] = json::array(
            {component("MoneyPooler", {{"moneybag", "MoneyBag"}, {"robber", "Robber"}}), component("MoneySpawner")});
        w.add(money);
    }
    json escapes = {{"name", "EscapeZones"}, {"children", json::array()}};
    for (size_t i = 0; i < m.escapeZones.size(); ++i) {
        // Fleeing robbers find their zone by its collider.
        json o = w.place(nameOr(m.escapeZones[i], "Escape", i), "RobberEscapeZone", m.escapeZones[i]);
        float r = m.escapeZones[i].radius > 0 ? m.escapeZones[i].radius : 6;
        if (declared("SphereCollider")) o["components"].push_back(w.sphereTrigger(r));
        escapes["children"].push_back(o);
    }
    w.add(escapes);
    json exits = {{"name", "Exits"}, {"children", json::array()}};
    for (size_t i = 0; i < m.exits.size(); ++i) {
        json o = w.place(nameOr(m.exits[i], "Exit", i), "Exit", m.exits[i]);
        float r = m.exits[i].radius > 0 ? m.exits[i].radius : 12;
        if (declared("ExitZone")) o["components"].push_back(component("ExitZone"));
        if (declared("BoxCollider")) o["components"].push_back(w.trigger({r * 2, 8, r * 2}, {0, 4, 0}));
        exits["children"].push_back(o);
    }
    w.add(exits);
    json spawns = {{"name", "SpawnSpots"}, {"children", json::array()}};
    for (size_t i = 0; i < m.spawns.size(); ++i)
        spawns["children"].push_back(w.place(nameOr(m.spawns[i], "Spawn", i), "Respawn", m.spawns[i], 1.0f));
    w.add(spawns);
    Roadblocks(w, m);

    // Road traffic and parked cars (map_traffic.cpp).
    for (json& o : TrafficObjects(g)) w.add(std::move(o));
    // People on foot and their waypoints (map_people.cpp).
    for (json& o : PeopleObjects(g)) w.add(std::move(o));

    // Props to crash through: each kind has its own model and break settings.
    json props = {{"name", "Props"}, {"children", json::array()}};
    int turrets = 0;
    for (size_t i = 0; i < m.props.size(); ++i) {
        const Place& p = m.props[i];
        const std::string model = PropTemplate(p.kind);
        if (model.empty() || !eng::Templates::Exists(model)) continue;  // the validator names it
        Place at = p;
        if (p.kind == "turret") at.name.clear();  // towers are named by their order, not by a place
        json o = w.place(p.kind == "turret" ? "Turret" + std::to_string(++turrets) : nameOr(p, "Prop", i), nullptr, at,
                         p.height);
        o["template"] = model;
        props["children"].push_back(o);
    }
    w.add(props);
    if (json bridges = WoodenBridgeObjects(g); !bridges.is_null()) w.add(bridges);
    if (json jumps = RiverJumpObjects(g); !jumps.is_null()) w.add(jumps);
    streetLights(w);
    json railways = RailwayObjects(g);
    AddTrains(g, railways);  // the trains and the crossings' bells (map_trains.cpp)
    for (json works : {railways, DeckObjects(g)})
        if (!works.is_null()) w.add(works);
    for (json& o : DecorObjects(g)) w.add(std::move(o));

    // Water volumes drown what enters them; the kill plane catches what falls off the world.
    json water = {{"name", "WaterVolumes"}, {"children", json::array()}};
    for (const River& r : m.rivers)
        for (size_t i = 0; i + 1 < r.points.size(); ++i) {
            Vector2 a = r.points[i], b = r.points[i + 1];
            Vector2 mid = (a + b) * 0.5f;
            float heading = std::atan2(b.x - a.x, b.y - a.y) * eng::kRad2Deg;
            float len = (b - a).magnitude() + r.width * 0.5f;
            json o = {{"name", (r.name.empty() ? "River" : r.name) + " " + std::to_string(i + 1)},
                      {"layer", 17},
                      {"position", v3({mid.x, g.waterLevel() - r.depth * 0.5f - 0.3f, mid.y})},
                      {"rotation", v3({0, heading, 0})}};
            if (declared("BoxCollider"))
                o["components"] = json::array({w.trigger({r.width * 0.8f, r.depth, len})});
            addSplash(o);
            water["children"].push_back(o);
        }
    addLakeVolumes(w, water["children"]);
    w.add(water);
    Hazards(w, m);

    for (const json& o : json::parse(m.extraObjects)) w.objects.push_back(o);
    // Last, so that the spawn spots, the spots and the destinations all exist when it starts
    // the round and places the car.
    // The car is let down from a metre above the ground: placed lower, its wheels start
    // pressed into the ground and the suspension throws it up and over.
    if (declared("PlayerSpawn2")) {
        json spawn = {{"name", "PlayerSpawn"},
                      {"components", json::array({component("PlayerSpawn2", {{"heightOffset", 1.0}})})}};
        // A developer's replay of the round's last seconds, on the car the spawn makes.
        if (m.recordPlayer && declared("RecorderMount")) spawn["components"].push_back(component("RecorderMount"));
        w.objects.push_back(spawn);
    }
    return {{"name", m.scene}, {"nickname", m.nickname}, {"objects", w.objects}};
}

}  // namespace mapbuilder
