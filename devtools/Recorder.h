// Footage of the last seconds of a round: during the round the object's pose is kept at
// `fps` poses a second (the newest `frameCount`); once the round is over, R replays them,
// after stripping the object down to its visible parts.
#pragma once

#include <vector>

#include "engine/core/gameobject.h"
#include "engine/core/math.h"

class Recorder : public eng::Component {
public:
    int frameCount = 300;
    int fps = 60;
    float period = 1.0f / 60.0f;
    std::vector<eng::Vector3> positions;
    std::vector<eng::Quaternion> rotations;
    int framesRecorded = 0;
    int index = 0;
    float nextActionTime = 0;
    bool rewind = false;
    bool poistettu = false;
    bool gameStarted = false, gameOver = false;

    void Record();
    void Rewind();
    void Play();

    void Start() override;
    void Update() override;

private:
    void PoistaTurhat();
    void pose(int i);
};

// Puts a Recorder on the player's car as soon as the car is in the level (levels make the
// car after they load, so the recorder cannot be part of the level itself).
class RecorderMount : public eng::Component {
public:
    int frameCount = 300;
    int fps = 60;

    void Update() override;
};
