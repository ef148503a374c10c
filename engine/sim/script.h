// Scripts for the headless runner: one command a line, "FRAME VERB ARGS".
//
//   key down|up NAME                 pad P button NAME down|up     pad P axis NAME VALUE
//   mouse X Y                        mouse down|up B               touch ID down|move|up X Y
//   send OBJECT MESSAGE [ARG]        place OBJECT at OBJECT        load SCENE
//   print LIST                       quit
//   press CAPTION
//
// Object names in "place" may hold spaces on either side of the "at"; "place OBJECT at
// OBJECT moving V" starts a body at V m/s along the target's forward. "press" clicks the
// immediate-mode GUI button with that caption in the next GUI pass; "\n" in it is a line break.
//
// ARG is an integer, a number, true/false, @OBJECT (an object reference) or a text. Blank
// lines and lines starting with # are skipped. FRAME counts from the first frame in the
// scene the run starts in.
#pragma once

#include <string>
#include <vector>

#include "engine/sim/address.h"

namespace eng::sim {

struct Command {
    int line = 0;
    int frame = 0;
    std::string verb;
    std::vector<std::string> args;
    // Numbers read once, when the line is checked: the pad, mouse button or touch id in
    // `index`, an axis value, a position or a place's speed in `x` and `y`.
    int index = 0;
    float x = 0, y = 0;
    std::vector<FieldAddress> fields;  // for print
};

// False with "FILE line N: ..." in `error`.
bool ParseScript(const std::string& text, const std::string& fileName, std::vector<Command>& out, std::string& error);

struct RunState;
// Carries out one command; false with a message naming the line when it cannot.
bool Execute(const Command& c, RunState& state, std::string& error);

}  // namespace eng::sim
