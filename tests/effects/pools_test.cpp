// The fixed effect and text pools: the lowest-indexed free copy, nothing when all are busy.
#include <functional>

#include "engine/core/log.h"
#include "engine/core/templates.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/particle_system.h"
#include "tests/effects/effects_fixture.h"
#include "weapons/ExplosionPooler.h"
#include "weapons/GUIPooler.h"
#include "weapons/ScorePooler.h"

using namespace eng;
using namespace effects_test;

namespace {

// Copies per list. Small enough to use a list up quickly, but the lending test needs at least two,
// since it returns lent[1] and then lent[0].
constexpr int kCount = 3;

// Registers n templates that build bare objects and returns references to them by name: ("Sized",
// 3) gives TestSized0, TestSized1 and TestSized2. A second call with the same kind registers the
// same names again, so lists of one kind share their templates.
std::vector<TemplateRef> templates(const char* kind, int n) {
    std::vector<TemplateRef> out;
    for (int i = 0; i < n; ++i) {
        std::string name = std::string("Test") + kind + std::to_string(i);
        Templates::Register(name, [](GameObject*) {});
        out.emplace_back(name);
    }
    return out;
}

class ExplosionPoolTest : public ::testing::Test {
public:
    ExplosionPooler* fx = nullptr;
    // The pooler is made switched off so that count and the template lists are set before it
    // wakes. The one frame after switching on comes before any request for a copy.
    void SetUp() override {
        GameObject* go = nullptr;
        fx = AddInactive<ExplosionPooler>(go, "ExplosionPooler");
        fx->count = kCount;
        // These lists hold one template for each size, and the size argument 0 to 2 picks among
        // them.
        for (auto* list : {&fx->fiery, &fx->dusty, &fx->circular, &fx->concreteDebris, &fx->stoneDebris,
                           &fx->woodDebris, &fx->glassDebris, &fx->vehicleDebris})
            *list = templates("Sized", 3);
        // These kinds have a single template, whatever size is asked for.
        for (auto* list : {&fx->sparkle, &fx->electroShock, &fx->flash, &fx->fire, &fx->flame, &fx->policeDebris,
                           &fx->walkerDebris})
            *list = templates("Single", 1);
        go->SetActive(true);
        frames(1);
    }
};

using Request = std::function<GameObject*(ExplosionPooler&, int)>;
// One getter under a common signature, with a name for failure messages, so that a single loop can
// test every entry in the same way.
struct Kind {
    const char* name;
    Request get;
};

// getVehicleSmoke has no entry here; the EffectPools test asks for it separately.
const Kind kKinds[] = {
    {"fiery", [](ExplosionPooler& p, int s) { return p.getFiery(s); }},
    {"dusty", [](ExplosionPooler& p, int s) { return p.getDusty(s); }},
    {"circular", [](ExplosionPooler& p, int s) { return p.getCircularExplosion(s); }},
    {"concrete", [](ExplosionPooler& p, int s) { return p.getConcreteDebris(s); }},
    {"stone", [](ExplosionPooler& p, int s) { return p.getStoneDebris(s); }},
    {"wood", [](ExplosionPooler& p, int s) { return p.getWoodDebris(s); }},
    {"glass", [](ExplosionPooler& p, int s) { return p.getGlassDebris(s); }},
    {"vehicle", [](ExplosionPooler& p, int s) { return p.getVehicleDebris(s); }},
    {"sparkle", [](ExplosionPooler& p, int s) { return p.getSparkle(s); }},
    {"electro", [](ExplosionPooler& p, int s) { return p.getElectroShock(s); }},
    {"flash", [](ExplosionPooler& p, int s) { return p.getFlash(s); }},
    {"fire", [](ExplosionPooler& p, int s) { return p.getFire(s); }},
    {"flame", [](ExplosionPooler& p, int s) { return p.getFlame(s); }},
    {"police", [](ExplosionPooler& p, int s) { return p.getPoliceDebris(s); }},
    {"walker", [](ExplosionPooler& p, int s) { return p.getWalkerDebris(s); }},
};

}  // namespace

TEST_F(ExplosionPoolTest, EveryKindLendsItsCopiesInOrderThenNothing) {
    EXPECT_EQ(ExplosionPooler::current.get(), fx);
    for (const Kind& kind : kKinds) {
        std::vector<GameObject*> lent;
        for (int i = 0; i < kCount; ++i) {
            GameObject* copy = kind.get(*fx, 0);
            ASSERT_NE(copy, nullptr) << kind.name << " copy " << i;
            EXPECT_FALSE(copy->activeSelf()) << kind.name;
            // Asking twice gives the same copy because only switching it on marks it as busy. A
            // caller that asks for two copies must therefore activate the first before asking
            // again.
            EXPECT_EQ(kind.get(*fx, 0), copy) << kind.name << ": a request alone lends nothing";
            copy->SetActive(true);
            lent.push_back(copy);
        }
        EXPECT_EQ(kind.get(*fx, 0), nullptr) << kind.name;
        // lent[1] is returned first and stays off, so when lent[0] follows both are free. Getting
        // lent[0] then shows that the search starts from the lowest index, not from the copy
        // returned last.
        lent[1]->SetActive(false);
        EXPECT_EQ(kind.get(*fx, 0), lent[1]) << kind.name;
        lent[0]->SetActive(false);
        EXPECT_EQ(kind.get(*fx, 0), lent[0]) << kind.name << ": the lowest index first";
    }
}

TEST_F(ExplosionPoolTest, SizesChooseTheirListAndOthersGiveNothing) {
    // Uses up the size 0 list only. Size 1 must still have a copy, which shows that the sizes do
    // not draw on one shared list.
    for (int i = 0; i < kCount; ++i) fx->getFiery(0)->SetActive(true);
    EXPECT_EQ(fx->getFiery(0), nullptr);
    EXPECT_NE(fx->getFiery(1), nullptr);
    struct Case {
        const char* what;
        GameObject* got;
        bool some;
    };
    // Nothing is switched on while the table is built, so the requests cannot affect each other.
    // Police and walker debris refuse a size other than 0, while fire and flash give a copy even
    // for 7 and 2.
    const Case cases[] = {
        {"getFiery(3)", fx->getFiery(3), false},
        {"getDusty(-1)", fx->getDusty(-1), false},
        {"getCircularExplosion(5)", fx->getCircularExplosion(5), false},
        {"getPoliceDebris(1)", fx->getPoliceDebris(1), false},
        {"getWalkerDebris(2)", fx->getWalkerDebris(2), false},
        {"getFire(7)", fx->getFire(7), true},
        {"getFlash(2)", fx->getFlash(2), true},
        {"getCircularExplosion(2)", fx->getCircularExplosion(2), true},
    };
    for (const Case& c : cases) EXPECT_EQ(c.got != nullptr, c.some) << c.what;
}

// The copy's own active flag stays on throughout; only its parent is switched off. A copy
// therefore counts as free when it is inactive in the hierarchy, not just when its own flag is
// off. Otherwise effects left on a switched-off prop would stay lost to the pool.
TEST_F(ExplosionPoolTest, CopyUnderASwitchedOffParentIsFreeAgain) {
    GameObject* prop = GameObject::Create("prop");
    GameObject* fire = fx->getFire(0);
    fire->transform()->SetParent(prop->transform());
    fire->SetActive(true);
    EXPECT_NE(fx->getFire(0), fire);
    prop->SetActive(false);
    EXPECT_EQ(fx->getFire(0), fire);
}

TEST_F(ExplosionPoolTest, DestroyedCopiesArePassedOver) {
    GameObject* first = fx->getPoliceDebris(0);
    Destroy(first);
    // Destroy takes effect at the end of the frame, so the list holds a dead entry only after
    // this. From here on first is compared as an address and must not be dereferenced.
    frames(1);
    GameObject* next = fx->getPoliceDebris(0);
    ASSERT_NE(next, nullptr);
    EXPECT_NE(next, first);
}

TEST(ExplosionPool, ShortTemplateListLeavesItsListsEmptyWithOneLine) {
    Debug::StartCapture();
    GameObject* go = nullptr;
    auto* fx = AddInactive<ExplosionPooler>(go, "ExplosionPooler");
    // With a count of 2 and one fiery template, size 0 is filled, while sizes 1 and 2 stay empty.
    // The gap at fiery[1] must be logged once, not once for each of the two copies.
    fx->count = 2;
    fx->fiery = templates("Short", 1);
    go->SetActive(true);
    frames(1);
    EXPECT_NE(fx->getFiery(0), nullptr);
    EXPECT_EQ(fx->getFiery(1), nullptr);
    EXPECT_EQ(fx->getFiery(2), nullptr);
    EXPECT_EQ(fx->getSparkle(0), nullptr);
    EXPECT_EQ(Debug::CountCaptured("ExplosionPooler: no template at fiery[1]"), 1);
}

TEST(GUIPool, ListsExistOnlyForSetTemplatesAndCounts) {
    GameObject* go = nullptr;
    auto* texts = AddInactive<GUIPooler>(go, "GUIPooler");
    Templates::Register("TestText", [](GameObject*) {});
    // Four kinds share one template, so the differences below come from the counts. The hpNPC list
    // takes its length from tinyCount, which is left at 0 here, so it stays empty although its
    // template is set.
    texts->small = texts->large = texts->hpNPC = texts->tiny = TemplateRef("TestText");
    texts->smallCount = 2;
    texts->largeCount = 1;
    go->SetActive(true);
    frames(1);
    EXPECT_EQ(GUIPooler::current.get(), texts);
    struct Case {
        const char* what;
        GameObject* (GUIPooler::*get)() const;
        int copies;
    };
    const Case cases[] = {
        {"small", &GUIPooler::GetSmall, 2},   {"large", &GUIPooler::GetLarge, 1},
        {"medium", &GUIPooler::GetMedium, 0}, {"tiny with tinyCount 0", &GUIPooler::GetTiny, 0},
        {"hpNPC with tinyCount 0", &GUIPooler::GetHpNPC, 0}, {"uiSmall unset", &GUIPooler::GetUITextSmall, 0},
    };
    // Takes the expected number of copies, switching each on so that the next request moves along,
    // and then expects nothing. With 0 copies the first request must already fail.
    for (const Case& c : cases) {
        for (int i = 0; i < c.copies; ++i) {
            GameObject* copy = (texts->*c.get)();
            ASSERT_NE(copy, nullptr) << c.what;
            copy->SetActive(true);
        }
        EXPECT_EQ((texts->*c.get)(), nullptr) << c.what;
    }
}

TEST(GUIPool, ScreenTextIsANewObjectEveryTime) {
    GameObject* go = nullptr;
    auto* texts = AddInactive<GUIPooler>(go, "GUIPooler");
    go->SetActive(true);
    frames(1);
    EXPECT_EQ(texts->GetUIText(), nullptr);
    Templates::Register("TestScreenText", [](GameObject*) {});
    // The template is set after the pooler has started and still works, because this text is
    // instantiated on request, not lent from a list filled earlier. It also arrives switched on,
    // unlike the pooled copies.
    texts->uiMedium = TemplateRef("TestScreenText");
    GameObject* a = texts->GetUIText();
    GameObject* b = texts->GetUIText();
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_NE(a, b);
    EXPECT_TRUE(a->activeSelf());
}

TEST(ScorePool, FillsWhenCreatedAndStopsCoinsItLends) {
    Templates::Register("TestCoin", [](GameObject* root) { root->AddComponent<Rigidbody>(); });
    GameObject* go = nullptr;
    auto* coins = AddInactive<ScorePooler>(go, "ScorePooler");
    coins->money = TemplateRef("TestCoin");
    go->SetActive(true);
    // No frame has run yet, so the coins must be made during activation itself. Each has an entry
    // in moneyScripts too.
    ASSERT_EQ(coins->pooledObjects.size(), 50u);
    EXPECT_EQ(coins->moneyScripts.size(), 50u);
    GameObject* first = coins->GetMoney(1);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(coins->GetMoney(1), first) << "a coin not yet switched on is still free";
    first->GetComponent<Rigidbody>()->setVelocity({0, 5, 0});
    first->SetActive(true);
    // Starts at 1 because first is already in use; the other 49 coins empty the pool.
    // GetPooledObject then finds nothing either, as it draws on the same coins.
    for (int i = 1; i < 50; ++i) coins->GetMoney(1)->SetActive(true);
    EXPECT_EQ(coins->GetMoney(1), nullptr);
    EXPECT_EQ(coins->GetPooledObject(), nullptr);
    first->SetActive(false);
    // The coin went back with a velocity of (0, 5, 0). Lending it must zero that, or a reused coin
    // would set off with the motion of its last use.
    EXPECT_EQ(coins->GetMoney(3), first);
    EXPECT_EQ(first->GetComponent<Rigidbody>()->velocity(), Vector3::zero());
}

TEST(EffectPoolsTemplate, LendsEveryKindAndEachEffectReturnsItself) {
    // Capture starts before the pools are made, so that a missing template reported while they
    // fill is counted at the end.
    Debug::StartCapture();
    GameObject* pools = Instantiate(Templates::Get("EffectPools"));
    ASSERT_NE(pools, nullptr);
    frames(1);
    ExplosionPooler* fx = ExplosionPooler::current.get();
    ASSERT_NE(fx, nullptr);
    for (const Kind& kind : kKinds) {
        GameObject* copy = kind.get(*fx, 0);
        ASSERT_NE(copy, nullptr) << kind.name;
        // The argument true includes inactive objects; without it the search would miss the
        // particle system, since the copy is still switched off.
        EXPECT_NE(copy->GetComponentInChildren<ParticleSystem>(true), nullptr) << kind.name;
        copy->SetActive(true);
    }
    // One small fiery copy is already in use from the loop above, so size 0 needs a second free
    // copy to pass.
    for (int size = 0; size < 3; ++size) EXPECT_NE(fx->getFiery(size), nullptr) << size;
    EXPECT_NE(fx->getVehicleSmoke(), nullptr);
    EXPECT_NE(GUIPooler::current->GetTiny(), nullptr);
    EXPECT_NE(GUIPooler::current->GetUITextSmall(), nullptr);
    seconds(5);
    int busy = 0;
    // Samples four of the lists. Nothing in the test switches the copies off, so a count of 0
    // after five seconds means that they did it themselves.
    for (const auto& list : {fx->pooledFire, fx->pooledFierySmall, fx->pooledFlashSmall, fx->pooledWalkerDebris})
        for (const auto& copy : list) busy += copy->activeSelf() ? 1 : 0;
    EXPECT_EQ(busy, 0) << "every lent effect has switched itself off";
    EXPECT_EQ(Debug::CountCaptured("no template"), 0);
}
