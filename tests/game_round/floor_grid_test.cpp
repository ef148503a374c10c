// The floor grid: the player's car reaching a floor tile lays tiles on the free cells round
// it from the level's pool, which grows when it runs dry unless told not to; tiles left out
// of the grid's reach go back to the pool.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/templates.h"
#include "engine/core/time.h"
#include "engine/physics/physics.h"
#include "game/StagePooler.h"
#include "game/StagePopulate.h"

using namespace eng;

namespace {

// The tests work by moving bodies up and down: tiles lie at y 20, the car waits at y 30 out of
// reach, and y 21 brings it into contact. Pool must be called before a test uses pool or seed,
// which are null until then.
class FloorGrid : public ::testing::Test {
protected:
    StagePooler* pool = nullptr;
    Rigidbody* car = nullptr;
    StagePopulate* seed = nullptr;

    void SetUp() override {
        Time::setFixedDeltaTime(1.0f / 60);
        // Has to be on before any tile is touched, since created() reads its number from the
        // captured log.
        Debug::StartCapture();
        car = Body("car", {0, 30, 0}, {2, 1, 4});
        car->gameObject()->setTag(Name("Player"));
    }

    void Pool(int copies, bool grow) {
        GameObject* go = GameObject::Create("StagePool");
        // The pooler is kept inactive until its fields are filled in, so that it comes to life
        // with the right template, amount and growth setting.
        go->SetActive(false);
        pool = go->AddComponent<StagePooler>();
        pool->pooledObject = TemplateRef("FloorTile");
        pool->pooledAmount = copies;
        pool->willGrow = grow;
        go->SetActive(true);
        // This first tile is made directly from the template and is not one of the pool's copies,
        // so neither pooledObjects nor laid() counts it.
        seed = Instantiate(Templates::Get("FloorTile"), {0, 20, 0}, Quaternion::identity())->GetComponent<StagePopulate>();
        frames(1);
    }

    static Rigidbody* Body(const char* name, Vector3 at, Vector3 size) {
        GameObject* go = GameObject::Create(name);
        go->transform()->setPosition(at);
        go->AddComponent<BoxCollider>()->setSize(size);
        auto* rb = go->AddComponent<Rigidbody>();
        // Without gravity a body stays at the height where put() leaves it.
        rb->setUseGravity(false);
        return rb;
    }

    static void frames(int n) { Engine::HeadlessFrames(n); }

    // Puts a body into the tile's skin, or takes it out again.
    static void put(Rigidbody* body, Vector3 at) {
        body->transform()->setPosition(at);
        frames(3);
    }

    // The number the last " stages created" line gave, or -1.
    static int created() {
        int n = -1;
        // Later lines overwrite earlier ones, so the last match wins; stoi reads the digits at the
        // start of the line, as in 48 from "48 stages created".
        for (const auto& line : Debug::Captured())
            if (line.text.find(" stages created") != std::string::npos) n = std::stoi(line.text);
        return n;
    }

    int laid() const {
        int n = 0;
        // Skips copies that no longer exist as well as those resting inactive in the pool.
        for (const auto& t : pool->pooledObjects) n += t.get() && t->activeSelf();
        return n;
    }
};

TEST_F(FloorGrid, TheCarsFirstTouchOfALoneTileLaysTheOtherFortyEightCellsAndATouchAgainOnlyThoseThatWentBack) {
    // The grid is 7 by 7 cells, and the tile touched fills one of them, which leaves 48. Cells are
    // 10 m apart, so a corner lies at (30, 30), 42.4 m out and beyond the 40 m reach, while its
    // neighbour at (30, 20) is 36.1 m out and stays.
    Pool(48, true);
    put(car, {0, 21, 0});
    EXPECT_EQ(Debug::CountCaptured("48 stages created"), 1);
    EXPECT_EQ(pool->pooledObjects.size(), 48u) << "nothing more was made";
    EXPECT_EQ(laid(), 44) << "the four corners lie beyond the grid's 40 m and went back at once";
    GameObject* tile = GameObject::Find("stage_-3_2");
    ASSERT_NE(tile, nullptr);
    EXPECT_EQ(tile->transform()->position(), Vector3(-30, 20, 20));

    // Lifting the car out and lowering it again makes a new first touch of the same tile.
    put(car, {0, 30, 0});
    put(car, {0, 21, 0});
    EXPECT_EQ(created(), 4) << "only the corners were free again";
}

TEST_F(FloorGrid, ACarReachingOverTheNextCellDoesNotKeepTheFloorFromBeingLaidUnderIt) {
    Pool(48, true);
    car->GetComponent<BoxCollider>()->setSize({6, 1, 2});
    // Six metres wide and centred on x 7.5, the car spans 4.5 to 10.5. The border between the
    // cells is at x 5, so it rests on the first tile and also reaches into the place where
    // stage_1_0 is laid.
    put(car, {7.5f, 21, 0});
    EXPECT_EQ(Debug::CountCaptured("48 stages created"), 1) << "the first tile's count comes first";
    EXPECT_NE(GameObject::Find("stage_1_0"), nullptr);
}

TEST_F(FloorGrid, ATileFirstTouchedBySomethingElseWaitsForTheCarToLeaveAndComeBack) {
    Pool(48, true);
    Rigidbody* crate = Body("crate", {5, 30, 5}, {1, 1, 1});
    // The crate stays in the tile to the end and stands clear of the car, so only the order of the
    // touches matters.
    put(crate, {4, 21, 4});
    put(car, {0, 21, 0});
    EXPECT_EQ(created(), -1);
    put(car, {0, 30, 0});
    put(car, {0, 21, 0});
    EXPECT_EQ(created(), 48);
}

TEST_F(FloorGrid, AnEmptyPoolGrowsForTheCellsItLacksUnlessItMayNot) {
    // With 10 copies for 48 cells, a growing pool makes 38 more; a fixed one lays its 10 and
    // leaves the other cells empty.
    const struct { bool grow; int laid; } rows[] = {{true, 48}, {false, 10}};
    for (const auto& r : rows) {
        // Each row starts from a reset engine, so the car and the log capture have to be set up
        // again by hand.
        Engine::Reset();
        SetUp();
        Pool(10, r.grow);
        put(car, {0, 21, 0});
        EXPECT_EQ(created(), r.laid) << r.grow;
        EXPECT_EQ(pool->pooledObjects.size(), static_cast<size_t>(r.laid)) << r.grow;
    }
}

TEST_F(FloorGrid, TilesBeyondTheGridsReachGoBackToThePool) {
    Pool(48, true);
    put(car, {0, 21, 0});
    ASSERT_EQ(laid(), 44);
    // At y 30 the car touches nothing, so no new tiles are laid and only the distance counts: the
    // first tile is 45 m away, past the 40 m reach, while stage_3_0 is 15 m away.
    put(car, {45, 30, 0});
    EXPECT_FALSE(GameObject::Find("stage_-3_0")) << "75 m away";
    EXPECT_TRUE(GameObject::Find("stage_3_0")) << "beside the car";
    EXPECT_FALSE(seed->gameObject()->activeSelf()) << "the first tile too";
    EXPECT_LT(laid(), 44);
}

}  // namespace
