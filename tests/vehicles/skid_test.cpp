// Skid marks and ground puffs under a car's wheels: what counts as a skid (brake torque from
// 500, a forced skid), the first quad of a strip, the 0.85 s limit of one skid, puffs from rear
// wheels only on loose ground, none on ice, and no new marks once the round is over; the older
// marker, which marks a slide, never a brake alone, joins every quad and writes no log.
#include "engine/physics/wheel_collider.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"
#include "tests/vehicles/car_world.h"
#include "vehicles/SkidPooler.h"
#include "vehicles/SkidmarkerCS.h"
#include "vehicles/SkidmarkSpawner.h"
#include "engine/core/log.h"

using namespace eng;

namespace cartest {

// Adds a mark pool and countable puffs to the car world. After Engine::Reset both pointers are
// stale, so a test that loops over rows calls SetUp and then Rest again for each row.
class Skids : public CarWorld {
protected:
    SkidPooler* pool = nullptr;
    CarControl* car = nullptr;

    void SetUp() override {
        // The base set-up comes first, because it sets the fixed step and creates gm.
        CarWorld::SetUp();
        Templates::Register("TestSand", [](GameObject* root) { root->setTag("TestSand"); });
        Templates::Register("TestSnow", [](GameObject* root) { root->setTag("TestSnow"); });
        pool = GameObject::Create("SkidPool")->AddComponent<SkidPooler>();
        pool->skidMat = Materials::OfColor({0.1f, 0.1f, 0.1f, 1}, Shading::Unlit);
        pool->sand = TemplateRef("TestSand");
        pool->snow = TemplateRef("TestSnow");
    }
    // A car resting on ground of `tag`, its driving switched off so the test sets the brakes.
    void Rest(const char* tag) {
        Floor(tag);
        car = Car();
        Run(1);
        // The car settles for a second under its own control first. Switched off only then, it no
        // longer overwrites the brake torques and forced skids that the tests set, and the lines
        // below clear whatever it left behind.
        car->setEnabled(false);
        for (SkidmarkerCS* m : markers()) m->ForceSkid(false);
        for (WheelCollider* w : {car->frontwheels[0].get(), car->frontwheels[1].get(), car->rearwheels[0].get(),
                                 car->rearwheels[1].get()})
            w->setBrakeTorque(0);
        Run(0.1f);
    }
    // Entries 0 and 1 are the front wheels, 2 and 3 the rear ones. The tests pick wheels by these
    // numbers.
    std::vector<SkidmarkerCS*> markers() const {
        std::vector<SkidmarkerCS*> out;
        for (WheelCollider* w : {car->frontwheels[0].get(), car->frontwheels[1].get(), car->rearwheels[0].get(),
                                 car->rearwheels[1].get()})
            out.push_back(w->gameObject()->GetComponent<SkidmarkerCS>());
        return out;
    }
    // Counts the pool objects that are active now, so marks that have expired drop out: it is not
    // a total of all marks laid.
    int Marks() const {
        int n = 0;
        for (const auto& h : pool->pooledSkidmark) n += h->activeSelf();
        return n;
    }
    static int Tagged(const char* tag) { return static_cast<int>(GameObject::FindGameObjectsWithTag(tag).size()); }
};

TEST_F(Skids, ABrakeFrom500MarksTheRoadAndTheFirstQuadOfAStripHasNoLength) {
    const struct {
        float torque;
        bool marks;
    } rows[] = {{499.9f, false}, {500, true}};
    // The two rows sit either side of the limit and show that 500 itself already marks.
    for (const auto& r : rows) {
        SCOPED_TRACE(r.torque);
        Engine::Reset();
        SetUp();
        Rest("Ground");
        WheelCollider* wheel = car->frontwheels[0].get();
        wheel->setBrakeTorque(r.torque);
        // 0.02 s rounds to a single frame (0.02 * 60 + 0.5 = 1.7, cut to 1), so the pool's first
        // entry is still the opening quad.
        Run(0.02f);
        EXPECT_EQ(Marks() > 0, r.marks);
        if (!r.marks) continue;
        const MeshPtr first = pool->pooledSkidmark[0]->GetComponent<MeshFilter>()->mesh();
        ASSERT_TRUE(first);
        const auto& v = first->vertices();
        // Vertices 0 and 1 span the width at one end of the quad and 3 and 2 at the other. Equal
        // pairs mean that both ends lie on the same line.
        EXPECT_EQ(v[0], v[3]) << "the opening quad has no length";
        EXPECT_EQ(v[1], v[2]);
        EXPECT_NEAR(Vector3::Distance(v[0], v[1]), 0.4f, 0.01f) << "twice the mark width across";
    }
}

TEST_F(Skids, OneSkidMarksForItsFirst085SecondsAndTheRoundsEndStopsNewMarks) {
    Rest("Ground");
    SkidmarkerCS* front = markers()[0];
    front->ForceSkid(true);
    Run(1.5f);
    // Read at 1.5 s, after the skid's limit but before the first mark is 2 s old, so nothing has
    // expired yet: 0.85 s at 60 frames a second gives 51.
    const int laid = Marks();
    EXPECT_GE(laid, 45);
    EXPECT_LE(laid, 52) << "about 51 quads at 60 frames a second";
    // Now 2.5 s in, the marks laid during the first half second are gone and the later ones still
    // lie.
    Run(1.0f);
    EXPECT_LT(Marks(), laid) << "the marks go after 2 s and no more come";

    front->ForceSkid(true);
    gm->gameOver = true;
    // This reaches 3 s, when even the last marks of the first skid, laid at about 0.85 s, have
    // expired. A count of 0 therefore also means that the renewed skid laid none.
    Run(0.5f);
    EXPECT_EQ(Marks(), 0) << "none once the round is over";
}

TEST_F(Skids, OffTheRoadRearWheelsThrowAPuffEveryQuarterSecondAndIceNothing) {
    const struct {
        const char* ground;
        const char* puff;
        bool puffs;
    } rows[] = {{"Sand", "TestSand", true}, {"Snow", "TestSnow", true}, {"Untagged", "TestSand", true}, {"Slippery", "TestSand", false}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.ground);
        Engine::Reset();
        SetUp();
        Rest(r.ground);
        auto m = markers();
        m[0]->ForceSkid(true);  // a front wheel throws nothing
        // The front wheel skids alone first. Its forced skid stays on afterwards, so the puffs
        // counted later come from the rear wheel.
        Run(0.1f);
        EXPECT_EQ(Tagged(r.puff), 0);
        m[2]->ForceSkid(true);
        // Just long enough to include the puff due at 1 s and well short of one at 1.25 s.
        Run(1.05f);
        // At 0, 0.25, 0.5, 0.75 and 1 s, give or take a frame.
        if (r.puffs) EXPECT_TRUE(Tagged(r.puff) == 4 || Tagged(r.puff) == 5) << Tagged(r.puff);
        else EXPECT_EQ(Tagged(r.puff), 0);
        EXPECT_EQ(Marks(), 0) << "no marks off the road";
    }
}

TEST_F(Skids, TheOlderMarkerMarksASlideNotABrakeAloneJoinsEveryQuadAndLogsNothing) {
    Rest("Ground");
    // With the newer markers off, any mark counted below comes from the spawner added here.
    for (SkidmarkerCS* m : markers()) m->DisableMe();
    WheelCollider* wheel = car->frontwheels[0].get();
    auto* spawner = wheel->gameObject()->AddComponent<SkidmarkSpawner>();
    spawner->CorrespondingCollider = Handle<WheelCollider>(wheel);
    // Far above the 500 at which the newer marker would mark, so the older one clearly doesn't go
    // by brake torque.
    wheel->setBrakeTorque(1e6f);
    Run(0.2f);
    EXPECT_EQ(Marks(), 0) << "a held wheel that does not slip leaves nothing";

    wheel->setBrakeTorque(0);
    Debug::StartCapture();
    // The brakes are off and the car is pushed sideways at 8 m/s, so the slide alone causes the
    // marks. The 0.1 s holds six physics steps, and a log line for each would break the limit of
    // fewer than three.
    car->rb->setVelocity(car->transform()->right() * 8);
    Run(0.1f);
    EXPECT_GE(Marks(), 3) << "a quad every physics step of the slide";
    EXPECT_LT(Debug::Captured().size(), 3u) << "no line a step";
    const auto& first = pool->pooledSkidmark[0]->GetComponent<MeshFilter>()->mesh()->vertices();
    const auto& second = pool->pooledSkidmark[1]->GetComponent<MeshFilter>()->mesh()->vertices();
    // The far edge of the first quad, vertices 3 and 2, is the near edge of the second, vertices 0
    // and 1, so the strip has no gap.
    EXPECT_EQ(second[0], first[3]) << "joined";
    EXPECT_EQ(second[1], first[2]);
}

}  // namespace cartest
