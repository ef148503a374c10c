// The robber figure's clips, "driver_idle", "driver_run" and "driver_walk", and the
// animation player that plays them. Kept apart from the figure's looks: the animation and
// texture headers both name a wrap mode.
#pragma once

#include <string>

namespace eng {
class GameObject;
class Component;
}  // namespace eng

// Registers the clips when they are not yet known and gives `root` a player for them.
void AddRobberAnimation(eng::GameObject* root);

// A puff of `count` particles as a robber sets off; the particle header names a wrap mode
// of its own too.
void EmitRobberDust(eng::GameObject* particles, int count);

// The robber's own view of its animation player, so that the robber's rules need not see
// the animation header beside the round object's.
eng::Component* FindRobberAnimation(eng::GameObject* robber);
// Plays the clip at once (`fade` 0) or cross-fades to it.
void PlayRobberClip(eng::Component* anim, const std::string& clip, float fade);
void SetRobberClipSpeed(eng::Component* anim, const std::string& clip, float speed);
