// Progress must reach the disk whole: the bank, what was bought and the lifetime counters.
// Each change ends with one save of the settings store. While a ProgressSave is alive the
// saves asked for inside it wait, and go out together as one save when it ends, so a kill
// at any moment leaves the old progress or the new, never half of it.
#pragma once

#include "engine/data/settings.h"

class ProgressSave {
public:
    ProgressSave() { ++depth(); }
    ~ProgressSave() {
        if (--depth() == 0) eng::PlayerPrefs::Save();
    }
    ProgressSave(const ProgressSave&) = delete;
    ProgressSave& operator=(const ProgressSave&) = delete;

    // Saves the store now, unless a ProgressSave further out will.
    static void Commit() {
        if (depth() == 0) eng::PlayerPrefs::Save();
    }

private:
    static int& depth() {
        static int open = 0;
        return open;
    }
};
