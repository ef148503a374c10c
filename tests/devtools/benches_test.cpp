// The car benches and the service test panels: size records, the size bench's wraps and
// wheel reading, the assembly bench's limits and its brakes, and the panels' buttons.
#include <gtest/gtest.h>

#include <string>

#include "devtools/Autotehdas.h"
#include "devtools/CarSizeTester.h"
#include "devtools/ServicePanels.h"
#include "engine/app/script_input.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/gui/gui.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/wheel_collider.h"
#include "engine/render/renderer.h"
#include "engine/render/screen.h"
#include "services/GPManager.h"
#include "services/MainosManager.h"
#include "tests/support/sim_run.h"

namespace {

// Holds the key for the given number of frames. The one frame after the release lets the bench see
// the key up, so a second press of the same key counts as a new one.
void press(const char* key, int hold = 1) {
    eng::GetScriptInput()->key(key, true);
    eng::Engine::HeadlessFrames(hold);
    eng::GetScriptInput()->key(key, false);
    eng::Engine::HeadlessFrames(1);
}

TEST(VehicleDimensions, KeepsTheSizeClassInRangeAndSaysItsSpecs) {
    struct Case {
        int sizeClass;
        const char* name;
        float half;
    } cases[] = {{-1, "SMALL", 1.45f}, {0, "SMALL", 1.45f}, {1, "MEDIUM", 1.6f}, {5, "LARGE", 1.8f}};
    for (const Case& c : cases) {
        VehicleDimensions d(3, "BUSTER", c.sizeClass, 0.9f);
        EXPECT_EQ(d.sizeClassName, c.name) << c.sizeClass;
        EXPECT_FLOAT_EQ(d.wheelbaseHalf, c.half);
        EXPECT_FLOAT_EQ(d.wheelbaseFull, 2 * c.half);
    }
    // The record takes half measures and the text gives full ones: LARGE is 2 * 1.8 = 3.6 m, and
    // the axle is 2 * 1.12 = 2.24 m.
    EXPECT_EQ(VehicleDimensions(1, "VAN", 2, 1.12f).Specs(),
              "Car ID1| name: VAN size: LARGE\nwheelbase:3.6m, wheelAxis:2.24m, wheelType:0, wheelSize:0.36m");
    // A record made without arguments has its own measures: a wheelbase of 6 belongs to none of
    // the size classes, whose longest is 3.6.
    const VehicleDimensions unbuilt;
    EXPECT_FLOAT_EQ(unbuilt.wheelbaseFull, 6);
    EXPECT_FLOAT_EQ(unbuilt.wheelAxisFull, 2);
}

TEST(CarSizeTester, TheCatalogueRecordsAreMadeOnce) {
    eng::Engine::Reset();
    auto* bench = eng::GameObject::Create("bench")->AddComponent<CarSizeTester>();
    eng::Debug::StartCapture();
    bench->Testinen();
    // The second call must neither add records nor log them again; making them anew would give 52
    // lines instead of 26.
    bench->Testinen();
    const int lines = eng::Debug::CountCaptured("| name: ");
    eng::Debug::StopCapture();
    ASSERT_TRUE(bench->carDimensionsDictionary);
    EXPECT_EQ(bench->carDimensionsDictionary->size(), 26u);
    EXPECT_EQ(lines, 26);
    EXPECT_EQ(bench->carDimensionsDictionary->at("ROADKING").index, 25);
    EXPECT_FLOAT_EQ(bench->carDimensionsDictionary->at("ROADKING").wheelAxisFull, 2.24f);
}

// The bench scene itself: the keys step round the ends of each list, and the wheel a hair
// over 40 cm reads as 40, with the bench lifted to stand on it.
TEST(CarSizeTester, StepsRoundItsListsAndReadsTheWheel) {
    // The print line at frame 40 gives the first row and the --print list the second, at the end
    // of the 80 frames. The later keys go on from the choices of the first row: right takes car 25
    // round to 0, and three ups from wheel 3 end on the 40 cm model.
    const test::SimRun run = test::RunSim(
        "10 key down left\n11 key up left\n20 key down down\n21 key up down\n30 key down p\n31 key up p\n"
        "40 print Bench:CarSizeTester.chosen,Bench:CarSizeTester.chosenWheel,Bench:CarSizeTester.chosenPaint,"
        "Bench:CarSizeTester.carMeshName\n"
        "50 key down right\n51 key up right\n60 key down up\n61 key up up\n62 key down up\n63 key up up\n"
        "64 key down up\n65 key up up\n",
        {"--scene", "carSizeBench", "--frames", "80", "--print",
         "Bench:CarSizeTester.chosen,Bench:CarSizeTester.chosenWheel,Bench:CarSizeTester.wheelMeshName,"
         "Bench:CarSizeTester.currentWheelRadius,Bench:CarSizeTester.currentWheelDiameter,Bench:Transform.position"});
    ASSERT_EQ(run.code, 0) << run.err;
    ASSERT_EQ(run.rows.size(), 2u);
    const auto& back = run.rows[0];
    EXPECT_EQ(back["Bench:CarSizeTester.chosen"], 25);
    EXPECT_EQ(back["Bench:CarSizeTester.chosenWheel"], 3);
    // The mesh name has an underscore, while the catalogue key for the same index 25 is ROADKING.
    EXPECT_EQ(back["Bench:CarSizeTester.carMeshName"], "ROAD_KING");
    const auto& on = run.rows[1];
    EXPECT_EQ(on["Bench:CarSizeTester.chosen"], 0);
    EXPECT_EQ(on["Bench:CarSizeTester.wheelMeshName"], "rengas40");
    EXPECT_FLOAT_EQ(on["Bench:CarSizeTester.currentWheelRadius"].get<float>(), 0.4f);
    EXPECT_FLOAT_EQ(on["Bench:CarSizeTester.currentWheelDiameter"].get<float>(), 0.8f);
    // The height equals the wheel radius. It is compared exactly, so the expected number is the
    // float 0.4 written out as a double.
    EXPECT_EQ(on["Bench:Transform.position"], nlohmann::json::array({0.0, 0.4000000059604645, 14.0}));
}

// Gives each test a fresh engine with a ground, a bare car and a bench that has three wheel models
// and three bodies to choose from.
class AssemblyBench : public ::testing::Test {
protected:
    void SetUp() override {
        eng::Engine::Reset();
        eng::GameObject* ground = eng::GameObject::Create("ground");
        ground->transform()->setPosition({0, -0.5f, 0});
        ground->transform()->setLocalScale({40, 1, 40});
        ground->AddComponent<eng::BoxCollider>();
        car = eng::GameObject::Create("car");
        bench = eng::GameObject::Create("bench")->AddComponent<Autotehdas>();
        bench->car = car->transform();
        bench->wheelMesh = {eng::Meshes::Get("rengas32"), eng::Meshes::Get("rengas36"), eng::Meshes::Get("rengas40")};
        for (int i = 0; i < 3; ++i) bench->carObjects.push_back(eng::GameObject::Create("body" + std::to_string(i)));
        // The first frame comes after the car, models and bodies are set, so the bench's frame
        // work does not meet them empty.
        eng::Engine::HeadlessFrames(1);
    }
    eng::GameObject* car = nullptr;
    Autotehdas* bench = nullptr;
};

TEST_F(AssemblyBench, ReturnTwiceBuildsOnceAndAJumpBeforeDoesNothing) {
    // Return is what gives the car its Rigidbody; space before it must not add one.
    press("space");
    EXPECT_EQ(car->GetComponent<eng::Rigidbody>(), nullptr);
    press("return");
    press("return");
    EXPECT_TRUE(bench->wheelsCreated);
    // Four wheels after two presses: a second build would have left eight children here.
    EXPECT_EQ(bench->carWheelsParent->childCount(), 4);
    EXPECT_NE(car->GetComponent<eng::Rigidbody>(), nullptr);
    EXPECT_NE(car->GetComponent<eng::CapsuleCollider>(), nullptr);
}

TEST_F(AssemblyBench, TheMeasurementsStopAtTheirLimitsAndTheWheelModelsWrap) {
    press("return");
    struct Case {
        const char* key;
        // The rows run on one bench, each from where the last one stopped. Left has the whole way
        // from 5 down to 1 to cover, and the wheelbase stays at 1 while down and up move only the
        // axle. The holds run into the limits, so the values checked are the stops themselves.
        int frames;
        float wheelbase, axle;
    } cases[] = {{"right", 150, 5, 2}, {"left", 240, 1, 2}, {"down", 150, 1, 4}, {"up", 240, 1, 1.44f}};
    for (const Case& c : cases) {
        press(c.key, c.frames);
        EXPECT_FLOAT_EQ(bench->wheelbase, c.wheelbase) << c.key;
        EXPECT_FLOAT_EQ(bench->wheelAxis, c.axle) << c.key;
    }
    // With three models, q steps back from 0 to 2 and e steps on from 2 to 0.
    press("q");
    EXPECT_EQ(bench->chosenWheelMesh, 2);
    press("e");
    EXPECT_EQ(bench->chosenWheelMesh, 0);
    // Keys past the bodies there are choose nothing.
    press("3");
    EXPECT_EQ(bench->currentCarObject, 2);
    // Key 3 chose index 2, the last body. Key 5 would mean index 4, so the choice stays where it
    // was.
    press("5");
    EXPECT_EQ(bench->currentCarObject, 2);
    EXPECT_FALSE(bench->carObjects[0]->activeSelf());
}

TEST_F(AssemblyBench, ReleasingFReleasesTheBrakes) {
    press("return");
    // The key is set directly, not through press(), because the torque has to be read while F is
    // still down.
    eng::GetScriptInput()->key("f", true);
    eng::Engine::HeadlessFrames(2);
    EXPECT_GT(bench->myWheelCollider[0]->brakeTorque(), 1e6f);
    eng::GetScriptInput()->key("f", false);
    eng::Engine::HeadlessFrames(2);
    // Every wheel must come back to exactly 0, or the car would go on dragging after the release.
    for (const auto& w : bench->myWheelCollider) EXPECT_EQ(w->brakeTorque(), 0);
}

TEST(ServicePanels, ButtonsAreAQuarterOfTheScreenAndNeedTheirManager) {
    eng::Engine::Reset();
    // The size is reported before the panels are made, so theirs come from it: 1920 / 4 = 480 and
    // 1080 / 4 = 270.
    eng::Screen::ReportSize(1920, 1080);
    auto* tester = eng::GameObject::Create("tester")->AddComponent<GPTester>();
    auto* orphan = eng::GameObject::Create("orphan")->AddComponent<GPTesterNoInstance>();
    eng::GameObject::Create("ads")->AddComponent<MainosDebug>();
    eng::Engine::HeadlessFrames(2);
    EXPECT_EQ(tester->buttonWidth, 480);
    EXPECT_EQ(tester->buttonHeight, 270);
    EXPECT_EQ(orphan->buttonWidth, 480);
    EXPECT_TRUE(eng::GUI::LastCaptions().empty());  // no services manager, no advert manager
}

// With the managers there, a press signs in, and the advert panel asks for a rewarded video.
TEST(ServicePanels, PressesReachTheManagers) {
    eng::Engine::Reset();
    eng::GameObject* managers = eng::GameObject::Create("managers");
    auto* services = managers->AddComponent<GPManager>();
    auto* ads = managers->AddComponent<MainosManager>();
    eng::GameObject::Create("tester")->AddComponent<GPTester>();
    eng::GameObject::Create("ads")->AddComponent<MainosDebug>();
    eng::Engine::HeadlessFrames(2);
    const auto& captions = eng::GUI::LastCaptions();
    for (const char* c : {"REPORT ACHIEVEMENT", "SHOW\nLEADERBOARD", "Request\nRewarded Video", "Destroy\nInterstitial"})
        EXPECT_NE(std::find(captions.begin(), captions.end(), c), captions.end()) << c;
    // Only the start of this caption is compared, since the rank follows the # sign.
    EXPECT_TRUE(std::any_of(captions.begin(), captions.end(),
                            [](const std::string& c) { return c.rfind("GET RANK\n#", 0) == 0; }));
    // The manager signs in as it starts; the panel signs out and in again.
    ASSERT_TRUE(services->IsUserAuthenticated());
    // The caption carries the sign-in state, so the button has another name after each press, and
    // the frames between let the panel draw it anew.
    eng::GUI::PressButton("SIGN OUT,\nsigned: True");
    eng::Engine::HeadlessFrames(2);
    EXPECT_FALSE(services->IsUserAuthenticated());
    eng::GUI::PressButton("SIGN IN,\nsigned: False");
    eng::Engine::HeadlessFrames(2);
    EXPECT_TRUE(services->IsUserAuthenticated());
    // Dropping the held video first makes the check at the end rest on the request, which gets 120
    // frames to load one.
    ads->rewardedHeld = false;
    eng::GUI::PressButton("Request\nRewarded Video");
    eng::Engine::HeadlessFrames(120);
    EXPECT_TRUE(ads->isRewardedVideoLoaded());
}

}  // namespace
