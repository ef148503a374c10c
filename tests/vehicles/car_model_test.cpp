// The car templates and the car's guards against broken set-ups.
#include <set>
#include <string>

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/render/renderer.h"
#include "tests/vehicles/car_world.h"
#include "vehicles/CarPaints.h"
#include "vehicles/car_shapes.h"

using namespace eng;

namespace cartest {
namespace {

// Counts the object itself and then recurses into its children, so a tag is found at any depth. A
// tagged root with two tagged children gives 3.
int CountTagged(Transform* t, Name tag) {
    int n = t->gameObject()->CompareTag(tag) ? 1 : 0;
    for (Transform* c : t->children()) n += CountTagged(c, tag);
    return n;
}

}  // namespace

TEST_F(CarWorld, EveryCarTemplateIsACompleteCar) {
    // These pointers are used after the loop variable `list` is gone, so the three functions have
    // to hand out views onto lasting storage, not containers that own their shapes.
    std::vector<const CarShape*> all;
    for (auto list : {GarageCars(), PoliceCars(), CivilianCars()})
        for (const CarShape& s : list) all.push_back(&s);
    // The garage and police counts are fixed here, so adding a car to either list means changing
    // the number. The civilian list has no fixed count.
    EXPECT_EQ(GarageCars().size(), 35u);
    EXPECT_EQ(PoliceCars().size(), 3u);
    std::set<std::string> looks;
    for (const CarShape* s : all) {
        std::string name = CarTemplateName(*s);
        SCOPED_TRACE(name);
        GameObject* car = Templates::Get(name);
        // The ASSERT lines guard pointers and indices used just below. A failed one leaves the
        // whole test, so the templates after the first broken one go unchecked.
        ASSERT_NE(car, nullptr);
        CarControl* control = car->GetComponent<CarControl>();
        ASSERT_NE(control, nullptr);
        ASSERT_EQ(control->axleInfos.size(), 2u);
        // The order of the axles matters: entry 0 has to steer and entry 1 has to be driven.
        EXPECT_TRUE(control->axleInfos[0].steering && control->axleInfos[1].motorized);
        for (const AxleInfo& axle : control->axleInfos)
            for (WheelCollider* w : {axle.leftWheel.get(), axle.rightWheel.get()}) {
                ASSERT_NE(w, nullptr);
                ASSERT_EQ(w->transform()->childCount(), 1);  // the pivot, whose first child is the tyre
                EXPECT_NE(w->transform()->GetChild(0)->GetChild(0)->gameObject()->GetComponent<MeshFilter>(), nullptr);
            }
        for (const char* child : {"gunRoot", "guns", "shooters", "particles", "body"})
            EXPECT_NE(car->transform()->Find(child), nullptr) << child;
        EXPECT_EQ(control->headLights.size(), 2u);
        EXPECT_EQ(control->brakeLights.size(), 2u);
        // A lower bound over the whole tree, so a template may carry more than ten tagged lights.
        EXPECT_GE(CountTagged(car->transform(), Name("CarLight")), 10);
        EXPECT_EQ(control->isCivilian, s->role == CarRole::Civilian);
        // No two cars may look alike: style, size and paint together are unique.
        looks.insert(std::to_string(int(s->style)) + "/" + std::to_string(int(s->length * 10)) + "/" +
                     std::to_string(int(s->width * 100)) + "/" + std::to_string(s->paint) + "/" +
                     std::to_string(s->extras));
    }
    // The set drops equal keys, so one pair of lookalikes makes it smaller than the list. Sizes
    // are cut to whole steps first: lengths of 4.52 and 4.57 both become 45 and don't tell two
    // cars apart.
    EXPECT_EQ(looks.size(), all.size());
}

TEST_F(CarWorld, PaintIndicesOutsideTheTableFallBack) {
    // The fallback is the first entry of a table, and the index decides which one: 100 ends in the
    // police paints, -3 and 12 in the vehicle paints. Index 11 still picks its own entry, so 11
    // and 12 pin the edge.
    EXPECT_EQ(CarPaints::ForIndex(100), CarPaints::copPaints()[0]);
    EXPECT_EQ(CarPaints::ForIndex(-3), CarPaints::vehiclePaints()[0]);
    EXPECT_EQ(CarPaints::ForIndex(12), CarPaints::vehiclePaints()[0]);
    EXPECT_EQ(CarPaints::ForIndex(11), CarPaints::vehiclePaints()[11]);
}

TEST_F(CarWorld, CarWithoutTwoAxlesLogsOnceAndStaysStill) {
    // Capture has to start before the car exists, or its message could be missed. The listener in
    // the test entry point stops it after the test.
    Debug::StartCapture();
    GameObject* go = GameObject::Create("Broken");
    go->AddComponent<Rigidbody>();
    CarControl* car = go->AddComponent<CarControl>();
    // Sixty frames pass, so a count of exactly 1 below shows that the error isn't repeated every
    // frame.
    Run(1);
    EXPECT_FALSE(car->isReady());
    EXPECT_EQ(Debug::CountCaptured("ERROR: axleInfos missing"), 1);
    car->CarCrash();  // nothing to wreck
    EXPECT_FALSE(car->crashed);
}

TEST_F(CarWorld, WithoutTheRoundObjectTheCarRemovesItself) {
    Destroy(gm->gameObject());
    // One frame lets the removal of the round object take effect before the car is made.
    Run(1.0f / 60);
    GameObject* go = GameObject::Create("Car");
    go->AddComponent<CarControl>();
    Run(1.0f / 60);
    EXPECT_EQ(go->GetComponent<CarControl>(), nullptr);
}

TEST_F(CarWorld, WreckThrowsTheWheelsOffOnce) {
    Floor();
    CarControl* car = Car();
    Run(0.5f);
    // One wheel has lost its model: the wreck still goes through.
    Destroy(car->rearwheels[1]->transform()->GetChild(0)->GetChild(0)->gameObject());
    Run(1.0f / 60);
    car->gameObject()->SendMessage("CarCrash");
    EXPECT_TRUE(car->crashed);
    car->CarCrash();  // a second wreck does nothing
    Run(0.5f);
    // The handles on the axles read as null once the wheels are gone.
    EXPECT_EQ(car->axleInfos[0].leftWheel.get(), nullptr);
    EXPECT_EQ(car->axleInfos[1].rightWheel.get(), nullptr);
    int looseWheels = 0;
    for (GameObject* root : SceneManager::GetActiveScene()->roots())
        if (root->name() == "tire" && root->GetComponent<Rigidbody>()) ++looseWheels;
    // Four wheels less the one whose tyre was destroyed leaves three. A loose wheel is recognised
    // as a scene root named "tire" with a body of its own.
    EXPECT_EQ(looseWheels, 3);
}

TEST_F(CarWorld, UngroundGuardsItsTime) {
    Floor();
    CarControl* car = Car();
    Run(0.5f);
    car->Unground();
    float until = car->underAttackTime;
    Run(0.1f);
    car->gameObject()->SendMessage("Unground");
    EXPECT_FLOAT_EQ(car->underAttackTime, until);  // no extension while under attack
    // Unlike the call without a time, an explicit 3 does extend an attack that is still running,
    // here to more than 2 s past the old end.
    car->Unground(3);
    EXPECT_GT(car->underAttackTime, until + 2);
    car->SpikeMat();
    car->gameObject()->SendMessage("Reset");
    EXPECT_TRUE(car->lostControl);  // a spike mat lasts for the car's life
}

TEST_F(CarWorld, StandstillTurnGainHasItsLimit) {
    Floor();
    CarControl* car = Car();
    // With no throttle and no steering the car stands for this second. The gain must stop at
    // exactly 10, and an infinite or NaN turnSpeed fails the test.
    Run(1);
    EXPECT_FLOAT_EQ(car->turnFactor, 10);
    EXPECT_TRUE(std::isfinite(car->turnSpeed));
}

}  // namespace cartest
