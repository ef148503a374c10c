// The floating text: shown, risen, grown and switched off after 1 to 2.2 s of game time.
#include "engine/core/time.h"
#include "engine/render/text_mesh.h"
#include "tests/effects/effects_fixture.h"
#include "ui/ShowText.h"

using namespace eng;
using namespace effects_test;

namespace {

// A text already on show. Both components are added while the object is off, so ShowText finds its
// TextMesh when it is switched on. Show has to come after SetActive(true), because activation
// itself sets the text to zero alpha and a scale of 0.1.
struct Text {
    GameObject* go = nullptr;
    ShowText* show = nullptr;
    TextMesh* mesh = nullptr;
    Text() {
        show = AddInactive<ShowText>(go, "text");
        mesh = go->AddComponent<TextMesh>();
        go->SetActive(true);
        show->Show("+100");
    }
};

}  // namespace

TEST(ShowText, ActivationHidesTheTextUntilTheNextFrame) {
    Text t;
    EXPECT_EQ(t.mesh->text, "+100");
    frames(1);
    EXPECT_FLOAT_EQ(t.mesh->color.a, 1);
    EXPECT_GT(t.go->transform()->localScale().x, 0.1f);
    GameObject* go = nullptr;
    auto* fresh = AddInactive<ShowText>(go, "fresh");
    auto* mesh = go->AddComponent<TextMesh>();
    go->SetActive(true);
    EXPECT_EQ(fresh->myText.get(), mesh);
    EXPECT_FLOAT_EQ(mesh->color.a, 0);
    EXPECT_EQ(go->transform()->localScale(), Vector3(0.1f, 0.1f, 0.1f));
}

// Ten copies sample the varying life. 0.95 s is 57 frames, just short of the shortest life of 1 s,
// and a further 1.3 s makes 2.25 s, just past the longest of 2.2 s.
TEST(ShowText, LivesBetweenOneAndTwoPointTwoSecondsAndRises) {
    for (int i = 0; i < 10; ++i) {
        Text t;
        float y = t.go->transform()->position().y;
        seconds(0.95f);
        EXPECT_TRUE(t.go->activeSelf());
        EXPECT_GT(t.go->transform()->position().y, y);
        seconds(1.3f);
        EXPECT_FALSE(t.go->activeSelf());
        EXPECT_FALSE(t.show->showing);
        Destroy(t.go);
    }
}

TEST(ShowText, StandsStillWhileTimeIsStopped) {
    Text t;
    Time::setTimeScale(0);
    // 300 frames still run, far more than the longest life needs, but with a time scale of 0 no
    // game time passes in them.
    seconds(5);
    EXPECT_TRUE(t.go->activeSelf());
    Time::setTimeScale(1);
}

TEST(ShowText, FlickerChangesColourUntilTheNextShow) {
    Text t;
    t.go->SendMessage("ColorFlicker");
    frames(1);
    Color first = t.mesh->color;
    seconds(0.1f);
    EXPECT_NE(t.mesh->color, first);
    EXPECT_FLOAT_EQ(t.mesh->color.a, 1);
    // Show clears the flicker flag at once, while the mesh gets its white back on the next frame.
    t.go->SendMessage("Show", std::string("again"));
    EXPECT_FALSE(t.show->colorFlicker);
    frames(1);
    EXPECT_EQ(t.mesh->color, (Color{1, 1, 1, 1}));
}

TEST(ShowText, RandomColourIsDrawnOpaque) {
    Text t;
    t.show->ColorRandom();
    frames(1);
    EXPECT_FLOAT_EQ(t.mesh->color.a, 1);
}
