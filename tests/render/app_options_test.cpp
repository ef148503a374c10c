// The game's command line.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/app/app.h"
#include "engine/core/log.h"
#include "engine/core/time.h"

namespace {

// Checks the command line from parsing to exit code. ParseOptions fills an Options and, on
// failure, an error text that must contain a telling phrase. Run takes such an Options and returns
// 0 for success, 2 for an unknown scene and 1 for a screenshot asked of a headless run.
TEST(AppOptions, ArgumentsParseOrNameTheirProblem) {
    struct Case {
        std::vector<std::string> args;
        bool ok;
        const char* errorPart;
    };
    const Case cases[] = {
        {{}, true, ""},
        {{"--scene", "demo", "--frames", "10", "--screenshot", "a.png", "--headless", "--size", "800x600"}, true, ""},
        {{"--frames"}, false, "needs a value"},
        {{"--frames", "0"}, false, "above 0"},
        {{"--frames", "ten"}, false, "above 0"},
        {{"--size", "800"}, false, "WIDTHxHEIGHT"},
        {{"--fly"}, false, "unknown argument"},
    };
    for (const Case& c : cases) {
        // Fresh options and error text for each case keep one case's results out of the next.
        eng::app::Options o;
        std::string error;
        EXPECT_EQ(eng::app::ParseOptions(c.args, o, error), c.ok) << error;
        EXPECT_NE(error.find(c.errorPart), std::string::npos) << error;
    }
    eng::app::Options o;
    std::string error;
    ASSERT_TRUE(eng::app::ParseOptions({"--scene", "demo", "--frames", "10", "--size", "800x600"}, o, error));
    EXPECT_EQ(o.scene, "demo");
    EXPECT_EQ(o.frames, 10);
    EXPECT_EQ(o.width, 800);
    EXPECT_EQ(o.height, 600);
}

TEST(AppOptions, UnknownSceneOrScreenshotWithoutWindowFailsClearly) {
    eng::app::Options o;
    o.headless = true;
    o.scene = "no such scene";
    EXPECT_EQ(eng::app::Run(o), 2);
    o.scene = "demo";
    o.screenshot = "x.png";
    EXPECT_EQ(eng::app::Run(o), 1);
    // The same options are reused, so the screenshot has to go before the headless run can
    // succeed; three frames keep that run short.
    o.screenshot.clear();
    o.frames = 3;
    EXPECT_EQ(eng::app::Run(o), 0);
}

TEST(AppOptions, NoDisplayFallsBackToHeadlessWithOneLine) {
    // SDL's dummy video driver has no display to open, as on a machine without one.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    eng::app::Options o;
    o.scene = "demo";
    o.frames = 2;
    // Capture starts before Run so that the fallback line, printed during the run, can be counted.
    eng::Debug::StartCapture();
    EXPECT_EQ(eng::app::Run(o), 0);
    EXPECT_TRUE(eng::Application::isHeadless());
    EXPECT_EQ(eng::Debug::CountCaptured("running headless"), 1);
}

}  // namespace
