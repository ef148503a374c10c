/*
 * Ties the name of a test or bench scene to the rules its data must meet, and runs scene data
 * through them. The rules sit in one constant table keyed by scene name; a lookup hands out a
 * pointer into it, and the check passes the rules it finds to CheckLevel, which builds the scene's
 * objects and returns one line per fault. The name given by the caller, not the one in the data,
 * picks the rules and appears in the faults.
 */
#include "tools/mapbuilder/dev_scene_contract.h"

#include <map>

namespace mapbuilder {

namespace {

// The table is built at the first call and lives until the program ends, so pointers to its rule
// lists stay good after the lookup. A scene joins the check by getting an entry here, under the
// name that callers pass to CheckDevScene.
const std::map<std::string, std::vector<ContractRule>>& contracts() {
    // A rule reads: where to look, the component needed there, its fields that must be set, the
    // tag, and the reason shown with a fault. "some:" fails when no object carries the component,
    // while "every:" passes then, so the DebugWaypoint rules ask nothing of a scene without
    // waypoints. With " > " the rule moves on to the template a field names: ObjectPooler's
    // pooledObject must have a Rigidbody and a BoxCollider. The EnemyPath rule leaves the
    // component empty and so asks only that the object exists.
    static const std::map<std::string, std::vector<ContractRule>> table = {
        {"devShooting",
         {
             {"tag:MainCamera", "Camera", {}, "", "the click is cast from the camera"},
             {"some:MouseShoot", "MouseShoot", {"target"}, "", "a click moves the marker to where it hits"},
             {"some:CrosshairMultiplay", "CrosshairMultiplay", {"myMouseHide"}, "",
              "the crosshair leaves the pointer alone with several pads"},
             {"some:ObjectPooler", "ObjectPooler", {"pooledObject"}, "", "the test pool hands out copies"},
             {"some:ObjectPooler > ObjectPooler.pooledObject", "Rigidbody", {}, "", "pooled crates fall"},
             {"some:ObjectPooler > ObjectPooler.pooledObject", "BoxCollider", {}, "", "dropped crates land on the ground"},
             {"some:BulletFireScript", "BulletFireScript", {"fireTime"}, "", "the gun fires pooled copies"},
             {"some:ObjectSpawner", "ObjectSpawner", {}, "", "crates drop from the sky"},
             {"Ground", "BoxCollider", {}, "", "the spawner's drops and the clicks hit the ground"},
             {"some:Ammus", "Ammus", {"nimi"}, "", "the shot record is there to draw"},
             {"some:IsLethal", "IsLethal", {}, "", "the test target carries its flags"},
         }},
        {"devPhysics",
         {
             {"some:DebugNavigator", "DebugNavigator", {"rb", "target"}, "", "the chaser steers at its target"},
             {"some:DebugNavigator", "Rigidbody", {}, "", "the chaser drives"},
             {"every:DebugWaypoint", "DebugWaypoint", {"nextTarget"}, "", "a waypoint hands the chaser its next target"},
             {"every:DebugWaypoint", "BoxCollider", {"isTrigger"}, "", "the chaser reaches a waypoint"},
             {"some:DevNavMesh", "DevNavMesh", {}, "", "the spheres find a nav mesh to land on"},
             {"some:DebugCircleSpawn", "DebugCircleSpawn", {}, "", "spheres drop round the spawner"},
             {"some:DebugRBDelay", "Rigidbody", {}, "", "the held crate waits, then falls"},
             {"some:slideMan", "slideMan", {"rb", "wheels"}, "", "the test car switches between grip and slide"},
             {"some:slideMan", "Rigidbody", {}, "", "the test car's slide is measured"},
             {"some:DebugWheelCollider", "DebugWheelCollider", {"wheel"}, "", "the wheel's speed is read"},
             {"some:CurvTest", "CurvTest", {"pallo"}, "", "the acceleration curve is plotted"},
             {"some:LerpOnSpacebarScript", "LerpOnSpacebarScript", {}, "", "the trigger eases the lifter"},
             {"some:DebugKompassi", "DebugKompassi", {"pelaaja", "kohde"}, "", "the compass points at the target"},
             {"some:DebugDrawMe", "DebugDrawMe", {"drawable"}, "", "a trail of copies is left"},
             {"some:PathTweenTest", "PathTweenTest", {"pathName"}, "", "the rider goes along its path"},
             {"EnemyPath", "", {}, "", "the rider's path has its nodes"},
         }},
        {"devInspect",
         {
             {"some:DebugLayerCheck", "DebugLayerCheck", {"tagi", "layerMask"}, "", "objects are gathered by tag or layer"},
             {"some:DebugListNPC", "DebugListNPC", {}, "", "I lists the AI cars"},
             {"some:MaterialSwitcher", "MaterialSwitcher", {"switchMaterial"}, "", "7 and 8 swap the test material in"},
             {"some:DebugRandomHSV", "DebugRandomHSV", {"myBg"}, "", "the backdrop flickers"},
             {"some:CameraAnimTest", "CameraTransition", {}, "", "the tape distortion is animated"},
             {"some:DebugPostProcess", "Camera", {}, "", "the post-processing remover sits on the camera"},
             {"some:DebugEditorOnly", "DebugEditorOnly", {}, "", "the editor-only note hides"},
             {"some:TestiViive", "TestiViive", {}, "", "the scene holds still for its first two seconds"},
             {"some:DebugAjovalo", "DebugAjovalo", {"valo"}, "", "the light holder names its light"},
             {"some:DebugLoadInEditor", "DebugLoadInEditor", {"levelname"}, "", "the editor's level shortcut is there"},
             {"some:DeveloperLevelTester", "DeveloperLevelTester", {"levelName"}, "", "the level tester names its level"},
         }},
        {"carSizeBench",
         {
             {"some:CarSizeTester", "CarSizeTester", {"myMesh", "carMeshes", "carWheels", "carPaints", "wheelSpots"}, "",
              "the size bench shows a body on its wheels and steps through models and paints"},
             {"Bench/Body", "MeshRenderer", {}, "", "the body is seen"},
             {"tag:MainCamera", "Camera", {}, "", "the bench is seen"},
         }},
        {"carAssemblyBench",
         {
             {"some:Autotehdas", "Autotehdas",
              {"carObjects", "car", "wheelMesh", "upperAxisPoints", "lowerAxisPoints", "lineRenderer", "cameraRoot"}, "",
              "the assembly bench builds a car from a body and wheels and shows its suspension"},
             {"Ground", "BoxCollider", {}, "", "the built car stands on the ground"},
             {"some:SkidPooler", "SkidPooler", {"skidMat"}, "", "the built car's wheels leave skid marks"},
             {"tag:MainCamera", "Camera", {}, "", "the bench is seen"},
         }},
        {"devServices", {{"some:GPTester", "GPTester", {}, "", "the game-services buttons show"}}},
        {"devAdverts", {{"some:MainosDebug", "MainosDebug", {}, "", "the advert buttons show"}}},
    };
    return table;
}

}  // namespace

// The pointer leads into the constant table, so the caller must not free it. The name has to match
// exactly, upper and lower case included.
const std::vector<ContractRule>* DevSceneContract(const std::string& scene) {
    auto it = contracts().find(scene);
    return it == contracts().end() ? nullptr : &it->second;
}

// The data is taken by value because a name is written into it below; the caller's scene stays as
// it was.
std::vector<std::string> CheckDevScene(const std::string& scene, nlohmann::json data) {
    const std::vector<ContractRule>* rules = DevSceneContract(scene);
    // An unlisted scene comes back as an ordinary fault line, so a caller that only tests for an
    // empty list cannot take it for one that passed.
    if (!rules) return {"scene " + scene + ": no contract names what it must hold"};
    // CheckLevel reads the name for its messages from the data, so it is set before the call: a
    // fault in devAdverts starts with "level devAdverts: " whatever name the data held.
    data["name"] = scene;
    return CheckLevel(data, *rules);
}

}  // namespace mapbuilder
