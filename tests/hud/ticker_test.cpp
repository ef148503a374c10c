// The HUD's news ticker and the loading screen's tips.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/gameobject.h"
#include "engine/render/text_mesh.h"
#include "game/GameManager.h"
#include "ui/NewsText.h"
#include "ui/RandomTips.h"

namespace {

using eng::GameObject;

// The ticker and the tips run on repeating timers, so these tests step the engine to moments just
// before or after a beat and read the text there. Every test starts with a GameManager, whose
// `cops` flag lets the headlines move on. Because ticker() itself runs three frames, later times
// count from slightly after zero.
void seconds(float s) { eng::Engine::HeadlessFrames(static_cast<int>(s * 60.0f + 0.5f)); }

class Ticker : public ::testing::Test {
public:
    GameManager* gm = nullptr;
    void SetUp() override { gm = GameObject::Create("GameManager")->AddComponent<GameManager>(); }
    void TearDown() override { eng::Engine::Reset(); }
    NewsText* ticker(std::vector<std::string> news) {
        GameObject* go = GameObject::Create("HUDTickerText");
        go->AddComponent<eng::TextMesh>();
        auto* t = go->AddComponent<NewsText>();
        t->news = std::move(news);
        seconds(0.05f);
        return t;
    }
};

TEST_F(Ticker, HeadlinesStepOnceThePoliceAreOut) {
    NewsText* t = ticker({"FIRST", "SECOND", "THIRD"});
    EXPECT_EQ(t->myText->text, "FIRST");
    seconds(9);
    EXPECT_EQ(t->myText->text, "FIRST") << "no news before the alert";
    gm->cops = true;
    // The clock now stands at about 16.1 s. The beat at 8 s passed without effect because `cops`
    // was still off; this one blanks the text before the next headline.
    seconds(7.05f);  // the tick at 16 s
    EXPECT_EQ(t->myText->text, " ");
    seconds(0.2f);
    EXPECT_EQ(t->myText->text, "SECOND");
    // Hidden (the HUD during a pause) and shown again, the ticker keeps its beat.
    t->gameObject()->SetActive(false);
    seconds(1);
    t->gameObject()->SetActive(true);
    // The next beat is due at 24 s and the check comes at about 25.6 s.
    seconds(8.3f);
    EXPECT_EQ(t->myText->text, "THIRD");
}

TEST_F(Ticker, OneHeadlineBlinksAndNoneDoesNothing) {
    struct Case {
        std::vector<std::string> news;
        const char* atStart;
        const char* inTheGap;
        const char* after;
    } cases[] = {{{"ONLY"}, "ONLY", " ", "ONLY"}, {{}, "", "", ""}};
    for (const Case& c : cases) {
        gm->cops = true;
        NewsText* t = ticker(c.news);
        EXPECT_EQ(t->myText->text, c.atStart);
        // About 8.03 s after the start, just inside the gap that the 8 s beat opens. A lone
        // headline then follows itself, and an empty list never schedules WriteNews.
        seconds(7.98f);
        EXPECT_EQ(t->myText->text, c.inTheGap);
        seconds(0.2f);
        EXPECT_EQ(t->myText->text, c.after);
        EXPECT_EQ(t->IsInvoking("WriteNews"), !c.news.empty());
        eng::Destroy(t->gameObject());
    }
}

TEST_F(Ticker, TipsComeInOneShuffledOrderAndRepeatIt) {
    GameObject* go = GameObject::Create("Tip");
    auto* tips = go->AddComponent<RandomTips>();
    tips->myText = go->AddComponent<eng::TextMesh>();
    tips->myText->text = "old";
    tips->tips = {"brake early", "use turbo", "bank the money"};
    seconds(0.1f);
    EXPECT_EQ(tips->myText->text, "");
    std::vector<std::string> shown;
    seconds(0.25f);
    // Six samples, 4.7 s apart, cover two rounds of the three tips.
    for (int k = 0; k < 6; ++k) {
        shown.push_back(tips->myText->text);
        seconds(4.7f);
    }
    // The order is random, so the first round is compared as a set; the second must repeat it
    // exactly.
    EXPECT_EQ(std::set<std::string>(shown.begin(), shown.begin() + 3),
              (std::set<std::string>{"BRAKE EARLY", "USE TURBO", "BANK THE MONEY"}));
    EXPECT_EQ(std::vector<std::string>(shown.begin(), shown.begin() + 3),
              std::vector<std::string>(shown.begin() + 3, shown.end()));

    // It has neither tips nor a text, so it must not start a timer.
    auto* none = GameObject::Create("NoTips")->AddComponent<RandomTips>();
    seconds(1);
    EXPECT_FALSE(none->IsInvoking());
}

}  // namespace
