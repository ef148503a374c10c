// The round recorder: what it keeps during the round and what R replays after it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "devtools/Recorder.h"
#include "engine/app/script_input.h"
#include "engine/core/engine.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/renderer.h"
#include "tests/support/sim_run.h"

namespace {

struct Rig {
    eng::GameObject* car;
    Recorder* rec;
};

// A car that moves 1 m along x each frame of a round that has started.
Rig startRound() {
    eng::Engine::Reset();
    eng::GameObject* car = eng::GameObject::Create("car");
    car->AddComponent<eng::MeshFilter>();
    car->AddComponent<eng::MeshRenderer>();
    car->AddComponent<eng::Rigidbody>()->setIsKinematic(true);
    Recorder* rec = car->AddComponent<Recorder>();
    rec->gameStarted = true;
    return {car, rec};
}

void drive(Rig& r, int frames) {
    for (int i = 0; i < frames; ++i) {
        r.car->transform()->setPosition(r.car->transform()->position() + eng::Vector3{1, 0, 0});
        eng::Engine::HeadlessFrames(1);
    }
}

void pressR() {
    eng::GetScriptInput()->key("r", true);
    eng::Engine::HeadlessFrames(1);
    eng::GetScriptInput()->key("r", false);
}

TEST(Recorder, KeepsTheLastFiveSecondsAndReplaysThemOldestFirst) {
    Rig r = startRound();
    drive(r, 600);  // ten seconds
    ASSERT_EQ(r.rec->framesRecorded, 300);
    ASSERT_EQ(r.rec->positions.size(), 300u);
    // One pose a frame: the oldest kept is five seconds before the newest.
    EXPECT_FLOAT_EQ(r.rec->positions.back().x - r.rec->positions.front().x, 299.0f);
    std::vector<eng::Vector3> kept = r.rec->positions;

    r.rec->gameOver = true;
    pressR();
    EXPECT_TRUE(r.rec->poistettu);
    EXPECT_EQ(r.car->GetComponent<eng::Rigidbody>(), nullptr);  // stripped to its visible parts
    EXPECT_NE(r.car->GetComponent<eng::MeshRenderer>(), nullptr);
    std::vector<float> shown = {r.car->transform()->position().x};
    for (int i = 0; i < 400 && r.rec->rewind; ++i) {
        eng::Engine::HeadlessFrames(1);
        shown.push_back(r.car->transform()->position().x);
    }
    // From the oldest pose up to the one before the newest, one a frame.
    ASSERT_EQ(shown.size(), 299u);
    for (size_t i = 0; i < shown.size(); ++i) ASSERT_FLOAT_EQ(shown[i], kept[i].x) << i;
}

TEST(Recorder, ASecondPressRestartsWithoutStrippingAgain) {
    Rig r = startRound();
    drive(r, 120);
    r.rec->gameOver = true;
    pressR();
    eng::Engine::HeadlessFrames(30);
    ASSERT_TRUE(r.rec->poistettu);
    // Anything put on the car after the first strip stays: the second R only restarts.
    r.car->AddComponent<eng::Rigidbody>()->setIsKinematic(true);
    pressR();
    eng::Engine::HeadlessFrames(1);
    EXPECT_NE(r.car->GetComponent<eng::Rigidbody>(), nullptr);
    EXPECT_EQ(r.rec->index, 2);  // back at the oldest pose, then one step a frame
    EXPECT_TRUE(r.rec->rewind);
    EXPECT_EQ(r.rec->frameCount, 120);  // fewer than it could keep: the replay holds what there is
}

TEST(Recorder, RWithNothingRecordedDoesNothing) {
    Rig r = startRound();
    r.rec->gameOver = true;  // started after the round was over
    pressR();
    eng::Engine::HeadlessFrames(5);
    EXPECT_FALSE(r.rec->rewind);
    EXPECT_FALSE(r.rec->poistettu);
    EXPECT_NE(r.car->GetComponent<eng::Rigidbody>(), nullptr);
}

// A scripted round on the test yard to its exit, then R, in two processes of the headless
// runner: the replayed poses are the recorded ones, and both runs print the same lines.
TEST(RecorderSim, AReplayOnTheTestYardShowsTheRecordedPosesTheSameEveryRun) {
    const std::string script =
        "400 place tag:Player at tag:Exit\n"
        "450 print tag:Player:Recorder.positions,GameManager.gameOver\n"
        "460 key down r\n461 key up r\n";
    const std::vector<std::string> args = {
        "--scene", "heisttest", "--frames", "900", "--every", "1", "--print",
        "frame,tag:Player:Recorder.rewind,tag:Player:Recorder.index,tag:Player:Transform.position"};
    const test::SimRun first = test::RunSimProcess(script, args), second = test::RunSimProcess(script, args);
    ASSERT_EQ(first.code, 0) << first.err;
    EXPECT_EQ(first.out, second.out);

    std::vector<nlohmann::json> recorded;
    std::vector<nlohmann::json> replayed;
    for (const auto& row : first.rows) {
        if (row.contains("tag:Player:Recorder.positions")) {
            ASSERT_TRUE(row["GameManager.gameOver"].get<bool>()) << row.dump();
            recorded = row["tag:Player:Recorder.positions"].get<std::vector<nlohmann::json>>();
        } else if (row["tag:Player:Recorder.rewind"] == true) {
            replayed.push_back(row);
        }
    }
    ASSERT_GT(recorded.size(), 100u);
    ASSERT_GT(replayed.size(), 100u);
    // The pose shown after step `index` is the recorded pose index - 1.
    for (const auto& row : replayed) {
        int index = row["tag:Player:Recorder.index"];
        ASSERT_GE(index, 1);
        EXPECT_EQ(row["tag:Player:Transform.position"], recorded[static_cast<size_t>(index - 1)]) << row.dump();
    }
}

}  // namespace
