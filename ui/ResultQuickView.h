// Until the result screen is in, a finished round takes its results from a key: once the
// round has been won or lost, "Submit" (Enter, Space or a pad's first button) banks the
// round's total and opens the result state; at the result, "Submit" goes back to the title.
// It rides on the round object, so it is there in every level.
#pragma once

#include "engine/core/gameobject.h"

class ResultQuickView : public eng::Component {
public:
    void Update() override;
};
