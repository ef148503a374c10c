/*
 * Builds one train on a track at level start and hands each car to its own agent. Start checks the
 * track and turns car length and speed into a share of the path and a travel time; the makeCars
 * coroutine then creates the cars from front to rear. After that the controller has no further
 * part in the movement.
 */
#include "opponents/PathCtrl.h"

#include <algorithm>
#include <string>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/register.h"
#include "engine/tween/path.h"
#include "opponents/TrainPathAgent.h"

using namespace eng;

REGISTER_COMPONENT(PathCtrl) {
    t.field("controlPath", &PathCtrl::controlPath).field("common", &PathCtrl::common).field("vaunut", &PathCtrl::vaunut);
    t.field("spawnCount", &PathCtrl::spawnCount).field("usePathTween", &PathCtrl::usePathTween);
    t.field("alkuProsentti", &PathCtrl::alkuProsentti).field("junaVaununPituus", &PathCtrl::junaVaununPituus);
    t.field("junaVaununPituusProsenttina", &PathCtrl::junaVaununPituusProsenttina);
    t.field("pathLength", &PathCtrl::pathLength).field("pathSpeed", &PathCtrl::pathSpeed);
    t.field("pathDuration", &PathCtrl::pathDuration);
}

namespace {

const GameObject* draw(const std::vector<TemplateRef>& list) {
    if (list.empty()) return nullptr;
    return list[static_cast<size_t>(Random::Range(0, static_cast<int>(list.size())))].get();
}

}  // namespace

void PathCtrl::Start() {
    if (common.empty()) {
        Debug::Log("PathCtrl ", gameObject()->name(), ": no locomotives; no train on this track");
        Destroy(this);
        return;
    }
    pathLength = Paths::PathLength(controlPath);
    // A track of one node or of no length would stack every car on one point.
    if (controlPath.size() < 2 || pathLength <= 0) {
        Debug::Log("PathCtrl ", gameObject()->name(), ": track of ", controlPath.size(), " nodes and ", pathLength,
                   " m; no train on it");
        Destroy(this);
        return;
    }
    // A 20 m car on a 1000 m track takes 0.02 of it; the check above keeps the divisor positive.
    junaVaununPituusProsenttina = junaVaununPituus / pathLength;
    // 1000 m at speed 25 gives 40 s; otherwise pathDuration keeps its set value.
    if (usePathTween && pathSpeed > 0) pathDuration = pathLength / pathSpeed;
    StartCoroutine(makeCars(), "makeCars");
}

Routine PathCtrl::makeCars() {
    // Car 0 is drawn from common, the others from vaunut. For tweened cars the pause at the end of
    // each round sets the spacing: 20 m at speed 10 is 2 s.
    for (int u = 0; u < spawnCount; ++u) {
        const GameObject* original = draw(u == 0 ? common : vaunut);
        // An empty vaunut list ends the train after its first car.
        if (!original) co_return;
        etaisyysProsenttina = junaVaununPituusProsenttina * static_cast<float>(u);
        // Starting at 0.1 with a share of 0.02, car 3 stands at 0.04; car 6 would be at -0.02 and
        // is held at the track's start.
        currentAgentPercentualPosition = std::max(0.0f, alkuProsentti - etaisyysProsenttina);
        currentPositionOnPath = Paths::PointOnPath(controlPath, currentAgentPercentualPosition);
        // The height difference is kept, so a car on a slope is pitched along the track.
        const Vector3 ahead =
            Paths::PointOnPath(controlPath, currentAgentPercentualPosition + lookAheadAmount) - currentPositionOnPath;
        const Quaternion facing = ahead.sqrMagnitude() > 0 ? Quaternion::LookRotation(ahead) : Quaternion::identity();
        GameObject* car = Instantiate(original, currentPositionOnPath, facing);
        if (auto* agent = car->GetComponent<TrainPathAgent>())
            agent->SetupPath(u, controlPath, pathDuration, pathLength, currentAgentPercentualPosition, etaisyysProsenttina,
                             usePathTween);
        car->setName(u == 0 ? std::string("veturi_0") : "vaunu_" + std::to_string(u));
        // Tweened cars all start at the track's start: each follows one car length behind.
        co_await WaitForSeconds(usePathTween && pathSpeed > 0 ? junaVaununPituus / pathSpeed : 0);
    }
}
