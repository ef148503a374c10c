// The announcer's notices in front of the interface camera: one at a time, each typed, a
// coloured word whole, cut off with " --" at a game over, and the depth back to 0 when free.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/engine.h"
#include "engine/core/gameobject.h"
#include "engine/core/templates.h"
#include "engine/render/text_mesh.h"
#include "game/GameManager.h"
#include "ui/ChallengeManager.h"

namespace {

using eng::GameObject;

class Notices : public ::testing::Test {
public:
    ChallengeManager* cm = nullptr;
    // A fatal failure in SetUp keeps the test body from running, so the tests can use cm without
    // checking it.
    void SetUp() override {
        GameObject* original = eng::Templates::Get("ChallengeManager");
        ASSERT_NE(original, nullptr);
        cm = eng::Instantiate(original, {}, eng::Quaternion::identity())->GetComponent<ChallengeManager>();
        ASSERT_NE(cm, nullptr);
    }
    static void frames(int n) { eng::Engine::HeadlessFrames(n); }
    // Finds a notice by its clone's name. Null means that no such notice is up, which the tests
    // also use to see that one has gone.
    static eng::TextMesh* shown(const char* name) {
        GameObject* o = GameObject::Find(name);
        return o ? o->GetComponent<eng::TextMesh>() : nullptr;
    }
};

TEST_F(Notices, ShoutsTakeTurnsAndHomerunWaits) {
    cm->Shout("one");
    cm->Shout("two");
    cm->Shout("three");
    cm->Homerun();
    // Half a second in, the first notice is fully typed. The waits of 138 frames, 2.3 s at 60 a
    // second, keep each later check at the same point of its notice.
    frames(30);
    ASSERT_NE(shown("NoticeSpeech(Clone)"), nullptr);
    EXPECT_EQ(shown("NoticeSpeech(Clone)")->text, "one");
    // Each shows for 2.3 s; the next starts only when the one before has gone.
    frames(138);
    ASSERT_NE(shown("NoticeSpeech(Clone)"), nullptr);
    EXPECT_EQ(shown("NoticeSpeech(Clone)")->text, "two");
    frames(138 * 2);
    ASSERT_NE(shown("NoticeLine(Clone)"), nullptr);
    EXPECT_EQ(shown("NoticeLine(Clone)")->text, "\"HOMERUN\"");
    EXPECT_EQ(shown("NoticeSpeech(Clone)"), nullptr);
    // Frame 564 in all, past the 552 that four notices take.
    frames(120);
    EXPECT_FALSE(cm->busy);
    EXPECT_EQ(cm->zIndex, 0) << "free again, so the next notice starts at the front";
}

TEST_F(Notices, AColouredWordIsTypedWholeAndAGameOverCutsTheLine) {
    cm->Shout("go <color=#F2093EFF>NOW</color>!");
    frames(1);
    eng::TextMesh* text = shown("NoticeSpeech(Clone)");
    ASSERT_NE(text, nullptr);
    for (int i = 0; i < 12; ++i) {
        // Read frame by frame while the line is typed: a colour tag that is open but not yet
        // closed would fail at once.
        const std::string now = text->text;
        EXPECT_TRUE(now.find("<color") == std::string::npos || now.find("</color>") != std::string::npos) << now;
        frames(1);
    }
    EXPECT_EQ(text->text, "go <color=#F2093EFF>NOW</color>!");

    GameManager* gm = GameObject::Create("GameManager")->AddComponent<GameManager>();
    // Longer than the 138 frames of a notice, so the first line has gone and "busted" need not
    // wait its turn.
    frames(140);
    cm->Shout("busted");
    // Just long enough to type part of the word; with all of it typed, the length check at the end
    // would fail.
    frames(2);
    gm->gameOver = true;
    frames(3);
    text = shown("NoticeSpeech(Clone)");
    ASSERT_NE(text, nullptr);
    const std::string cut = text->text;
    // Guards the substr below, where a shorter text would make the unsigned size() - 3 wrap round.
    ASSERT_GE(cut.size(), 3u);
    EXPECT_EQ(cut.substr(cut.size() - 3), " --") << cut;
    EXPECT_LT(cut.size(), std::string("busted --").size());
}

}  // namespace
