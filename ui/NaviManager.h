// The menu manager, kept for the whole run: the menus' scene commands (retry, quit,
// restart, go to, reset), the stored map selection, the camera presets and the result
// screen's counter animation flag.
#pragma once

#include <string>
#include <vector>

#include "engine/core/gameobject.h"

class NaviManager : public eng::Component {
public:
    static eng::Handle<NaviManager> Instance;

    std::vector<std::string> levels{"desert", "winter", "peaks", "dtroit", "vegas"};

    bool getCounterAnimationStatus() const { return counterAnimation; }
    void CounterAnimationPhase(bool on) { counterAnimation = on; }
    int getLevelIndex() const { return currLevelIndex; }

    void Retry();
    void Quit();
    void Pause();
    void Restart();
    void GoTo(std::string levelname);
    void Save();
    void Load();
    void Reset();
    void CameraAngle(int suunta);
    void Null() {}

    void Awake() override;

private:
    bool counterAnimation = false;
    int currLevelIndex = 0;
};
