// Frame capture: which folder names are taken, where the pictures go and what they are called.
#include <gtest/gtest.h>

#include <filesystem>

#include "devtools/DevTools.h"
#include "devtools/VideoCaptureCS.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/render/render_module.h"
#include "tests/services/temp_folder.h"

namespace {

TEST(VideoCapture, OnlyPlainFolderNamesAreTaken) {
    struct Case {
        const char* name;
        bool taken;
    } cases[] = {{"clips", true},    {"take 2", true},  {"", false},        {".", false}, {"..", false},
                 {"a/b", false},     {"../up", false},  {"/tmp/clips", false}, {"a\\b", false}};
    for (const Case& c : cases) {
        ASSERT_TRUE(VideoCaptureCS::SetCaptureFolder("before"));
        eng::Debug::StartCapture();
        EXPECT_EQ(VideoCaptureCS::SetCaptureFolder(c.name), c.taken) << c.name;
        EXPECT_EQ(eng::Debug::CountCaptured("VideoCaptureCS"), c.taken ? 0 : 1) << c.name;
        eng::Debug::StopCapture();
        // A refused name leaves the folder in use as it was.
        EXPECT_EQ(VideoCaptureCS::CaptureFolder(), c.taken ? std::string(c.name) : "before") << c.name;
        EXPECT_EQ(devtools::StartCapture(c.name), c.taken) << c.name;
    }
    eng::Engine::Reset();
}

TEST(VideoCapture, FreshFolderAndShotNames) {
    test::TempFolder root;
    EXPECT_EQ(VideoCaptureCS::FreeFolder(root.path(), "videokaappaus").filename(), "videokaappaus");
    std::filesystem::create_directories(root.file("videokaappaus"));
    std::filesystem::create_directories(root.file("videokaappaus1"));
    EXPECT_EQ(VideoCaptureCS::FreeFolder(root.path(), "videokaappaus").filename(), "videokaappaus2");
    EXPECT_EQ(VideoCaptureCS::ShotName(7), "shot 0007.png");
    EXPECT_EQ(VideoCaptureCS::ShotName(12345), "shot 12345.png");
}

// Without a named folder, or without a window, a capture writes nothing and leaves game time
// alone.
TEST(VideoCapture, NothingIsWrittenWithoutAFolderOrAWindow) {
    test::TempFolder cwd;
    auto before = std::filesystem::current_path();
    std::filesystem::current_path(cwd.path());
    for (const char* folder : {"", "clips"}) {
        eng::Engine::Reset();
        if (*folder) ASSERT_TRUE(VideoCaptureCS::SetCaptureFolder(folder));
        else VideoCaptureCS::SetCaptureFolder("x/y");  // refused: nothing named
        auto* cap = eng::GameObject::Create("cap")->AddComponent<VideoCaptureCS>();
        eng::Engine::HeadlessFrames(5);
        EXPECT_FALSE(cap->capturing) << folder;
        EXPECT_EQ(eng::Time::captureFramerate(), 0) << folder;
        EXPECT_TRUE(std::filesystem::is_empty(cwd.path())) << folder;
    }
    std::filesystem::current_path(before);
    eng::Engine::Reset();
}

// A picture that could not be written ends the capture, instead of failing every frame.
TEST(VideoCapture, AFailedWriteStopsTheCapture) {
    eng::Engine::Reset();
    auto* cap = eng::GameObject::Create("cap")->AddComponent<VideoCaptureCS>();
    eng::Engine::HeadlessFrames(1);
    cap->capturing = true;
    cap->finalKansio = "clips/videokaappaus";
    eng::Time::setCaptureFramerate(30);
    eng::render::RenderModule::get().captureFailed = true;
    eng::Engine::HeadlessFrames(2);
    EXPECT_FALSE(cap->capturing);
    EXPECT_EQ(eng::Time::captureFramerate(), 0);
    eng::render::RenderModule::get().captureFailed = false;
    eng::Engine::Reset();
}

}  // namespace
