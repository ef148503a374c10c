#include "tools/mapbuilder/map_trains.h"

#include <cmath>
#include <string>

#include "tools/mapbuilder/map_boxes.h"

namespace mapbuilder {

using json = nlohmann::json;

namespace {

constexpr int kCars = 5;              // the locomotive and four wagons
constexpr float kShuttleTail = 120;   // the shuttle's wagons behind its start, and a margin
constexpr float kBufferStop = 10;     // the shuttle turns back this far before the siding ends
constexpr int kEndOfLineLayer = 2;    // the layer the shuttle's trigger mask listens on
constexpr float kGatePost = 1.2f;     // a barrier's post beyond the road's edge

json* child(json& o, const std::string& name) {
    if (!o.contains("children")) return nullptr;
    for (json& c : o["children"])
        if (c.value("name", "") == name) return &c;
    return nullptr;
}

json v3(Vector3 v) {
    auto r = [](float f) { return std::round(f * 100.0f) / 100.0f; };
    return json::array({r(v.x), r(v.y), r(v.z)});
}

json pathTrain(const json& nodes, const std::string& base) {
    json path = json::array();
    for (const json& n : nodes["children"]) path.push_back({{"ref", base + "/Track/" + n.value("name", "")}});
    return {{"name", "Train"},
            {"components", json::array({{{"type", "PathCtrl"},
                                         {"controlPath", path},
                                         {"common", json::array({"Train_Locomotive"})},
                                         {"vaunut", json::array({"Train_Wagon"})},
                                         {"spawnCount", kCars},
                                         {"usePathTween", false}}})}};
}

// The shuttle starts with its wagons on the siding behind it and runs to the trigger before
// the siding's end, which sends it back.
void addShuttle(json& track, const json& nodes) {
    const json& first = nodes["children"].front()["position"];
    const json& last = nodes["children"].back()["position"];
    const Vector3 a{first[0].get<float>(), first[1].get<float>(), first[2].get<float>()};
    const Vector3 b{last[0].get<float>(), last[1].get<float>(), last[2].get<float>()};
    const Vector3 along = (b - a).normalized();
    const float heading = std::atan2(along.x, along.z) * eng::kRad2Deg;
    track["children"].push_back(
        {{"name", "Shuttle"}, {"template", "Train_Shuttle"}, {"position", v3(a + along * kShuttleTail)},
         {"rotation", v3({0, heading, 0})}});
    track["children"].push_back(
        {{"name", "End of line"},
         {"layer", kEndOfLineLayer},
         {"position", v3(b - along * kBufferStop)},
         {"components",
          json::array({{{"type", "BoxCollider"}, {"isTrigger", true}, {"center", {0, 3, 0}}, {"size", {6, 6, 4}}}})}});
}

// Two half barriers, each closing the lane that runs onto the rails on its side. Each boom
// turns about its pivot on the post.
json barriers(const MapGeometry& g, const LevelCrossing& x, const std::string& at, json& booms) {
    const float half = g.map().roads[static_cast<size_t>(x.road)].width * 0.5f;
    // Along the road from the crossing to just clear of the ballast bed.
    const float clear = (kBedHalf + 3) / std::max(0.3f, std::sin(x.angle * eng::kDeg2Rad));
    json out = json::array();
    for (int side : {1, -1}) {
        const std::string name = side > 0 ? "Barrier east" : "Barrier west";
        const float postX = side * (half + kGatePost);
        // Each barrier is turned so that its +x points across the lane toward the road's middle.
        json boom = {{"name", "Boom"},
                     {"position", v3({0, 1.1f, 0})},
                     {"children", json::array({BoxPiece("Arm", {half * 0.5f + kGatePost * 0.5f, 0, 0},
                                                        {half + kGatePost, 0.12f, 0.12f}, "#D8342C", false)})}};
        json post = BoxPiece("Post", {0, 0.6f, 0}, {0.25f, 1.2f, 0.25f}, "#E8E8E2", true);
        out.push_back({{"name", name},
                       {"position", v3({postX, 0, -side * clear})},
                       {"rotation", v3({0, side > 0 ? 180.0f : 0.0f, 0})},
                       {"children", json::array({post, boom})}});
        booms.push_back({{"ref", at + "/" + name + "/Boom"}});
    }
    return out;
}

}  // namespace

void AddTrains(const MapGeometry& g, json& railways) {
    if (!railways.is_object() || !railways.contains("children")) return;
    const std::string root = railways.value("name", "Railways");
    const size_t lines = g.map().railways.size();
    size_t t = 0;
    for (json& track : railways["children"]) {
        const size_t index = t++;
        const std::string base = root + "/" + track.value("name", "");
        const json* nodes = child(track, "Track");
        if (!nodes || !nodes->contains("children") || (*nodes)["children"].size() < 2) continue;
        if (index >= lines) {
            // A yard's siding: the yard's first siding runs a shuttle, the others stand empty.
            const std::string name = track.value("name", "");
            if (name.size() > 2 && name.compare(name.size() - 2, 2, " 1") == 0) addShuttle(track, *nodes);
            continue;
        }
        track["children"].push_back(pathTrain(*nodes, base));
        json* group = child(track, "Crossings");
        if (!group) continue;
        size_t k = 0;
        for (const LevelCrossing& x : g.crossings()) {
            if (x.track != static_cast<int>(index) || k >= (*group)["children"].size()) continue;
            json& crossing = (*group)["children"][k++];
            const std::string at = base + "/Crossings/" + crossing.value("name", "");
            json booms = json::array();
            crossing["children"] = barriers(g, x, at, booms);
            // The zone reaches along the road on both sides of the rails, so that the bell
            // rings while the train is still coming.
            crossing["components"] = json::array(
                {{{"type", "BoxCollider"}, {"isTrigger", true}, {"center", {0, 3, 0}}, {"size", {60, 6, 60}}},
                 {{"type", "AudioSource"}, {"clip", "train_bell"}, {"spatialBlend", 1}},
                 {{"type", "TrainWarningAudio"}, {"myAudio", {{"ref", at}}}},
                 {{"type", "CrossingGate"}, {"bell", {{"ref", at}}}, {"booms", booms}}});
        }
    }
}

}  // namespace mapbuilder
