// The video options and the map's look on a camera: the profile by map, which option
// switches which effect and when it is read, post-processing taken off at the lowest quality,
// antialiasing decided when the camera starts, the orthographic size by screen shape, and
// the effects a real round's chase camera runs.
#include <gtest/gtest.h>

#include "engine/core/gameobject.h"
#include "engine/render/post_effects.h"
#include "engine/render/screen.h"
#include "presentation/CameraTransition.h"
#include "presentation/FXCamera.h"
#include "presentation/PostProcessingSettings.h"
#include "presentation/ResoFixer.h"
#include "presentation/VideoFXSetting.h"
#include "tests/game_flow/flow_fixture.h"
#include "tests/support/sim_run.h"

namespace {

using eng::GameObject;
using eng::PlayerPrefs;
using flow_test::FlowTest;

class VideoOptions : public FlowTest {
public:
    void SetUp() override {
        FlowTest::SetUp();
        eng::SceneManager::LoadScene("testlevel");
        frames(2);
    }
    // A camera with a profile that has bloom off and everything else on.
    GameObject* camera(bool useUpdate) {
        eng::PostProfile p;
        p.vignette.enabled = p.grain.enabled = p.motionBlur.enabled = p.colorGrading.enabled = true;
        eng::PostProfiles::Register("test look", p);
        GameObject* go = GameObject::Create("Look Camera");
        go->SetActive(false);
        go->AddComponent<eng::Camera>();
        go->AddComponent<eng::PostProcessing>()->profileName = "test look";
        go->AddComponent<PostProcessingUserSettings>()->useUpdate = useUpdate;
        go->AddComponent<PostProcessingUserSettings2>()->useUpdate = useUpdate;
        go->SetActive(true);
        return go;
    }
    static std::string passes(GameObject* go) { return go->GetComponent<eng::PostProcessing>()->passes(); }
};

TEST_F(VideoOptions, TheMapIndexChoosesTheProfileAndTheSky) {
    const struct { const char* scene; int index; } cases[] = {
        {"desert", 0}, {"winter", 1}, {"peaks", 2}, {"dtroit", 3}, {"vegas", 4}, {"title", 0}, {"arena", 0}};
    for (const auto& c : cases) EXPECT_EQ(MapLookIndex(c.scene), c.index) << c.scene;
}

// An effect the profile has off stays off on a camera that reads the options once; a camera
// that reads them every frame follows every flag, and grading follows its own option.
TEST_F(VideoOptions, TheOptionsSwitchTheProfilesEffectsOnceOrEveryFrame) {
    for (const char* key : {"Bloom", "Vignette", "ColorGrading"}) PlayerPrefs::SetInt(key, 1);
    PlayerPrefs::SetInt("Noise", 0);
    const struct { bool useUpdate; const char* before; const char* after; } cases[] = {
        {false, "colorGrading,vignette", "colorGrading,vignette"},
        {true, "colorGrading,vignette", "bloom,vignette,grain"},
    };
    for (const auto& c : cases) {
        GameObject* go = camera(c.useUpdate);
        EXPECT_EQ(passes(go), c.before) << c.useUpdate;
        // The shared profile is never changed: the camera works on a copy.
        EXPECT_FALSE(eng::PostProfiles::Find("test look")->bloom.enabled);
        PlayerPrefs::SetInt("Noise", 1);
        PlayerPrefs::SetInt("ColorGrading", 0);
        frames(1);
        EXPECT_EQ(passes(go), c.after) << c.useUpdate;
        go->SendMessage("DisableMotionBlur");
        PlayerPrefs::SetInt("Noise", 0);
        PlayerPrefs::SetInt("ColorGrading", 1);
        eng::Destroy(go);
        frames(1);
    }
}

TEST_F(VideoOptions, TheLowestQualityTakesPostProcessingOffTheCamera) {
    const struct { int quality; bool stays; } cases[] = {{-1, false}, {0, false}, {1, true}};
    for (const auto& c : cases) {
        if (c.quality < 0) PlayerPrefs::DeleteKey("SetQuality");
        else PlayerPrefs::SetInt("SetQuality", c.quality);
        GameObject* go = camera(false);
        go->AddComponent<PostProcessingUserSettings3>();
        frames(1);
        EXPECT_EQ(go->GetComponent<eng::PostProcessing>() != nullptr, c.stays) << c.quality;
        eng::Destroy(go);
        frames(1);
    }
}

TEST_F(VideoOptions, AntialiasingIsDecidedWhenTheCameraStarts) {
    const int top = static_cast<int>(eng::QualitySettings::names().size()) - 1;
    for (int start : {top, top - 1}) {
        eng::QualitySettings::SetQualityLevel(start);
        GameObject* go = GameObject::Create("FX");
        go->AddComponent<eng::Camera>();
        auto* tape = go->AddComponent<eng::TapeDistortion>();
        auto* aa = go->AddComponent<eng::Antialiasing>();
        auto* fx = go->AddComponent<VideoFXSetting>();
        fx->effect = eng::Handle<eng::TapeDistortion>(tape);
        fx->antialias = eng::Handle<eng::Antialiasing>(aa);
        PlayerPrefs::SetInt("VideoFX", 0);
        frames(2);
        EXPECT_EQ(aa->enabled(), start == top) << start;
        EXPECT_FALSE(tape->enabled());
        eng::QualitySettings::SetQualityLevel(start == top ? 0 : top);
        PlayerPrefs::SetInt("VideoFX", 1);
        frames(1);
        EXPECT_EQ(aa->enabled(), start == top) << "a quality changed while the camera runs leaves it";
        EXPECT_TRUE(tape->enabled());
        eng::Destroy(go);
        frames(1);
    }
}

TEST_F(VideoOptions, TheOrthographicSizeFollowsTheScreenShape) {
    ResoFixer r;
    const struct { float aspect, size; } cases[] = {{4.0f / 3, 6.7f}, {1.5f, 6},    {1.6f, 5.6f},
                                                    {16.0f / 9, 5},   {19.5f / 9, 5}, {21.0f / 9, 4.85f}};
    for (const auto& c : cases) EXPECT_FLOAT_EQ(r.SizeFor(c.aspect), c.size) << c.aspect;
}

// The glitch drives the effect camera's tape distortion; switching "VideoFX" off stops it
// at once and takes the fringed vignette away; "CRTBlur" reaches the colour bleed next frame.
TEST_F(VideoOptions, TheSceneChangeGlitchDrivesTheTapeDistortion) {
    startThroughPreload();
    GameObject* camFx = GameObject::Find("Camera_FX");
    ASSERT_TRUE(camFx);
    auto* tape = camFx->GetComponent<eng::TapeDistortion>();
    auto* glitch = camFx->GetComponent<CameraTransition>();
    ASSERT_TRUE(tape && glitch);
    frames(60);  // the glitch of the way to the title is over
    EXPECT_FALSE(tape->tapeNoise);
    glitch->Vaihto();
    EXPECT_TRUE(tape->tapeNoise);
    frames(3);
    EXPECT_LE(tape->screenLines, 240.0f);
    EXPECT_FLOAT_EQ(tape->screenLines, glitch->screenLines);
    EXPECT_LT(tape->tapeNoiseAmount, 0.64f);
    camFx->SendMessage("Activate", false);
    EXPECT_FALSE(tape->tapeNoise);
    EXPECT_FLOAT_EQ(tape->screenLines, 240.0f);
    EXPECT_FALSE(camFx->GetComponent<eng::VignetteAberration>()->enabled());
    for (int on : {1, 0}) {
        PlayerPrefs::SetInt("CRTBlur", on);
        frames(1);
        EXPECT_EQ(tape->colorBleed, on == 1);
        EXPECT_EQ(tape->signalNoise, on == 1);
    }
}

// A round on "dtroit" through the headless runner, with the options a player switched on
// stored before the start: the chase camera runs the map's sky, its blur effects, bloom,
// grading and vignette, and clears to Motor Bay's own sky.
TEST_F(VideoOptions, ARoundOnDtroitShowsTheChaseCamerasEffects) {
    for (const char* key : {"Bloom", "Vignette", "ColorGrading", "TiltShift"}) PlayerPrefs::SetInt(key, 1);
    PlayerPrefs::SetInt("SetQuality", 1);
    PlayerPrefs::Save();
    const std::string camera = "maincamRoot/Tilt/CameraSetting/shakeLayer/Main Camera";
    test::SimRun run = test::RunSim("200 print " + camera + ":PostProcessing.passes," + camera + ":Camera.backgroundColor\n",
                                    {"--scene", "dtroit", "--frames", "201", "--every", "100000", "--prefs",
                                     PlayerPrefs::Folder(), "--print", "frame"});
    ASSERT_EQ(run.code, 0) << run.err;
    ASSERT_GE(run.rows.size(), 1u) << run.out;
    EXPECT_EQ(run.rows[0][camera + ":PostProcessing.passes"], "sky,depthOfField,tiltShift,bloom,colorGrading,vignette");
    EXPECT_EQ(run.rows[0][camera + ":Camera.backgroundColor"], "#2B2E44FF");
}

}  // namespace
