/*
 * Tests templates: a builder registered under a name makes one original, and Instantiate copies it
 * into the world. Link holds references into its own tree and out of it, which shows what a copy
 * redirects and what it leaves alone. Probe writes its lifecycle calls to the shared events list,
 * so the tests clear that list just before the step they measure.
 */
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/register.h"
#include "engine/core/templates.h"
#include "tests/support/probe.h"

using namespace eng;
using test::events;
using test::Probe;

namespace {

class Link : public Component {
public:
    Handle<GameObject> inside;
    Handle<GameObject> outside;
    Handle<Probe> probe;
    std::vector<Handle<GameObject>> list;
    float value = 0;
    // -1 means Awake has not run, 0 that it ran without finding the child, 1 that the child was
    // already there.
    int awakeSawChild = -1;
    void Awake() override {
        // The whole copy exists before any Awake runs.
        awakeSawChild = transform()->Find("Wheel") ? 1 : 0;
    }
};

}  // namespace

// awakeSawChild is left out, since it is a result that Awake writes and not a setting.
REGISTER_COMPONENT(Link) {
    t.field("inside", &Link::inside);
    t.field("outside", &Link::outside);
    t.field("probe", &Link::probe);
    t.field("list", &Link::list);
    t.field("value", &Link::value);
}

namespace {

TEST(Templates, CopyRemapsReferencesInsideTheTree) {
    GameObject* world = GameObject::Create("WorldThing");
    Templates::Register("Car", [world](GameObject* root) {
        GameObject* wheel = GameObject::Create("Wheel");
        wheel->transform()->SetParent(root->transform(), false);
        wheel->transform()->setLocalPosition({1, 0, 0});
        auto* p = wheel->AddComponent<Probe>();
        p->label = "wheelprobe";
        auto* l = root->AddComponent<Link>();
        l->inside = wheel;
        l->outside = world;
        l->probe = p;
        // One handle into the tree and one out of it, so the list must be redirected item by item
        // and not as a whole.
        l->list = {Handle<GameObject>(wheel), Handle<GameObject>(world)};
        l->value = 4.5f;
    });
    GameObject* original = Templates::Get("Car");
    ASSERT_NE(original, nullptr);
    // Counting starts after the original is built; the two wheelprobe.Awake entries expected at
    // the end belong to copies a and b.
    events().clear();
    GameObject* a = Instantiate(original, {10, 0, 0}, Quaternion::identity());
    GameObject* b = Instantiate(original, {20, 0, 0}, Quaternion::identity());
    EXPECT_EQ(a->name(), "Car(Clone)");
    auto* la = a->GetComponent<Link>();
    auto* lb = b->GetComponent<Link>();
    // Each copy must point at its own wheel, not at the original's or at the other copy's.
    EXPECT_EQ(la->inside.get(), a->transform()->Find("Wheel")->gameObject());
    EXPECT_EQ(lb->inside.get(), b->transform()->Find("Wheel")->gameObject());
    EXPECT_EQ(la->outside.get(), world);
    EXPECT_EQ(la->probe.get(), a->transform()->Find("Wheel")->gameObject()->GetComponent<Probe>());
    EXPECT_EQ(la->probe->label, "wheelprobe");
    EXPECT_EQ(la->list[0].get(), la->inside.get());
    EXPECT_EQ(la->list[1].get(), world);
    EXPECT_FLOAT_EQ(la->value, 4.5f);
    EXPECT_EQ(la->awakeSawChild, 1);
    // The root stands at x = 10 and the wheel's local x is 1, so the copy kept the local pose: 10
    // + 1 = 11.
    EXPECT_EQ(a->transform()->Find("Wheel")->position(), Vector3(11, 0, 0));
    // The original never runs.
    EXPECT_EQ(std::count(events().begin(), events().end(), "wheelprobe.Awake"), 2);
}

TEST(Templates, InactiveCopyUnderParentWakesOnActivation) {
    Templates::Register("Thing", [](GameObject* root) { root->AddComponent<Probe>()->label = "thing"; });
    GameObject* parent = GameObject::Create("Parent");
    events().clear();
    GameObject* c = InstantiateInactive(Templates::Get("Thing"), {0, 0, 0}, Quaternion::identity(), parent->transform());
    // No callback has run yet, although the parent is active.
    EXPECT_TRUE(events().empty());
    EXPECT_EQ(c->transform()->parent(), parent->transform());
    c->SetActive(true);
    // The whole list is compared, so an extra call or the reverse order fails too.
    std::vector<std::string> expect = {"thing.Awake", "thing.OnEnable"};
    EXPECT_EQ(events(), expect);
}

TEST(Templates, UnknownTemplateLogsAndGivesNothing) {
    EXPECT_EQ(Templates::Get("NoSuchTemplate"), nullptr);
    TemplateRef ref("NoSuchTemplate");
    // A reference to an unknown name can be built and tests false, so callers can check it before
    // use.
    EXPECT_FALSE(ref);
}

}  // namespace
