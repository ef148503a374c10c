// The player's cars carry two small signs of the round's state: a lamp on the cabin roof
// that shows red while the car is hurt or on its last hit point, and a puff of sparks from
// the exhaust at each turbo start.
#pragma once

namespace eng {
class GameObject;
}

void FitPlayerSigns(eng::GameObject* car);
