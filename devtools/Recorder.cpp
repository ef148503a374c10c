/*
 * Samples the object's position and rotation into two parallel lists while a round runs, and plays
 * them back onto the same object afterwards. Update chooses between the two by the game manager's
 * state, and one due time paces both. Rewind must prepare a replay before Play can step through
 * it. The mount waits for the player's car and attaches the recorder to it.
 */
#include "devtools/Recorder.h"

#include <algorithm>

#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/register.h"
#include "engine/core/time.h"
#include "engine/devices/input.h"
#include "engine/render/renderer.h"
#include "game/GameManager.h"

REGISTER_COMPONENT(Recorder) {
    t.field("frameCount", &Recorder::frameCount);
    t.field("fps", &Recorder::fps);
    t.field("positions", &Recorder::positions);
    t.field("framesRecorded", &Recorder::framesRecorded);
    t.field("index", &Recorder::index);
    t.field("rewind", &Recorder::rewind);
    t.field("poistettu", &Recorder::poistettu);
    t.op("Rewind", &Recorder::Rewind);
}

REGISTER_COMPONENT(RecorderMount) {
    t.field("frameCount", &RecorderMount::frameCount);
    t.field("fps", &RecorderMount::fps);
}

// At least 1 pose a second, so an `fps` of 0 cannot divide by zero. The period is fixed here;
// later changes to `fps` have no effect.
void Recorder::Start() { period = 1.0f / static_cast<float>(std::max(1, fps)); }

namespace {
// Whether game time `now` has come to `due`. Frames of exactly one period would otherwise
// land on the due time and, by rounding, miss it every other frame, halving the poses.
bool due(float now, float at, float period) { return now >= at - period * 0.25f; }
}  // namespace

void Recorder::Update() {
    if (GameManager* gm = GameManager::Instance.get()) {
        gameStarted = gm->isGameStarted();
        gameOver = gm->isGameOver();
    }
    if (!gameStarted) return;
    float now = eng::Time::time();
    if (!gameOver) {
        if (due(now, nextActionTime, period)) {
            // Counted from now and not from the missed due time, so a long hitch costs poses
            // instead of causing a burst of them.
            nextActionTime = now + period;
            Record();
        }
        return;
    }
    if (eng::Input::GetKeyDown(eng::KeyCode::R)) Rewind();
    if (rewind && due(now, nextActionTime, period)) {
        nextActionTime = now + period;
        Play();
    }
}

// The two lists grow and shrink together, since one index reads both. At the default limit of 300,
// the 301st pose pushes out the oldest.
void Recorder::Record() {
    positions.push_back(transform()->position());
    rotations.push_back(transform()->rotation());
    if (static_cast<int>(positions.size()) > frameCount) {
        positions.erase(positions.begin());
        rotations.erase(rotations.begin());
    }
    framesRecorded = std::min(frameCount, framesRecorded + 1);
}

void Recorder::Rewind() {
    // A recorder that started after the round was over has nothing to show.
    if (positions.empty()) return;
    if (!poistettu) PoistaTurhat();
    index = 0;
    pose(0);
    // A short round lowers the limit for good: 120 poses out of 300 make it 120, so the replay
    // ends with the footage.
    if (framesRecorded < frameCount) frameCount = framesRecorded;
    // Makes the first step due at once, in the same Update that saw the key.
    nextActionTime = 0;
    rewind = true;
}

void Recorder::Play() {
    pose(index);
    ++index;
    if (index >= frameCount - 1) {
        rewind = false;
        index = std::max(0, frameCount - 1);
    }
}

void Recorder::pose(int i) {
    // Needs at least one stored pose, as the clamp has no valid range otherwise; Rewind returns
    // early on an empty list.
    i = std::clamp(i, 0, static_cast<int>(positions.size()) - 1);
    transform()->setPosition(positions[static_cast<size_t>(i)]);
    transform()->setRotation(rotations[static_cast<size_t>(i)]);
}

// Leaves a bare visual copy: the physics, the driving and the game's scripts would fight
// the replayed poses.
void Recorder::PoistaTurhat() {
    std::vector<eng::Transform*> parts;
    gameObject()->GetComponentsInChildren(parts, true);
    for (eng::Transform* part : parts)
        for (eng::Component* c : part->gameObject()->components()) {
            // This recorder stays because it drives the replay, and transforms, meshes and the
            // audio listener stay so the copy can still be placed, seen and heard from.
            if (c == this || dynamic_cast<eng::Transform*>(c) || dynamic_cast<eng::AudioListener*>(c) ||
                dynamic_cast<eng::MeshFilter*>(c) || dynamic_cast<eng::MeshRenderer*>(c))
                continue;
            eng::Destroy(c);
        }
    poistettu = true;
}

void RecorderMount::Update() {
    eng::GameObject* car = eng::GameObject::FindWithTag("Player");
    if (!car) return;
    if (!car->GetComponent<Recorder>()) {
        Recorder* r = car->AddComponent<Recorder>();
        // Must be set before the recorder's Start, which derives its period from `fps`. A recorder
        // already on the car keeps its own settings.
        r->frameCount = frameCount;
        r->fps = fps;
    }
    setEnabled(false);
}
