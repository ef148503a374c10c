/*
 * Holds the rules that a level's scene data must meet for the game's components to work, and tests
 * scene data against a list of such rules. CheckLevel builds the scene's objects under a temporary
 * template root, then lets a Checker take each rule in turn: pick the objects the rule speaks of,
 * follow a field to the templates it names if asked, and test tag, component and fields. Faults
 * gather as text, so they outlive the built tree, which is dropped at the end. Templates are
 * looked up in the engine's shared registry, so they must be registered before the check runs.
 */
#include "tools/mapbuilder/level_contract.h"

#include <functional>

#include "engine/core/templates.h"
#include "engine/core/typeinfo.h"
#include "engine/data/scene_files.h"

namespace mapbuilder {

using json = nlohmann::json;
using eng::GameObject;
using eng::Transform;

namespace {
// Four rules look for the chase camera by this path. Since it holds a slash, it is followed step
// by step from the level's roots, so renaming or moving an object along it makes each of the four
// report the camera as missing.
const char* const kChaseCamera = "maincamRoot/Tilt/CameraSetting/shakeLayer/Main Camera";
}  // namespace

// The list is built at the first call and kept for the program's life, so callers may hold on to
// the reference.
const std::vector<ContractRule>& LevelContract() {
    // A row gives where to look, the component, its fields that must be set, the tag, and the
    // reason printed with a fault; an empty component or tag is not tested. "every:" and "tag:"
    // ask nothing of a level without such objects, while "some:", "template:", plain names and
    // paths fail when they find none. So "every:TrainControl" lets a map do without a yard. The
    // two TreeCollision rows show both at work: the "some:" row demands a tree, the "every:" row
    // tests the fields of each one.
    static const std::vector<ContractRule> rules = {
        // The chase camera rig.
        {"some:Follower", "Follower", {"myCamera", "cameraTiltRoot"}, "", "the chase camera follows the car"},
        {"some:ChaseCamSetting", "ChaseCamSetting", {"position"}, "", "the camera presets move the camera"},
        {"shakeLayer", "Shake", {}, "", "the screen shakes on hits"},
        // The chase camera's look: the map's profile under the video options, its sky.
        {kChaseCamera, "PostProcessing", {"profile"}, "", "the picture has the map's mood (bloom, grading, vignette)"},
        {kChaseCamera, "PostProcessingUserSettings", {}, "", "the video options switch the camera's effects"},
        {kChaseCamera, "SkyGradient", {}, "", "the sky fades from the haze at the horizon to a deeper blue"},
        {kChaseCamera, "VideoFXSetting", {"tiltShift", "dof", "antialias"}, "",
         "tilt-shift, depth of field and antialiasing follow the options"},
        // The round's pools and templates.
        {"some:ExplosionPooler", "ExplosionPooler", {"fiery", "dusty", "vehicleSmoke", "vehicleFire"}, "",
         "explosions, dust, and the smoke and flames of damaged cars"},
        {"some:GUIPooler", "GUIPooler", {"tiny", "small", "medium", "large", "hpNPC", "uiSmall"}, "",
         "floating texts and the dealt card's name"},
        {"some:ItemPooler", "ItemPooler", {"itemBox"}, "", "item boxes after a delivery"},
        {"GUI_Camera", "Camera", {}, "", "the screen texts, such as the dealt card's name, are seen"},
        // The in-round interface on the interface camera.
        {"GUI_Camera", "GUIManagerCS",
         {"hud", "pauseMenu", "gameOverPhaseOne", "gameOverPhaseTwo", "continuePhase", "VHSBg", "varoitusmerkki",
          "kieltomerkki"},
         "", "the HUD, the pause menu, the game-over, continue and result panels and the edge signs show"},
        {"every:HUDText", "HUDText", {"myTextMesh"}, "", "each HUD label shows its text"},
        {"every:Healthbar", "Healthbar", {"rendi"}, "", "the hit-point, turbo and mod bars show"},
        {"every:HUDMeter", "HUDMeter", {"marker"}, "", "the hit-point markers show"},
        {"every:ButtonScriptCS", "ButtonScriptCS", {"myText"}, "Button",
         "the pause and result panels' buttons show and can be pressed"},
        {"every:ButtonScriptCS", "BoxCollider", {}, "", "a panel's buttons are reached by the arrows and by the pointer"},
        {"GUI_Camera", "ClickButtons", {}, "", "a click or a tap presses the panels' buttons"},
        {"GUI_Camera", "ResoFixer", {}, "", "the panels keep their sides on narrow screens"},
        {"HUDTickerText", "NewsText", {}, "", "the news ticker runs along the foot of the HUD"},
        {"every:ButtonRewardedVideo", "ButtonRewardedVideo", {"myText"}, "", "the continue offer shows its text"},
        // The panels' focus and shortcuts, and the round's control hints.
        {"PauseMenu", "ButtonParent", {"defaultButton"}, "", "the pause panel opens with RESUME chosen"},
        {"PauseMenu", "PauseTextFix", {"myButtons"}, "", "the pause panel's CAMERA label names the current view"},
        {"GameOverPhaseTwo", "ButtonParent", {"defaultButton"}, "", "the result panel opens with RETRY chosen"},
        {"ResultQuit", "GamepadButton", {"myButton"}, "", "the pad's back button or Escape quits from the result"},
        {"HUDControlsHint", "FirstRunOnly", {}, "", "the driving keys show in the first round only"},
        {"HUDControlsHint", "MouseHide", {"rendi"}, "", "the driving keys step aside under a held pointer"},
        {"HUDKeyboardNotice", "KeyboardInfo", {"myRend", "myText"}, "",
         "a driving key pressed while a pad drives says why the car does not answer"},
        {"some:ScorePooler", "ScorePooler", {"money"}, "", "coins from wrecks and hits"},
        {"some:ScorePooler > ScorePooler.money", "CollectableValue", {}, "", "a coin is collected and pays its value"},
        {"some:ScorePooler > ScorePooler.money", "Rigidbody", {}, "", "coins fly out and land"},
        {"some:ScoreMagnet", "ScoreMagnet", {}, "", "the car draws coins in as it passes"},
        {"some:PlayerSpawn2", "PlayerSpawn2", {}, "", "the round starts and the car is placed"},
        {"some:TurboButton", "TurboButton", {"nappi"}, "", "the turbo starts from its key and shows its hint"},
        // Guns: the bullet pool with its bullets and damage kinds, the round's enemy bullets
        // and heat indicators, the police as targets, and the towers' parts.
        {"some:BulletPooler", "BulletPooler", {"weaponBullets", "vehicleBullets", "playerDamage", "enemyDamage"}, "",
         "the guns have bullets and their hits do damage"},
        {"some:BulletPooler > BulletPooler.playerDamage", "ExplosionDamage", {}, "", "the player's hits hurt"},
        {"some:BulletPooler > BulletPooler.enemyDamage", "ExplosionDamage", {}, "", "enemy hits hurt"},
        {"some:BulletPooler > BulletPooler.vehicleBullets", "BulletCS", {}, "", "enemy guns and towers fire"},
        {"template:GameManager", "GameManager", {"gunHeatUp", "gunCoolDown", "enemyBullets", "enemyDamage"}, "",
         "the gun shows its heat, and enemies have bullets of their own"},
        {"template:Police_*", "", {}, "Enemy", "the player's shots hurt police cars"},
        // Photo mode of a paused round: its on-screen hints and exit button.
        {"template:GameManager", "GameManager", {"photoModeHUDPrefab"}, "", "photo mode shows its controls and exit"},
        {"template:GameManager > GameManager.photoModeHUDPrefab", "ToggleComponent", {"targetGO"}, "",
         "photo mode's hints hide for a clean picture"},
        {"every:TowerDefense", "TowerDefense", {"myPowerGenerator", "gunTip", "loadingLight", "myBullet"}, "",
         "a gun tower loads, fires and needs its generator"},
        // Props: knocked loose by chasing cars, broken by rams and shots, paying coins.
        {"every:Breakable", "Pushable", {}, "Obstacle", "a prop stands still until a car knocks it, and cars steer round it"},
        {"every:Breakable", "Rigidbody", {}, "", "a prop knocked loose flies and falls"},
        {"every:Breakable", "BoxCollider", {}, "", "a prop is hit by rams and shots"},
        {"every:Explodable", "Explodable", {"explosionPrefab"}, "Obstacle", "a fuel barrel set off blows up"},
        {"every:Explodable", "Pushable", {}, "", "a fuel barrel stands still until a car knocks it"},
        // Wooden bridges and collapsing buildings.
        {"every:BreakableBridge", "BreakableBridge", {"rb"}, "", "a wooden bridge gives way under a car that stays on it"},
        {"every:BreakableBridge", "Rigidbody", {}, "", "a bridge that gives way falls"},
        {"every:BreakableBuilding", "BreakableBuilding", {"myParts", "colli"}, "Obstacle",
         "a shack or a water tower collapses into loose parts when the car drives into it"},
        // Money props: stalls to drive through, cash machines that blow open; the river jump.
        {"every:DriveThroughBonus", "BoxCollider", {}, "", "a market stall bursts into coins when the car drives through"},
        {"every:DriveThroughBonus", "Rigidbody", {}, "", "a burst stall is thrown up and falls"},
        {"every:JumpOverRiver", "BoxCollider", {}, "", "a jump over the river is seen and counts as the map's task"},
        {"every:WaterSplash", "BoxCollider", {}, "", "what falls into the water splashes, and the player's car drowns"},
        // Skid marks and ground puffs.
        {"some:SkidPooler", "SkidPooler", {"skidMat", "sand", "gravel", "snow", "tireSmoke"}, "",
         "cars leave skid marks on the road and throw sand, gravel or snow off it"},
        // The floor grid: tiles laid round the car from the level's growing pool.
        {"every:StagePooler", "StagePooler", {"pooledObject"}, "", "the floor grid lays tiles round the car"},
        {"every:StagePooler > StagePooler.pooledObject", "StagePopulate", {}, "",
         "a laid floor tile lays the next ones when the car reaches it"},
        {"every:StagePopulate", "BoxCollider", {}, "", "a floor tile carries the car and feels it arrive"},
        {"template:Car_*", "MoneyReceiver", {}, "", "money handed to the player's car is paid into the round"},
        // Progress gates and the tutorial's save points.
        {"every:LevelDependentObstacle", "BoxCollider", {}, "", "a gate blocks the road until the player has done enough"},
        {"every:LevelDependentObstacle", "NavMeshObstacle", {}, "", "AI cars find their way round a standing gate"},
        {"every:SavePoint", "SavePoint", {"respawn"}, "", "a tutorial save point moves where the car comes back"},
        {"every:SavePoint", "BoxCollider", {}, "", "a tutorial save point feels the car pass"},
        // Roadblocks: spots off screen take barriers from the level's pool during a chase.
        {"tag:ObstacleSpawnpoint", "ObstacleSpawnpoint", {"myVisibility"}, "",
         "a roadblock goes up on a spot only while the spot is off screen"},
        {"every:ObstacleSpawnpoint", "", {}, "ObstacleSpawnpoint", "the spawner finds its roadblock spots"},
        {"every:ObstaclePooler", "ObstaclePooler", {"obstacles", "goalEnemy"}, "", "roadblocks come from the level's pool"},
        {"every:ObstaclePooler", "ObstacleSpawner", {}, "", "roadblocks go up during a chase"},
        // The edges of the world: the kill plane under the ground, the pull-back and warning bands.
        {"KillPlane", "DestroyZone", {}, "", "a car that falls through the ground is destroyed"},
        {"KillPlane", "KillPlayerBelowThis", {}, "", "a car below the world is destroyed even after a continue"},
        {"KillPlane", "BoxCollider", {}, "", "the kill plane catches what falls"},
        {"every:BorderObstacle", "BoxCollider", {}, "", "a car at the map's edge is pulled back"},
        {"every:TurnBack", "BoxCollider", {}, "", "the player is warned at the map's edge"},
        // The police: the ring spawner's cars with their drivers, and the wave clock.
        {"some:SpawnerCS", "SpawnerCS", {"enemyType"}, "", "police cars come out on a ring round the player"},
        {"some:SpawnerCS > SpawnerCS.enemyType", "NPC", {"carCtrl", "myHitpoints", "currentVisibility", "gunCtrl"},
         "Enemy", "police cars chase, shoot, wreck when stuck and are taken away unseen when far behind"},
        {"some:SpawnerCS > SpawnerCS.enemyType", "Enemy", {}, "", "police cars count as enemies of the round"},
        {"some:AutoWaves", "AutoWaves", {}, "", "the wave rises every 15 s of the chase"},
        {"every:NPC", "NPC", {"carCtrl"}, "", "AI cars in the level drive their car"},
        {"every:SimpleCopSpawner", "SimpleCopSpawner", {"enemy", "myVisibility"}, "",
         "a police station sends out its cars while the player is near"},
        {"template:GameManager > GameManager.helicopterPrefab", "Helicopter", {"gunCtrl", "myMesh", "missile"}, "Enemy",
         "the helicopter flies sorties, fires and drops missiles"},
        {"every:AlertCops", "AlertCops", {"myClip", "myText"}, "", "the start countdown shows its numbers and beeps"},
        // The player's helpers of the perk cards, and the raiders' camps.
        {"template:GameManager > GameManager.drone", "DroneCtrl", {"droneValo"}, "",
         "the drone card gives an escort that lights up and shoots"},
        {"template:GameManager > GameManager.helperPrefab", "NPC",
         {"carCtrl", "gunCtrl", "myHitpoints", "currentVisibility"}, "", "the sidekick card gives a car that follows and shoots"},
        {"template:Raider_*", "NPC", {"carCtrl", "gunCtrl", "myHitpoints", "currentVisibility"}, "Enemy",
         "raider cars wait in their camp, chase and shoot, and the player's shots hurt them"},
        {"every:RaiderNest", "RaiderNest", {"members"}, "", "driving into a raiders' camp wakes its cars"},
        {"every:RaiderNest", "SphereCollider", {}, "", "a raiders' camp feels the car drive in"},
        {"every:NPCStatic", "NPCStatic", {"gunCtrl"}, "", "gunmen on guard aim and fire at the player"},
        // Road traffic: path cars with their agents, marker chains and pooled marker traffic
        // with their markers and AI cars, and the parking spots' lists.
        {"every:PathController1", "PathController1", {"common", "controlPath", "groundLayer"}, "",
         "path cars drive the road and turn up again round the player"},
        {"every:PathController1 > PathController1.common", "PathAgent1", {"carCtrl", "myRenderer", "groundLayer"},
         "Civilian", "a path car follows its road, sees what is ahead and leaves the road unseen"},
        {"every:CivilianPathCreator", "CivilianPathCreator", {"controlPath", "markeri", "vehicles", "groundLayer"}, "",
         "a marker chain lays its markers and puts its cars on them"},
        {"every:CivilianPathCreator > CivilianPathCreator.markeri", "Waypoint", {"mask"}, "WaypointCar",
         "the chain's markers hand their cars on"},
        {"every:CivilianPathCreator > CivilianPathCreator.vehicles", "NPC", {"carCtrl"}, "Civilian",
         "the chain's cars drive from marker to marker"},
        {"every:PathController2", "PathController2", {"controlPath", "waypointti", "common", "groundLayer"}, "",
         "pooled traffic turns up on unseen markers near the player"},
        {"every:PathController2 > PathController2.waypointti", "Waypoint", {"mask"}, "WaypointCar",
         "the pooled traffic's markers hand their cars on"},
        {"every:PathController2 > PathController2.waypointti", "CurrentVisibility", {}, "",
         "pooled cars are placed only where no camera sees it"},
        {"every:PathController2 > PathController2.common", "NPC", {"carCtrl", "currentVisibility"}, "Civilian",
         "pooled cars drive from marker to marker and leave the road far behind the player, unseen"},
        {"every:ParkedCar", "ParkedCar", {"common", "uncommon", "rare"}, "", "a parking spot gets its car"},
        // People on foot: pedestrians walking their waypoints, posing figures, officers and
        // raiders with their guns, and the ragdolls they leave.
        {"every:Walker", "Walker", {"navigator", "currentVisibility", "rayMask", "ragdoll"}, "Civilian",
         "pedestrians walk the sidewalks, sidestep, are alarmed by a death scream and fall as ragdolls"},
        {"every:Walker", "CapsuleCollider", {}, "", "a car that runs a pedestrian down kills it"},
        {"every:Walker", "Osuma", {}, "", "shots and blasts kill pedestrians"},
        {"every:Walker > Walker.ragdoll", "", {}, "", "a dead pedestrian leaves a ragdoll"},
        {"every:Walker > Walker.playerKillPrefab", "CivilianDeath", {}, "",
         "running a pedestrian over costs the round money"},
        {"every:Poser", "Poser", {"ragdoll"}, "", "a posing figure falls as a ragdoll when hit"},
        {"every:Poser", "Walker", {"navigator"}, "", "an alarmed posing figure walks off as a pedestrian"},
        {"every:WalkerCop", "WalkerCop", {"navigator", "currentVisibility", "ragdoll"}, "Enemy",
         "officers and raiders on foot chase the car and fall as ragdolls"},
        {"every:WalkerCop", "Osuma", {}, "", "shots and blasts kill officers and raiders on foot"},
        {"every:WalkerCop", "Shooting", {"gunCtrl"}, "", "officers and raiders on foot shoot at the car near them"},
        {"every:PoliceArrest", "PoliceArrest", {"arrestSymbol"}, "", "an officer on foot keeps his arrest symbol"},
        // Trains on the railways and the bells at their crossings.
        {"every:PathCtrl", "PathCtrl", {"controlPath", "common", "vaunut"}, "", "a train runs on each track"},
        {"every:TrainWarningAudio", "TrainWarningAudio", {"myAudio"}, "", "a crossing's bell rings for a train"},
        {"every:TrainWarningAudio", "BoxCollider", {}, "", "a crossing's bell hears the train come"},
        {"tag:LevelCrossing", "CrossingGate", {"bell", "booms"}, "", "a crossing's barriers come down for a train"},
        {"every:TrainControl", "TrainControl", {"mask", "vaunut", "myAudio"}, "",
         "a yard's shuttle runs its siding and turns back at the end of the line"},
        // Robbery spots and their bags.
        {"tag:ScoreSpawnpoint", "MoneySpawnpoint", {"textSign", "highlightTargets", "firePrefab", "exploPrefab"}, "",
         "a robbery spot shows its sign, fires and explosions"},
        {"every:MoneySpawnpoint", "", {}, "ScoreSpawnpoint", "the round finds its robbery spots"},
        {"some:MoneyPooler > MoneyPooler.moneybag", "MoneyBag", {}, "", "bags wait on the spots"},
        {"some:MoneyPooler > MoneyPooler.robber", "Robber", {}, "", "crews run to the car"},
        {"HeistGoal", "HeistGoal", {}, "", "a getaway ends at its goal"},
        // Cars: the round's garage cars, the police and civilian cars, and cars placed in the level.
        {"template:GameManager", "GameManager", {"vehicles", "damageMat"}, "",
         "the round has cars to place and a red copy for hurt"},
        {"template:GameManager > GameManager.vehicles", "Hitpoints", {"particleSpot", "parts", "myMesh", "kopio"}, "",
         "the player's car smokes, burns, sheds parts and leaves a wreck"},
        {"template:Police_*", "Hitpoints", {"particleSpot", "parts", "myMesh", "kopio"}, "",
         "police cars smoke, burn, shed parts and leave a wreck"},
        {"template:Civilian_*", "Hitpoints", {"particleSpot", "parts", "myMesh", "kopio"}, "Civilian",
         "civilian cars smoke, shed parts and alert the police when shot dead"},
        {"every:CarControl", "Hitpoints", {"particleSpot", "parts", "myMesh", "kopio"}, "",
         "cars in the level take damage as they should"},
        // Sound: the map's own ambience and music, the cars' engines and sirens, and the clips
        // of the round, the heist and the pooled effects.
        {"some:LevelSound", "LevelSound", {"ambientStart", "ambientNoCops", "ambientCops", "musicTrack"}, "",
         "the map's own ambience and music play"},
        {"template:GameManager", "GameManager", {"waveUpSFX", "gainMoneySFX", "spendMoneySFX"}, "",
         "wave raises and the bank's spending and gains sound"},
        {"template:GameManager > GameManager.vehicles", "CarEngineSound", {"engineAudio", "car"}, "",
         "the player's car has its engine sound"},
        // Lights: the police light bars, and street lights on their poles.
        {"template:Police_*", "copLight", {"blue", "red"}, "", "police cars flash their light bars in a chase"},
        {"template:GameManager > GameManager.vehicles", "BlinkColor", {"myRend"}, "",
         "the player's car flashes red while a hit cannot hurt it"},
        {"every:StreetLight", "StreetLight", {"myRoot", "lightPrefab"}, "",
         "a street light glows on the dark maps and goes out when its pole breaks"},
        // Dressing that moves or answers the cars.
        {"every:TreeCollision", "TreeCollision", {"trunk", "branches", "particles"}, "",
         "a tree shakes, tilts and drops leaves when a car hits it"},
        {"every:BirdFlyer", "Animation", {"clips"}, "", "birds flap their wings as they fly off"},
        {"every:Highlight", "Highlight", {"mySpawn"}, "", "a robbery spot's sign glows while its bag waits"},
        {"every:GraveRandomizer", "GraveRandomizer", {"graves", "stones"}, "", "the graveyard's stones stand askew"},
        {"every:waves", "MeshFilter", {"mesh"}, "", "the water ripples"},
        // Every map's own dressing: trees, and the signs, flags and fountains of its streets.
        {"some:TreeCollision", "TreeCollision", {}, "", "every map has trees that shake when a car hits them"},
        {"every:Typing", "Typing", {"text", "tm1"}, "", "a neon sign spells out its words"},
        {"every:AnimColor", "MeshRenderer", {}, "", "a neon tube fades between its colours"},
        {"every:AnimRandomizer", "AnimRandomizer", {"rotators"}, "", "flags flap out of step with each other"},
        {"every:ScalePingPong", "MeshRenderer", {}, "", "a fountain's jet rises and falls"},
        {"every:Kohina", "MeshRenderer", {}, "", "a video board flickers with tape noise"},
        {"template:Police_*", "PoliceSiren", {"sirenAudio"}, "", "police cars wail while they chase"},
        {"template:Civilian_*", "CarEngineSound", {"engineAudio", "car"}, "", "traffic is heard going by"},
        {"some:MoneyPooler > MoneyPooler.moneybag", "MoneyBag", {"myAudio"}, "", "a waiting bag shimmers"},
        {"some:MoneyPooler > MoneyPooler.robber", "Robber", {"gotInCarSFX"}, "", "robbers call out as they board"},
        {"some:ExplosionPooler > ExplosionPooler.fiery", "MyAudioSource", {"audioClip"}, "", "explosions bang"},
        {"some:ScorePooler > ScorePooler.money", "MyAudioSource", {"audioClip"}, "", "coins chime as they drop"},
        {"some:ItemPooler > ItemPooler.itemBox", "MyAudioSource", {"audioClip"}, "", "an item box pops up"},
        // The tutorial.
        {"every:Tutoriaali", "Tutoriaali", {"nappi", "napinTeksti", "bg", "subtitle"}, "",
         "the tutorial shows its texts on a plate with a continue button"},
        {"every:TutorialButton", "TutorialButton", {"myRends"}, "", "the tutorial's continue button shows"},
        {"every:TutorialTrigger", "BoxCollider", {"isTrigger"}, "", "driving into a tutorial zone moves the tutorial on"},
        {"every:AlertCops", "AlertCops", {"myText"}, "", "the start countdown shows its numbers"},
        // Interface effects that need their text or renderer.
        {"every:TextLookAtCamera", "TextMesh", {}, "", "a word over a robbery spot turns to the camera"},
        {"every:TextureAnimator", "TextureAnimator", {"m_Textures"}, "", "the tape noise behind the end panels runs"},
        {"every:ColorizeText", "ColorizeText", {"myText"}, "", "the extra life title flickers in"},
        {"every:BlinkAfterCounter", "BlinkAfterCounter", {"myText"}, "", "the continue prompt cycles its colours"},
        {"every:Delayed", "Delayed", {"myRends"}, "", "the continue prompt follows its title"},
        {"every:ArrangeToFront", "ArrangeToFront", {"rendi"}, "", "the edge signs draw over the interface"},
        {"every:TextFreeride", "TextFreeride", {"myText"}, "", "the pause panel notes a practice ride or the chase view"},
    };
    return rules;
}

namespace {

// Where a rule looks: the objects found and a label for each, for the messages.
struct Target {
    // Points into the tree that CheckLevel builds or at a registered template, and owns neither,
    // so a Target must not be kept beyond the check.
    const GameObject* object;
    // Made when the object is found, because the two kinds are named differently: a level object
    // by its path or name, a template by its registered name.
    std::string label;
};

// Visits the object first and then its children in order, depth first. The search by plain name
// relies on this order when it keeps only the first match.
void walk(const Transform* t, const std::function<void(const GameObject*)>& visit) {
    visit(t->gameObject());
    for (const Transform* c : t->children()) walk(c, visit);
}

// Joins the names from just below root down to the object. The climb stops at root, so the
// temporary holder's name stays out of the messages: the shake layer of the chase camera comes out
// as maincamRoot/Tilt/CameraSetting/shakeLayer.
std::string pathOf(const GameObject* go, const GameObject* root) {
    std::string path = go->name();
    for (const Transform* p = go->transform()->parent(); p && p->gameObject() != root; p = p->parent())
        path = p->gameObject()->name() + "/" + path;
    return path;
}

// Looks a component up by its type name. Null stands both for an empty type name and for an object
// that lacks the component, so callers that must tell the two apart test the name first.
const eng::Component* componentOf(const GameObject* go, const std::string& type) {
    return type.empty() ? nullptr : go->GetComponent(type);
}

// A field counts as set when it holds something: a reference that resolved, a template
// name that is known, a non-empty list with no empty entries.
bool isSet(const eng::FieldInfo& f, const json& v) {
    if (v.is_null()) return false;
    if (v.is_string()) {
        const std::string name = v.get<std::string>();
        // A plain string only has to be non-empty. A field of type "template" must also name a
        // registered template, so a misspelt template name counts as not set.
        return !name.empty() && (f.typeName != "template" || eng::Templates::Exists(name));
    }
    if (v.is_array()) {
        if (v.empty()) return false;
        // One null or empty entry spoils the whole list: ["a", ""] is not set, ["a", "b"] is.
        // Entries are not looked up among the templates here; a rule with " > " does that for each
        // name.
        for (const json& e : v)
            if (e.is_null() || (e.is_string() && e.get<std::string>().empty())) return false;
    }
    // Numbers, booleans and objects count as set whatever they hold, so 0 and false pass; for them
    // a rule only asks that the field exists.
    return true;
}

// Reads a field by name through the engine's type information, by having it written out as JSON,
// so the checker needs none of the components' headers. info receives the field's description, or
// null when the type has no field of that name; the returned JSON alone could not tell that case
// from a field that holds null.
json fieldValue(const eng::Component* c, const std::string& field, const eng::FieldInfo** info) {
    std::vector<const eng::FieldInfo*> fields;
    c->type().allFields(fields);
    for (const eng::FieldInfo* f : fields)
        if (f->name == field) {
            json out;
            f->write(c, out);
            *info = f;
            return out;
        }
    *info = nullptr;
    return nullptr;
}

// Runs rules one at a time against one built level and gathers their faults in that order. The
// rule at hand is kept in a member, so the helpers can print its reason without being handed it.
// The tree under root must outlive the Checker.
class Checker {
public:
    Checker(std::string level, const GameObject* root) : level_(std::move(level)), root_(root) {}

    // A rule takes up to three steps: select the objects, move on to the templates that a field of
    // theirs names, and test what was found. When select finds nothing, the later steps have
    // nothing to do, so a missing object gives one fault per rule and not a string of them. Other
    // rules on the same object still report it: without a BulletPooler, each of the four rules
    // that start from it fails with its own reason.
    void run(const ContractRule& rule) {
        // Set before anything else, because fail reads the reason through this pointer and select
        // may already report a fault.
        rule_ = &rule;
        std::string where = rule.where, follow;
        // Only the first " > " splits the rule, so a rule can follow one field and no further.
        if (size_t arrow = where.find(" > "); arrow != std::string::npos) {
            // The 3 skips the characters of " > ". From "some:ItemPooler > ItemPooler.itemBox"
            // follow becomes "ItemPooler.itemBox" and where is left as "some:ItemPooler". follow
            // has to be cut first, since the next step shortens the string it is read from.
            follow = where.substr(arrow + 3);
            where = where.substr(0, arrow);
        }
        std::vector<Target> found = select(where);
        // From here on the rule speaks of the templates, not of the objects that name them: the
        // itemBox rule tests the box for a MyAudioSource, not the pooler.
        if (!follow.empty()) found = templatesNamed(found, follow);
        for (const Target& t : found) check(t);
    }

    // Stays empty when no rule is broken; CheckLevel moves it out after the last rule.
    std::vector<std::string> faults;

private:
    // Puts level, object, fault and reason on one line. In a level named desert without a kill
    // plane, the DestroyZone rule gives: level desert: object "KillPlane": is missing (a car that
    // falls through the ground is destroyed).
    void fail(const std::string& object, const std::string& rule) {
        faults.push_back("level " + level_ + ": " + object + ": " + rule + " (" + rule_->what + ")");
    }

    // Turns the first part of a rule into objects with labels. The prefix tells the form; text
    // without a known prefix is taken as a path or a name. Whether finding nothing is a fault
    // depends on the form and is settled here, since run cannot tell an allowed empty result from
    // a missing object.
    std::vector<Target> select(const std::string& where) {
        std::vector<Target> out;
        // Appends each matching object of the level to out, in walk order. It starts from the
        // holder's children, so the holder itself is never matched.
        auto inLevel = [&](const std::function<bool(const GameObject*)>& match) {
            for (const Transform* c : root_->transform()->children())
                walk(c, [&](const GameObject* go) {
                    if (match(go)) out.push_back({go, "object \"" + pathOf(go, root_) + "\""});
                });
        };
        // rfind with position 0 tests only the start of the string, so a prefix further inside
        // does not count. Finding no object with the tag is no fault: a map without crossings
        // passes the LevelCrossing rule.
        if (where.rfind("tag:", 0) == 0) {
            eng::Name tag(where.substr(4));
            inLevel([&](const GameObject* go) { return go->CompareTag(tag); });
        } else if (where.rfind("every:", 0) == 0 || where.rfind("some:", 0) == 0) {
            // The text after the first colon is the component's type name, whichever of the two
            // words stands before it.
            std::string carried = where.substr(where.find(':') + 1);
            // The component named here only picks the objects. The one the rule asks for may be
            // another, as when every object with an Explodable must also carry a Pushable.
            inLevel([&](const GameObject* go) { return componentOf(go, carried) != nullptr; });
            // Only "some:" and "every:" reach this branch, so the first letter is enough to tell
            // them apart.
            if (out.empty() && where[0] == 's') fail("level", "no object carries " + carried);
        } else if (where.rfind("template:", 0) == 0) {
            std::string name = where.substr(9);
            // A star at the end matches by beginning: "Police_*" becomes the prefix "Police_" and
            // takes each registered template whose name starts that way, while "GameManager" takes
            // that exact name only. All matches become targets, so a fault in one police car shows
            // even when the others pass.
            bool prefix = !name.empty() && name.back() == '*';
            if (prefix) name.pop_back();
            // The registry also holds the level being checked, under a name that starts with
            // "<level contract: ". The template names in the rules here do not match it, and a new
            // prefix should not either.
            for (const std::string& n : eng::Templates::Names())
                if (prefix ? n.rfind(name, 0) == 0 : n == name)
                    if (const GameObject* t = eng::Templates::Get(n)) out.push_back({t, "template \"" + n + "\""});
            // The name is cut from where a second time because the star may have been taken off
            // name; the message then shows "Police_*" as the rule writes it.
            if (out.empty()) fail("template \"" + where.substr(9) + "\"", "is missing");
        } else {
            // A path from the level's roots, or a name found anywhere in the level.
            if (where.find('/') != std::string::npos) {
                // A path leads to one object at most, and the rule's own text serves as its label,
                // so there is no need to rebuild the path.
                if (const Transform* t = root_->transform()->Find(where))
                    out.push_back({t->gameObject(), "object \"" + where + "\""});
            } else {
                inLevel([&](const GameObject* go) { return go->name() == where; });
                // Several objects may share a name, and only the first in walk order is tested. A
                // plain name therefore suits an object that the level holds once; to test several,
                // a rule needs "every:" or "tag:".
                if (out.size() > 1) out.resize(1);
            }
            if (out.empty()) fail("object \"" + where + "\"", "is missing");
        }
        return out;
    }

    // Moves from objects to the templates named in one of their fields, be it a single name or a
    // list. A missing component, an unknown field, a null and an empty list all end in the same
    // fault, such as "needs ItemPooler.itemBox", charged to the object that should name the
    // template.
    std::vector<Target> templatesNamed(const std::vector<Target>& from, const std::string& follow) {
        // The text splits at its first dot: "MoneyPooler.robber" gives the type MoneyPooler and
        // the field robber. Without a dot the whole text is the type and the field name stays
        // empty.
        std::string type = follow.substr(0, follow.find('.'));
        std::string field = follow.find('.') == std::string::npos ? "" : follow.substr(follow.find('.') + 1);
        std::vector<Target> out;
        for (const Target& t : from) {
            const eng::Component* c = componentOf(t.object, type);
            const eng::FieldInfo* info = nullptr;
            // Without the component the value is a JSON null, which yields no names and so runs
            // into the fault below.
            json v = c ? fieldValue(c, field, &info) : json();
            std::vector<std::string> names;
            if (v.is_string()) names.push_back(v.get<std::string>());
            // A value that is no list is swapped for an empty one, because the JSON library walks
            // a plain value as if it were a list of one, and a single name would be taken twice.
            // Entries that are not strings are passed over.
            for (const json& e : v.is_array() ? v : json::array())
                if (e.is_string()) names.push_back(e.get<std::string>());
            // An empty string does count as a name here, so it is handled in the loop below and
            // not by this fault.
            if (names.empty()) fail(t.label, "needs " + follow);
            for (const std::string& n : names) {
                // Exists is asked first, so Get is called only for names the registry knows.
                const GameObject* original = eng::Templates::Exists(n) ? eng::Templates::Get(n) : nullptr;
                // The new label names the template, so later faults point at it and not at the
                // object it came from. Names are not merged: a template listed twice is tested
                // twice.
                if (original) out.push_back({original, "template \"" + n + "\""});
                else fail(t.label, follow + " names the unknown template \"" + n + "\"");
            }
        }
        return out;
    }

    // Tests one target for its tag, its component and then its fields. A wrong tag does not end
    // the test, so an object can show a tag fault and a component fault from the same rule.
    void check(const Target& t) {
        const ContractRule& r = *rule_;
        if (!r.tag.empty() && !t.object->CompareTag(eng::Name(r.tag))) fail(t.label, "needs the tag \"" + r.tag + "\"");
        // A rule without a component is done once the tag is tested. "every:Walker >
        // Walker.ragdoll" has no tag either: it asks only that the field names known templates,
        // which the steps before this have settled.
        if (r.component.empty()) return;
        const eng::Component* c = componentOf(t.object, r.component);
        if (!c) {
            // The test ends here, since without the component each of its fields would only add a
            // fault with the same cause.
            fail(t.label, "needs " + r.component);
            return;
        }
        // Each field that is not set gives a fault of its own, so one run shows them all.
        for (const std::string& field : r.fields) {
            const eng::FieldInfo* info = nullptr;
            json v = fieldValue(c, field, &info);
            // info is tested first because isSet needs a description to refer to. It is null when
            // the component has no such field, so a field name misspelt in a rule also shows up as
            // "needs ... set".
            if (!info || !isSet(*info, v)) fail(t.label, "needs " + r.component + "." + field + " set");
        }
    }

    std::string level_;
    // The holder above the level's top objects. It is not owned, and must not be null, since
    // select reads its children without a test.
    const GameObject* root_;
    // Null until the first rule runs, so fail and check may only be called from within run. It
    // points at the caller's rule and does not copy it.
    const ContractRule* rule_ = nullptr;
};

}  // namespace

// The rules come from the caller, so the same check serves levels and test scenes. The scene must
// be a JSON object, since value throws on other kinds. Faults come back in the order of the rules,
// and an empty list means that none was broken.
std::vector<std::string> CheckLevel(const json& scene, const std::vector<ContractRule>& rules) {
    // A scene without a name is still checked; its faults then start with "level ?".
    const std::string level = scene.value("name", std::string("?"));
    // The level's objects are built under one template root, where nothing comes alive and
    // references resolve from the root as they do from the scene's roots.
    const std::string holder = "<level contract: " + level + ">";
    // The builder refers to scene without copying it, and the registry keeps the builder. The
    // second Register below puts an empty one in its place while scene is still alive, so a new
    // return must not be added between the two calls.
    eng::Templates::Register(holder, [&scene](GameObject* root) {
        eng::LoadContext ctx;
        ctx.file = "level " + scene.value("name", std::string("?"));
        // A scene without "objects" builds an empty tree, and the rules that need an object then
        // report what is missing.
        for (const json& o : scene.value("objects", json::array())) eng::data::CreateObject(o, root, ctx);
        // Paths are looked up from the holder, so they begin with the name of a top object. A path
        // that leads nowhere gives null. This has to be set before the deferred steps run.
        ctx.resolve = [root](std::string_view p) -> GameObject* {
            Transform* t = root->transform()->Find(p);
            return t ? t->gameObject() : nullptr;
        };
        // Run last, once the whole list is built, so that a reference can reach an object that
        // comes later in the list than the one holding it.
        for (auto& d : ctx.deferred) d();
    });
    std::vector<std::string> faults;
    // The registry owns the tree and drops it below, so the pointer is good only within this
    // block.
    if (const GameObject* root = eng::Templates::Get(holder)) {
        Checker checker(level, root);
        for (const ContractRule& rule : rules) checker.run(rule);
        // Moved out before the Checker ends with this block. The faults are plain text and hold no
        // pointer into the tree, so they can be returned after it is gone.
        faults = std::move(checker.faults);
    }
    // Registering again drops the built tree.
    eng::Templates::Register(holder, [](GameObject*) {});
    return faults;
}

}  // namespace mapbuilder
