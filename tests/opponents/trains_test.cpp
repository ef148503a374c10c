// Trains on a flat floor: the path train's cars made along the track, stepped and tweened,
// standing for what blocks the way; the shuttle's lengths, speeds and returns; the bell.
#include <set>
#include <string>

#include "engine/audio/audio_source.h"
#include "engine/core/random.h"
#include "opponents/PathCtrl.h"
#include "opponents/TrainControl.h"
#include "opponents/TrainPathAgent.h"
#include "opponents/TrainWarningAudio.h"
#include "tests/opponents/police_world.h"

using namespace eng;
using namespace police_test;

namespace {

// Runs trains in a small world and reads positions, flags and sound state back after some frames
// or seconds. The path tests build a train through Train(), which hands a PathCtrl its track and
// templates, and then find the cars it made by name through Car(). The shuttle tests call
// TrainControl::Return() directly and look at what it drew, and the bell test sends visitors
// through a trigger zone. SetUp seeds the random generator, so the drawn lengths and speeds repeat
// from run to run.
class Trains : public PoliceWorld {
protected:
    void SetUp() override {
        PoliceWorld::SetUp();
        Random::InitState(7);
        // The tracks lie along z = 0, so this leaves the player 300 to the side of them.
        player->transform()->setPosition({0, 0, 300});
    }
    // A straight track along x at z = 0 through `nodes` nodes.
    static std::vector<Handle<Transform>> Track(float length, int nodes = 2) {
        std::vector<Handle<Transform>> out;
        for (int i = 0; i < nodes; ++i) {
            GameObject* n = GameObject::Create("rail");
            // Spreads the nodes evenly: Track(520, 3) puts them at x = 0, 260 and 520. The max
            // keeps a single node from dividing by zero; it lands at x = 0 whatever the length.
            n->transform()->setPosition({length * static_cast<float>(i) / static_cast<float>(std::max(1, nodes - 1)), 0, 0});
            out.emplace_back(n->transform());
        }
        return out;
    }
    static PathCtrl* Train(std::vector<Handle<Transform>> track, bool tween) {
        GameObject* go = GameObject::Create("Railway");
        // The object stays inactive while the fields are filled, so the maker comes alive with its
        // track, templates and mode already in place.
        go->SetActive(false);
        auto* maker = go->AddComponent<PathCtrl>();
        maker->controlPath = std::move(track);
        maker->common = {TemplateRef("Train_Locomotive")};
        maker->vaunut = {TemplateRef("Train_Wagon")};
        maker->usePathTween = tween;
        go->SetActive(true);
        return maker;
    }
    // Gives null both when no object has the name and when it has no agent, which is how a test
    // can tell that no train was made.
    static TrainPathAgent* Car(const std::string& name) {
        GameObject* go = GameObject::Find(name);
        return go ? go->GetComponent<TrainPathAgent>() : nullptr;
    }
    // Takes 0 to 4 only: 0 is the locomotive, the rest are wagons. The strings are static so that
    // the returned pointer outlives the call.
    static const char* CarName(int u) {
        static const std::string names[] = {"veturi_0", "vaunu_1", "vaunu_2", "vaunu_3", "vaunu_4"};
        return names[u].c_str();
    }
};

TEST_F(Trains, AStepTrainsCarsStartOneCarLengthApartFromAFifthOfTheTrack) {
    Train(Track(260), false);
    frames(8);
    // Shares of the track: 0.2 * 260 = 52 for the locomotive and 26 for the first wagon. A car
    // length is 0.1 of this track, so the third car comes out at 0 and the last two, which would
    // be at -0.1 and -0.2, are expected at 0 as well.
    const float starts[] = {0.2f, 0.1f, 0, 0, 0};
    for (int u = 0; u < 5; ++u) {
        TrainPathAgent* car = Car(CarName(u));
        ASSERT_NE(car, nullptr) << CarName(u);
        EXPECT_EQ(car->myIndex, u);
        // 1e-4 of the track is only 0.026, so the cars must still be at their starting places
        // after the 8 frames.
        EXPECT_NEAR(car->pathPosition / car->pathLength, starts[u], 1e-4f) << CarName(u);
        EXPECT_NEAR(car->myPercentualLength, 0.1f * static_cast<float>(u), 1e-4f) << CarName(u);
        EXPECT_NEAR(car->pathLength, 260, 0.5f);
    }
    // Stepped at 15 m/s along the track.
    const float x0 = Car(CarName(0))->transform()->position().x;
    seconds(2);
    // 2 s at 15 m/s make 30; the 1.5 allowed is a tenth of a second of travel.
    EXPECT_NEAR(Car(CarName(0))->transform()->position().x - x0, 30, 1.5f);
}

TEST_F(Trains, TweenedCarsRunOneCarLengthApartRoundTheTrack) {
    Train(Track(520, 3), true);
    // A round takes 520 / 18 = 28.9 s, so after 12 s the cars are well inside the first one and a
    // plain difference of x gives the gap.
    seconds(12);
    for (int u = 1; u < 5; ++u) {
        const float gap = Car(CarName(u - 1))->transform()->position().x - Car(CarName(u))->transform()->position().x;
        EXPECT_NEAR(gap, 26, 1.0f) << CarName(u);
    }
    EXPECT_NEAR(Car(CarName(0))->pathDuration, 520.0f / 18, 0.5f);
}

TEST_F(Trains, ASteppedCarStandsForWhatBlocksItWithin14mAndGoesOnOnceClear) {
    Train(Track(600), false);
    seconds(0.5f);
    TrainPathAgent* loco = Car(CarName(0));
    // The block is 4 long in x, along the track, so its near face is 10 ahead of the locomotive's
    // origin, inside the 14 m.
    const Vector3 front = loco->transform()->position() + loco->transform()->forward() * 12;
    GameObject* block = GameObject::Create("Block");
    block->setLayer(16);
    block->transform()->setPosition(front + Vector3{0, 1, 0});
    carlinks::AddByName<BoxCollider>(block, "BoxCollider")->setSize({4, 3, 1});
    // The locomotive gets two frames to notice the block before its place is noted; otherwise its
    // last movement would count against the 0.05 allowed below.
    frames(2);
    const float held = loco->transform()->position().x;
    const float wagon = Car(CarName(4))->transform()->position().x;
    seconds(1);
    EXPECT_TRUE(loco->obstacle);
    EXPECT_NEAR(loco->transform()->position().x, held, 0.05f);
    // At 15 m/s a free wagon covers 15 in the second, so more than 10 shows that it did not stop
    // with the locomotive.
    EXPECT_GT(Car(CarName(4))->transform()->position().x - wagon, 10) << "the last wagon keeps its own pace";
    Destroy(block);
    seconds(1);
    EXPECT_FALSE(loco->obstacle);
    EXPECT_GT(loco->transform()->position().x - held, 10);
}

TEST_F(Trains, AMakerWithoutLocomotivesOrWithoutATrackMakesNoTrain) {
    for (int nodes : {1, 2}) {
        // The single node keeps its locomotive template; the two-node track loses it on the next
        // line, and both its nodes sit at x = 0.
        PathCtrl* maker = Train(Track(nodes == 1 ? 100 : 0, nodes), false);
        if (nodes == 2) maker->common.clear();  // read at start
        // Fetched before the frames run, because the maker is expected to remove itself and only
        // its object can be asked afterwards.
        GameObject* go = maker->gameObject();
        frames(3);
        EXPECT_EQ(go->GetComponent<PathCtrl>(), nullptr) << nodes << " nodes";
        EXPECT_EQ(Car(CarName(0)), nullptr);
    }
}

TEST_F(Trains, TheShuttleRunsOneToThreeOfItsFourWagonsAtNineToTwelveAndComesBackEvery45s) {
    // A quarter turn about y points the shuttle's forward along +x, which is why the distances
    // below are read from x.
    GameObject* shuttle = Instantiate(Templates::Get("Train_Shuttle"), {0, 0.2f, 0}, Quaternion::Euler(0, 90, 0));
    frames(2);
    auto* train = shuttle->GetComponent<TrainControl>();
    ASSERT_EQ(train->vaunut.size(), 4u);
    std::set<int> lengths, speeds;
    // 200 draws from three lengths and four speeds make a missing value practically impossible.
    for (int i = 0; i < 200; ++i) {
        train->Return();
        int on = 0;
        for (auto& w : train->vaunut) on += w->activeSelf();
        lengths.insert(on);
        speeds.insert(train->speed);
        EXPECT_FALSE(train->vaunut.back()->activeSelf()) << "the last wagon listed never runs";
    }
    EXPECT_EQ(lengths, (std::set<int>{1, 2, 3}));
    EXPECT_EQ(speeds, (std::set<int>{9, 10, 11, 12}));
    // Back at the start 45 s after the last return.
    train->Return();
    seconds(44);
    // Even the slowest shuttle covers 9 * 44 = 396 by now.
    EXPECT_GT(shuttle->transform()->position().x, 300);
    seconds(1.5f);
    // 45.5 s have passed, so it set off again about 0.5 s ago and is at most 12 * 0.5 = 6 from the
    // start.
    EXPECT_LT(shuttle->transform()->position().x, 20);
    EXPECT_NEAR(shuttle->transform()->position().z, 0, 0.1f);
}

TEST_F(Trains, AShuttleWithNoWagonsRunsAlone) {
    GameObject* go = GameObject::Create("Shuttle");
    go->SetActive(false);
    auto* train = go->AddComponent<TrainControl>();
    go->SetActive(true);
    frames(2);
    // With an empty wagon list the call must still get through and draw a speed.
    train->Return();
    EXPECT_GE(train->speed, 9);
}

TEST_F(Trains, TheBellRingsForATrainOnlyAndOnceIn10s) {
    GameObject* zone = GameObject::Create("Crossing");
    auto* box = carlinks::AddByName<BoxCollider>(zone, "BoxCollider");
    box->setIsTrigger(true);
    box->setSize({10, 4, 10});
    auto* audio = zone->AddComponent<AudioSource>();
    audio->clip = AudioClip::Find("train_bell");
    auto* bell = zone->AddComponent<TrainWarningAudio>();
    bell->myAudio = audio;
    frames(1);
    // Puts a body of the given layer inside the zone, lets two frames report it, then removes it
    // and waits two more so that the next visit counts as a new entry. Being kinematic, the
    // visitor hangs at y = 1 instead of falling.
    auto visit = [](int layer) {
        GameObject* car = GameObject::Create("Visitor");
        car->setLayer(layer);
        car->transform()->setPosition({0, 1, 0});
        carlinks::AddByName<BoxCollider>(car, "BoxCollider")->setSize({2, 2, 2});
        car->AddComponent<Rigidbody>()->setIsKinematic(true);
        frames(2);
        Destroy(car);
        frames(2);
    };
    visit(0);
    EXPECT_FALSE(audio->isPlaying()) << "a car on the road";
    visit(TrainWarningAudio::kTrainLayer);
    EXPECT_TRUE(audio->isPlaying());
    const float rang = bell->warningTime;
    // warningTime is the moment until which the bell keeps quiet; the 0.2 covers the frames that
    // visit() runs after the ring.
    EXPECT_NEAR(rang, Time::time() + 10, 0.2f);
    // Silenced by hand, so that isPlaying can only turn true again through a new ring.
    audio->Stop();
    seconds(5);
    visit(TrainWarningAudio::kTrainLayer);
    EXPECT_FALSE(audio->isPlaying()) << "a second train within 10 s";
    // A train that comes during the quiet time must not prolong it.
    EXPECT_EQ(bell->warningTime, rang);
    // Together with the 5 s before, this passes the 10 s mark.
    seconds(5.5f);
    visit(TrainWarningAudio::kTrainLayer);
    EXPECT_TRUE(audio->isPlaying());
}

}  // namespace
