// The real sound manager from its template, with the game's data and a store of its own.
#pragma once

#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/templates.h"
#include "presentation/SoundManager.h"
#include "tests/game_flow/flow_fixture.h"

namespace sound_test {

class SoundTest : public flow_test::FlowTest {
public:
    SoundManager* sm = nullptr;
    eng::AudioClip* clip = nullptr;   // a second of quiet tone

    void SetUp() override {
        FlowTest::SetUp();
        clip = eng::AudioClip::Find("test.sound.second");
        if (!clip) clip = eng::AudioClip::Create("test.sound.second", std::vector<float>(44100, 0.1f));
    }
    // A fresh manager whose first frame has run.
    SoundManager* makeManager() {
        eng::Engine::Reset();
        SoundManager::Instance.reset();
        eng::GameObject* go = eng::Instantiate(eng::Templates::Get("SoundManager"));
        sm = go->GetComponent<SoundManager>();
        frames(1);
        return sm;
    }
};

}  // namespace sound_test
