#include "tools/mapbuilder/map_trains.h"

#include <string>

namespace mapbuilder {

using json = nlohmann::json;

namespace {

constexpr int kCars = 5;  // the locomotive and four wagons

const json* child(const json& o, const std::string& name) {
    if (!o.contains("children")) return nullptr;
    for (const json& c : o["children"])
        if (c.value("name", "") == name) return &c;
    return nullptr;
}

}  // namespace

void AddTrains(json& railways) {
    if (!railways.is_object() || !railways.contains("children")) return;
    const std::string root = railways.value("name", "Railways");
    for (json& track : railways["children"]) {
        const std::string base = root + "/" + track.value("name", "");
        const json* nodes = child(track, "Track");
        if (!nodes || !nodes->contains("children") || (*nodes)["children"].size() < 2) continue;
        json path = json::array();
        for (const json& n : (*nodes)["children"]) path.push_back({{"ref", base + "/Track/" + n.value("name", "")}});
        track["children"].push_back(
            {{"name", "Train"},
             {"components",
              json::array({{{"type", "PathCtrl"},
                            {"controlPath", path},
                            {"common", json::array({"Train_Locomotive"})},
                            {"vaunut", json::array({"Train_Wagon"})},
                            {"spawnCount", kCars},
                            {"usePathTween", false}}})}});
        if (!track.contains("children")) continue;
        for (json& group : track["children"]) {
            if (group.value("name", "") != "Crossings") continue;
            for (json& crossing : group["children"]) {
                // The zone reaches along the road on both sides of the rails, so that the
                // bell rings while the train is still coming.
                const std::string at = base + "/Crossings/" + crossing.value("name", "");
                crossing["components"] = json::array(
                    {{{"type", "BoxCollider"}, {"isTrigger", true}, {"center", {0, 3, 0}}, {"size", {60, 6, 60}}},
                     {{"type", "AudioSource"}, {"clip", "train_bell"}, {"spatialBlend", 1}},
                     {{"type", "TrainWarningAudio"}, {"myAudio", {{"ref", at}}}}});
            }
        }
    }
}

}  // namespace mapbuilder
