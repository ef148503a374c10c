/*
 * Points the data path at a temporary folder, writes files there and checks which of them
 * Resources finds by name. The data path is global, so the fixture saves it before the change and
 * puts it back afterwards.
 */
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/data/resources.h"
#include "tests/services/temp_folder.h"

using eng::Resources;

namespace {

class ResourcesTest : public ::testing::Test {
protected:
    void SetUp() override {
        saved = eng::Application::dataPath();
        eng::Application::setDataPath(dir.path().c_str());
    }
    void TearDown() override { eng::Application::setDataPath(saved.c_str()); }
    test::TempFolder dir;
    std::string saved;
};

TEST_F(ResourcesTest, LoadsTextByNameWhateverItsExtension) {
    dir.write("text/dravstrings.csv", "lang_loading,lang_settings\r\nLOADING,SETTINGS\n");
    dir.write("text/notes.txt", "\xEF\xBB\xBFhello");
    EXPECT_EQ(Resources::LoadText("dravstrings"), "lang_loading,lang_settings\r\nLOADING,SETTINGS\n");
    EXPECT_EQ(Resources::LoadText("notes"), "hello");  // byte-order mark dropped
    EXPECT_TRUE(Resources::HasText("dravstrings"));
}

TEST_F(ResourcesTest, MissingOrUnusableResourcesGiveEmptyTextAndOneLogLine) {
    // The length is given because a string built from the literal alone would end at the zero
    // byte.
    dir.write("text/binary.dat", std::string("ab\0cd", 5));
    dir.write("secret.csv", "outside the text folder");
    // The file behind "../secret" exists, so it is the name that must be refused. Each name gets
    // its own capture, which ties the one log line to that name.
    for (const char* name : {"nothing", "binary", "../secret", "text/dravstrings", ""}) {
        eng::Debug::StartCapture();
        EXPECT_EQ(Resources::LoadText(name), "") << name;
        EXPECT_EQ(eng::Debug::Captured().size(), 1u) << name;
        eng::Debug::StopCapture();
    }
    EXPECT_FALSE(Resources::HasText("nothing"));
}

}  // namespace
