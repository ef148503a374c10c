// The setting "People" (on unless set to 0) keeps the level's people on foot away:
// pedestrians, posing figures, officers and raiders. Apart from "Traffic", which takes only
// the cars off the roads, so that runs needing empty sidewalks can ask for them alone.
#pragma once

#include "engine/data/settings.h"

namespace people {

inline bool PeopleOn() { return eng::PlayerPrefs::GetInt("People", 1) > 0; }

}  // namespace people
