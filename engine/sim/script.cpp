/*
 * Reads a script of timed commands and carries them out against the running scene. ParseScript
 * splits each line into words, rejoins those that form one name or text, and lets check validate
 * the shape and store the numbers, so a malformed line is reported before anything runs. Execute
 * fails only on what depends on the scene or the device layer, such as an absent object or an
 * unknown key. The caller must run the commands in list order, at the frame each one carries, and
 * pass the RunState they print to and quit through.
 */
#include "engine/sim/script.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <sstream>

#include "engine/app/script_input.h"
#include "engine/core/gameobject.h"
#include "engine/core/scene.h"
#include "engine/gui/gui.h"
#include "engine/physics/collider.h"
#include "engine/physics/queries.h"
#include "engine/physics/rigidbody.h"
#include "engine/sim/runner.h"

namespace eng::sim {

namespace {

// How far above and below a target `place` looks for the ground.
constexpr float kPlaceProbe = 5;

std::vector<std::string> words(const std::string& line) {
    std::vector<std::string> out;
    std::istringstream in(line);
    std::string w;
    while (in >> w) out.push_back(w);
    return out;
}

bool toInt(const std::string& s, int& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size();
}

// A finite number that a float holds. Read as a double, so that a value below the float's
// range comes out as a tiny float or zero instead of failing later.
bool toFloat(const std::string& s, float& out) {
    double d;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), d);
    // Written as a negated <= so that NaN, which from_chars accepts, is refused along with
    // infinity and values such as 1e39. 1e-50 passes and becomes 0.
    if (ec != std::errc() || p != s.data() + s.size() || !(std::abs(d) <= std::numeric_limits<float>::max()))
        return false;
    out = static_cast<float>(d);
    return true;
}

// Joins with single spaces, whatever spacing the line had, so a name holding two spaces in a row
// cannot be written in a script.
std::string joinFrom(const std::vector<std::string>& w, size_t from) {
    std::string s;
    for (size_t i = from; i < w.size(); ++i) s += (i > from ? " " : "") + w[i];
    return s;
}

// Checks a command and reads its numbers into it, so that running it converts nothing.
bool check(Command& c, std::string& why) {
    const auto& a = c.args;
    if (c.verb == "key") {
        if (a.size() < 2 || (a[0] != "down" && a[0] != "up")) return why = "expected: key down|up NAME", false;
    } else if (c.verb == "pad") {
        // The pad number goes into c.index and an axis value into c.x; a button's state stays as
        // text and is compared again in Execute.
        if (a.size() != 4 || !toInt(a[0], c.index) || c.index < 0 || c.index > 3)
            return why = "expected: pad P button NAME down|up, or pad P axis NAME VALUE (P 0 to 3)", false;
        if (a[1] == "button") {
            if (a[3] != "down" && a[3] != "up" && a[3] != "1" && a[3] != "0")
                return why = "a pad button is down or up", false;
        } else if (a[1] == "axis") {
            if (!toFloat(a[3], c.x) || c.x < -1 || c.x > 1)
                return why = "a pad axis value is a number from -1 to 1", false;
        } else {
            return why = "expected button or axis after the pad number", false;
        }
    } else if (c.verb == "mouse") {
        // Both forms have two words: the first one tells "mouse down 0" from "mouse 10 20".
        if (a.size() == 2 && (a[0] == "down" || a[0] == "up")) {
            if (!toInt(a[1], c.index) || c.index < 0 || c.index > 4) return why = "a mouse button is 0 to 4", false;
        } else if (a.size() != 2 || !toFloat(a[0], c.x) || !toFloat(a[1], c.y)) {
            return why = "expected: mouse X Y with finite numbers, or mouse down|up B", false;
        }
    } else if (c.verb == "touch") {
        if (a.size() != 4 || !toInt(a[0], c.index) || (a[1] != "down" && a[1] != "move" && a[1] != "up") ||
            !toFloat(a[2], c.x) || !toFloat(a[3], c.y))
            return why = "expected: touch ID down|move|up X Y with finite numbers", false;
    } else if (c.verb == "send") {
        if (a.size() < 2) return why = "expected: send OBJECT MESSAGE [ARG]", false;
    } else if (c.verb == "place") {
        // ParseScript has by now taken off "moving V" and joined names that hold spaces, so a
        // well-formed line has exactly three words left.
        if (a.size() != 3 || a[1] != "at") return why = "expected: place OBJECT at OBJECT [moving V]", false;
    } else if (c.verb == "load") {
        if (a.size() != 1) return why = "expected: load SCENE", false;
        if (!SceneManager::IsKnownScene(a[0])) return why = "\"" + a[0] + "\" is not a known scene", false;
    } else if (c.verb == "print") {
        if (a.empty()) return why = "expected: print LIST", false;
    } else if (c.verb == "press") {
        if (a.empty()) return why = "expected: press CAPTION", false;
        // A script line cannot hold a line break, so a backslash and an n stand for one in a
        // caption. The search resumes just past each break put in.
        for (size_t at = c.args[0].find("\\n"); at != std::string::npos; at = c.args[0].find("\\n", at + 1))
            c.args[0].replace(at, 2, "\n");
    } else if (c.verb == "quit") {
        if (!a.empty()) return why = "quit takes nothing", false;
    } else {
        return why = "unknown command \"" + c.verb + "\"", false;
    }
    return true;
}

// The order of the tests decides the type: "5" is an int, "5.0" a float, and "3000000000", too big
// for an int, also a float. Text that fits nothing else stays a string, as does a lone "@". An
// "@name" is looked up when the command runs, not when the script is read.
Value argument(const std::string& s) {
    int i;
    float f;
    if (toInt(s, i)) return Value(i);
    if (toFloat(s, f)) return Value(f);
    if (s == "true") return Value(true);
    if (s == "false") return Value(false);
    if (s.size() > 1 && s[0] == '@') return Value(sim::FindObject(s.substr(1)));
    return Value(s);
}

}  // namespace

bool ParseScript(const std::string& text, const std::string& fileName, std::vector<Command>& out, std::string& error) {
    std::istringstream in(text);
    std::string line;
    int number = 0;
    int lastFrame = 0;
    while (std::getline(in, line)) {
        // Counts blank and comment lines too, so messages give the line number an editor shows.
        ++number;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        auto w = words(line);
        if (w.empty() || w[0][0] == '#') continue;
        Command c;
        c.line = number;
        if (!toInt(w[0], c.frame) || c.frame < 0) {
            error = fileName + " line " + std::to_string(number) + ": a line starts with a frame number";
            return false;
        }
        // Equal frames are allowed and keep their order in the file. Falling ones are refused
        // because Run walks the list once with a single index.
        if (c.frame < lastFrame) {
            error = fileName + " line " + std::to_string(number) + ": frames must not go backwards";
            return false;
        }
        lastFrame = c.frame;
        if (w.size() < 2) {
            error = fileName + " line " + std::to_string(number) + ": a command follows the frame number";
            return false;
        }
        c.verb = w[1];
        c.args.assign(w.begin() + 2, w.end());
        // Key names and message texts may hold spaces: keep the rest of the line as one word.
        if (c.verb == "key" && c.args.size() > 2) c.args = {c.args[0], joinFrom(c.args, 1)};
        if ((c.verb == "print" || c.verb == "press") && c.args.size() > 1) c.args = {joinFrom(c.args, 0)};
        // The object and the message are single words here; only the argument may hold spaces:
        // "send Car Say hello there" ends in "hello there".
        if (c.verb == "send" && c.args.size() > 3) c.args = {c.args[0], c.args[1], joinFrom(c.args, 2)};
        // "moving V" at the end of a place: the speed is read when the line is checked.
        std::string moving;
        // More than four words are needed, so "place Car at moving 5" keeps "moving 5" as the
        // target's name. The speed has to come off first, or it would be joined to the target's
        // name below.
        if (c.verb == "place" && c.args.size() > 4 && c.args[c.args.size() - 2] == "moving") {
            moving = c.args.back();
            c.args.resize(c.args.size() - 2);
        }
        // Object names with spaces on either side of the "at".
        if (c.verb == "place" && c.args.size() > 3)
            if (auto at = std::find(c.args.begin() + 1, c.args.end() - 1, "at"); at != c.args.end() - 1) {
                // The first "at" after the first word splits the line: "Red Car at Big Tree" gives
                // "Red Car" and "Big Tree". A later "at" stays part of the target's name.
                const auto split = static_cast<size_t>(at - c.args.begin());
                std::vector<std::string> what(c.args.begin(), at);
                c.args = {joinFrom(what, 0), "at", joinFrom(c.args, split + 1)};
            }
        std::string why;
        if (!moving.empty() && !toFloat(moving, c.x)) {
            error = fileName + " line " + std::to_string(number) + ": expected: moving V with a finite speed";
            return false;
        }
        if (!check(c, why)) {
            error = fileName + " line " + std::to_string(number) + ": " + why;
            return false;
        }
        // check has made sure that args[0] exists. The list is parsed once here, and Execute only
        // reads the stored fields.
        if (c.verb == "print" && !ParseFieldList(c.args[0], c.fields, why)) {
            error = fileName + " line " + std::to_string(number) + ": " + why;
            return false;
        }
        out.push_back(std::move(c));
    }
    return true;
}

bool Execute(const Command& c, RunState& state, std::string& error) {
    auto fail = [&](const std::string& why) {
        error = state.scriptName + " line " + std::to_string(c.line) + ": " + why;
        return false;
    };
    const auto& a = c.args;
    ScriptInputSink* input = GetScriptInput();
    bool isInput = c.verb == "key" || c.verb == "pad" || c.verb == "mouse" || c.verb == "touch";
    // Only device commands need the sink; without one, the other commands still run.
    if (isInput && !input) return fail("no device layer takes scripted input");
    if (c.verb == "key") {
        if (!input->key(a[1], a[0] == "down")) return fail("unknown key \"" + a[1] + "\"");
    } else if (c.verb == "pad") {
        if (a[1] == "button") {
            if (!input->padButton(c.index, a[2], a[3] == "down" || a[3] == "1"))
                return fail("unknown pad button \"" + a[2] + "\"");
        } else if (!input->padAxis(c.index, a[2], c.x)) {
            return fail("unknown pad axis \"" + a[2] + "\"");
        }
    } else if (c.verb == "mouse") {
        if (a[0] == "down" || a[0] == "up") {
            if (!input->mouseButton(c.index, a[0] == "down")) return fail("unknown mouse button");
        } else {
            input->mouseMove(c.x, c.y);
        }
    } else if (c.verb == "touch") {
        if (!input->touch(c.index, a[1], c.x, c.y)) return fail("touch refused");
    } else if (c.verb == "send") {
        GameObject* go = FindObject(a[0]);
        if (!go) return fail("no object \"" + a[0] + "\"");
        // Converted now and not while parsing, since "@name" needs the objects of the running
        // scene. Without an argument a default Value is sent.
        Value arg = a.size() > 2 ? argument(a[2]) : Value();
        go->SendMessage(Name(a[1]), arg, true);
    } else if (c.verb == "place") {
        GameObject* what = FindObject(a[0]);
        GameObject* where = FindObject(a[2]);
        if (!what) return fail("no object \"" + a[0] + "\"");
        if (!where) return fail("no object \"" + a[2] + "\"");
        // A body is put down at least a metre over the ground below the target, at rest or
        // at the speed asked for along the target's forward: markers stand on the ground, and
        // a car put with its wheels in the ground, or still at its old speed, would be thrown off.
        // Neither the body itself nor the target is ground: put again where it stands, a car
        // would climb onto its own roof, and put at a tree it would stand on top of the trunk.
        Rigidbody* body = what->GetComponent<Rigidbody>();
        // Without a rigid body the target's position is used as it is; the search for ground
        // applies to bodies only.
        Vector3 at = where->transform()->position();
        if (body)
            for (const RaycastHit& ground : Physics::RaycastAll(at + Vector3(0, kPlaceProbe, 0), Vector3(0, -1, 0),
                                                                2 * kPlaceProbe, Physics::DefaultRaycastLayers,
                                                                QueryTriggerInteraction::Ignore))
                if (GameObject* hit = ground.gameObject();
                    hit && hit->transform()->root() != what->transform()->root() && ground.collider &&
                    !ground.collider->transform()->IsChildOf(where->transform())) {
                    // Raises but never lowers: over ground at 0, a target at 0 puts the body at 1,
                    // and a target at 3 leaves it at 3. Only the first hit that passes the tests
                    // counts.
                    at.y = std::max(at.y, ground.point.y + 1);
                    break;
                }
        what->transform()->SetPositionAndRotation(at, where->transform()->rotation());
        if (body) {
            // The direction is the target's forward, so a negative speed sends the body backwards.
            // The spin is cleared so that none is left over from before the move.
            body->setVelocity(where->transform()->forward() * c.x);
            body->setAngularVelocity(Vector3());
        }
    } else if (c.verb == "load") {
        // Asks for the scene directly, without the preload and loading steps that ReachScene
        // takes.
        SceneManager::LoadScene(a[0]);
    } else if (c.verb == "print") {
        // Run passes its own output stream in the state, so these rows and its periodic ones come
        // out in the order they were made.
        nlohmann::json row = nlohmann::json::object();
        for (const FieldAddress& f : c.fields) row[f.text] = ReadField(f);
        *state.out << row.dump() << "\n";
    } else if (c.verb == "press") {
        GUI::PressButton(a[0]);
    } else if (c.verb == "quit") {
        // Run stops before stepping this frame and drops the commands that follow, but still
        // prints its closing row.
        state.quit = true;
    }
    return true;
}

}  // namespace eng::sim
