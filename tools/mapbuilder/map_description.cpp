/*
 * Turns a map's JSON text into a MapDescription and notes what is wrong with it as it reads.
 * LoadMap reads the whole file and hands its text to ParseMap, which sets up one Reader on the
 * caller's error list and passes it to the helpers for water, works and decor. A missing optional
 * key keeps the default already in the description, and a bad value adds a fault but seldom stops
 * the run, so one pass can report many faults. The map's size has to be read before any position,
 * because the Reader takes its bounds from it. Success means only that the error list did not
 * grow, so after a failure the description may be partly filled.
 */
#include "tools/mapbuilder/map_description.h"

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/register.h"

namespace mapbuilder {

using json = nlohmann::json;

namespace {

// Heights, headings and angles have no bound in the map's plane; these keep them to values
// that the terrain and building arithmetic carry without losing its precision.
constexpr double kMaxHeight = 10000;
// Ten full turns either way, so headings need not be brought into 0 to 360 before they are
// written.
constexpr double kMaxAngle = 3600;
// More entries in one list, or points on one line, than any map needs.
constexpr size_t kMaxEntries = 10000;

// Formats a bound for a fault message. "%g" drops trailing zeros, so 2000 prints as "2000" and
// 0.005 as "0.005". Angles and plain ratios go through here too, and the caller adds the unit.
std::string metres(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", v);
    return buf;
}

// Reads typed values out of a JSON object and notes every fault with its place. Numbers
// must be finite and within their bounds: positions inside the map, sizes no larger than
// it, so that nothing built from them can lose its precision or loop without end.
struct Reader {
    // The caller's own list, held by reference: faults land there at once, and a Reader must not
    // outlive it.
    std::vector<std::string>& errors;
    std::string file;
    float size = 2000;  // the map's span; positions lie in [0, size]

    // Adds one line such as "a.json: roads 3: width must be above 0" and returns, so the caller
    // has to decide whether to go on, skip the entry or give up.
    void fault(const std::string& where, const std::string& what) { errors.push_back(file + ": " + where + ": " + what); }

    // The base of the numeric checks: both bounds are inclusive, whole numbers count too, and
    // `out` is written only on success. The comparison is done in double before narrowing to
    // float, and it is phrased as "not inside" so that a NaN fails as well. It is static and
    // silent, which lets ParseMap test the map's size with it before the Reader's own bound is
    // set.
    static bool inRange(const json& j, double lo, double hi, float& out) {
        if (!j.is_number()) return false;
        double d = j.get<double>();
        if (!(d >= lo && d <= hi)) return false;
        out = static_cast<float>(d);
        return true;
    }
    // Built from the current `size`, so a message quotes the bound that was really applied.
    std::string span() const { return "inside the map (0 to " + metres(size) + " m)"; }

    // Reads a plane position, with the map's z going into Vector2's y. Both numbers must pass
    // before `out` changes: with a size of 2000, [10, 2500] is refused and leaves `out` as it was.
    // It reports its own fault, so callers add one only when the key is missing.
    bool vec2(const json& j, Vector2& out, const std::string& where) {
        Vector2 v;
        if (j.is_array() && j.size() == 2 && inRange(j[0], 0, size, v.x) && inRange(j[1], 0, size, v.y)) {
            out = v;
            return true;
        }
        fault(where, "expected [x, z] " + span());
        return false;
    }
    // A position [x, height, z]: x and z inside the map.
    void position(const json& o, const char* key, Vector3& out, const std::string& where) {
        // An absent key is no fault here or in the similar readers below: whatever `out` held
        // stays as the default.
        if (!o.contains(key)) return;
        const json& v = o[key];
        Vector3 p;
        // The parts are gathered in a local first, so one bad coordinate never leaves a mix of new
        // and default values.
        if (v.is_array() && v.size() == 3 && inRange(v[0], 0, size, p.x) && inRange(v[1], -kMaxHeight, kMaxHeight, p.y) &&
            inRange(v[2], 0, size, p.z))
            out = p;
        else
            fault(where, std::string(key) + " must be [x, y, z] with x and z " + span() + " and y within " +
                             metres(kMaxHeight) + " m");
    }
    // Each of the three angles is checked by itself against the same limit, and as with positions
    // all are taken or none.
    void angles(const json& o, const char* key, Vector3& out, const std::string& where) {
        if (!o.contains(key)) return;
        const json& v = o[key];
        Vector3 a;
        if (v.is_array() && v.size() == 3 && inRange(v[0], -kMaxAngle, kMaxAngle, a.x) &&
            inRange(v[1], -kMaxAngle, kMaxAngle, a.y) && inRange(v[2], -kMaxAngle, kMaxAngle, a.z))
            out = a;
        else
            fault(where, std::string(key) + " must be [x, y, z] in degrees within " + metres(kMaxAngle));
    }
    // Reads an optional number with inclusive bounds. The unit goes after the upper bound in the
    // message, as in "every must be a number from 20 to 200 m"; pass an empty one for values
    // without a unit.
    void number(const json& o, const char* key, float& out, const std::string& where, double lo, double hi,
                const char* unit = " m") {
        if (!o.contains(key)) return;
        if (!inRange(o[key], lo, hi, out))
            fault(where, std::string(key) + " must be a number from " + metres(lo) + " to " + metres(hi) + unit);
    }
    // Zero passes, so a caller that needs a real extent must test for it afterwards, as the lakes,
    // hills and jumps do.
    void length(const json& o, const char* key, float& out, const std::string& where) {
        number(o, key, out, where, 0, size);
    }
    // Unlike length, this takes negative values, and its limit does not depend on the map's size.
    void height(const json& o, const char* key, float& out, const std::string& where) {
        number(o, key, out, where, -kMaxHeight, kMaxHeight);
    }
    void heading(const json& o, float& out, const std::string& where) {
        number(o, "heading", out, where, -kMaxAngle, kMaxAngle, " degrees");
    }
    void integer(const json& o, const char* key, int& out, const std::string& where) {
        if (!o.contains(key)) return;
        const json& v = o[key];
        // Both signed and unsigned JSON integers count as integers here, while 3.0 does not. The
        // last test is needed for unsigned values above the int64 range: 18446744073709551615
        // would turn into -1 as an int64 and slip past the first two comparisons.
        if (v.is_number_integer() && v.get<int64_t>() >= INT32_MIN && v.get<int64_t>() <= INT32_MAX &&
            !(v.is_number_unsigned() && v.get<uint64_t>() > INT32_MAX))
            out = static_cast<int>(v.get<int64_t>());
        else
            fault(where, std::string(key) + " must be a whole number");
    }
    void text(const json& o, const char* key, std::string& out, const std::string& where) {
        if (!o.contains(key)) return;
        if (o[key].is_string()) out = o[key].get<std::string>();
        else fault(where, std::string(key) + " must be a text");
    }
    void flag(const json& o, const char* key, bool& out, const std::string& where) {
        if (!o.contains(key)) return;
        if (o[key].is_boolean()) out = o[key].get<bool>();
        else fault(where, std::string(key) + " must be true or false");
    }
    // Hands the parsing to the plain Color overload below. The optional stays empty when the key
    // is absent, which keeps "not given" apart from a chosen colour.
    void color(const json& o, const char* key, std::optional<Color>& out, const std::string& where) {
        if (!o.contains(key)) return;
        Color c;
        color(o, key, c, where);
        out = c;
    }
    void color(const json& o, const char* key, Color& out, const std::string& where) {
        if (!o.contains(key)) return;
        if (!eng::detail::parseColor(o[key], out)) fault(where, std::string(key) + " must be a colour \"#RRGGBB(AA)\"");
    }
    // Unlike most readers this one requires its key. Bad points are reported and left out while
    // good ones are kept, so `out` can end up with fewer than two even though the list was long
    // enough; callers test the count again before they store the line.
    void points(const json& o, std::vector<Vector2>& out, const std::string& where) {
        if (!o.contains("points") || !o["points"].is_array() || o["points"].size() < 2) {
            fault(where, "needs \"points\" with two or more [x, z]");
            return;
        }
        // Tested before the loop, so an oversized list gives one fault rather than one for each
        // point.
        if (o["points"].size() > kMaxEntries) {
            fault(where, "has more than " + std::to_string(kMaxEntries) + " points");
            return;
        }
        for (size_t i = 0; i < o["points"].size(); ++i) {
            Vector2 p;
            if (vec2(o["points"][i], p, where + " point " + std::to_string(i))) out.push_back(p);
        }
    }
    void rect(const json& o, Vector2& min, Vector2& max, const std::string& where) {
        // A missing "rect" becomes a null value, which fails the array test below and so shares
        // its message.
        const json& r = o.contains("rect") ? o["rect"] : json();
        float v[4];
        if (!r.is_array() || r.size() != 4 || !inRange(r[0], 0, size, v[0]) || !inRange(r[1], 0, size, v[1]) ||
            !inRange(r[2], 0, size, v[2]) || !inRange(r[3], 0, size, v[3])) {
            fault(where, "needs \"rect\": [x0, z0, x1, z1] " + span());
            return;
        }
        // The corners may be given in any order: [300, 50, 100, 400] becomes min (100, 50) and max
        // (300, 400), so min is never above max on either axis.
        min = {std::min(v[0], v[2]), std::min(v[1], v[3])};
        max = {std::max(v[0], v[2]), std::max(v[1], v[3])};
    }
    // Returns null both for an absent key, which is fine, and for a bad list, which is reported;
    // callers simply skip the section in either case. The pointer leads into `doc` itself, so it
    // holds only while that document lives unchanged.
    const json* list(const json& doc, const char* key) {
        if (!doc.contains(key)) return nullptr;
        if (!doc[key].is_array()) {
            fault(key, "must be a list");
            return nullptr;
        }
        if (doc[key].size() > kMaxEntries) {
            fault(key, "has more than " + std::to_string(kMaxEntries) + " entries");
            return nullptr;
        }
        return &doc[key];
    }
    // Shared by the many lists whose entries are a point with a few extras, both at the top level
    // and inside decor, nests and people. Entries are appended, and one without a usable "at" is
    // dropped. Faults in the optional fields leave their defaults in place and the entry is still
    // stored.
    void places(const json& doc, const char* key, std::vector<Place>& out) {
        const json* l = list(doc, key);
        if (!l) return;
        for (size_t i = 0; i < l->size(); ++i) {
            const json& o = (*l)[i];
            std::string where = std::string(key) + " " + std::to_string(i);
            if (!o.is_object()) {
                fault(where, "must be an object");
                continue;
            }
            Place p;
            text(o, "name", p.name, where);
            // From here on faults show the name beside the index, which is easier to find in a
            // long list.
            if (!p.name.empty()) where += " \"" + p.name + "\"";
            if (!o.contains("at") || !vec2(o["at"], p.at, where)) {
                // A present but bad "at" was already reported by vec2; only the missing key still
                // needs a message.
                if (!o.contains("at")) fault(where, "needs \"at\": [x, z]");
                continue;
            }
            heading(o, p.heading, where);
            length(o, "radius", p.radius, where);
            height(o, "height", p.height, where);
            text(o, "kind", p.kind, where);
            out.push_back(p);
        }
    }
    // Fills the part that roads and traffic paths share. `where` is changed for the caller as
    // well, so the further checks in traffic() carry the name too.
    void road(const json& o, Road& r, std::string& where) {
        text(o, "name", r.name, where);
        if (!r.name.empty()) where += " \"" + r.name + "\"";
        length(o, "width", r.width, where);
        flag(o, "loop", r.loop, where);
        flag(o, "graded", r.graded, where);
        flag(o, "bridge", r.bridge, where);
        number(o, "deck", r.deck, where, 1, 100);
        points(o, r.points, where);
        // Tested after reading, because length lets 0 through. The road is not dropped for it, but
        // the fault makes the whole parse fail.
        if (r.width <= 0) fault(where, "width must be above 0");
    }
    void roads(const json& doc, const char* key, std::vector<Road>& out) {
        const json* l = list(doc, key);
        if (!l) return;
        for (size_t i = 0; i < l->size(); ++i) {
            std::string where = std::string(key) + " " + std::to_string(i);
            Road r;
            // Entries are not tested for being objects first: contains() is false on anything
            // else, so such an entry ends with the fault about its missing points and is dropped
            // below.
            road((*l)[i], r, where);
            if (r.points.size() >= 2) out.push_back(r);
        }
    }
    void names(const json& o, const char* key, std::vector<std::string>& out, const std::string& where) {
        if (!o.contains(key)) return;
        if (!o[key].is_array() || o[key].size() > kMaxEntries) {
            fault(where, std::string(key) + " must be a list of template names");
            return;
        }
        // Texts are kept in their order and each entry of another type gets its own fault. Whether
        // a template of that name exists is not checked here.
        for (const json& n : o[key])
            if (n.is_string()) out.push_back(n.get<std::string>());
            else fault(where, std::string(key) + " must be a list of template names");
    }
    void traffic(const json& doc, std::vector<TrafficPath>& out) {
        const json* l = list(doc, "traffic");
        if (!l) return;
        for (size_t i = 0; i < l->size(); ++i) {
            const json& o = (*l)[i];
            std::string where = "traffic " + std::to_string(i);
            TrafficPath t;
            road(o, t, where);
            text(o, "kind", t.kind, where);
            // The test also runs on the default when the key is absent, and the comparison is case
            // sensitive.
            if (t.kind != "path" && t.kind != "chain" && t.kind != "pooled") fault(where, "kind must be path, chain or pooled");
            names(o, "common", t.common, where);
            names(o, "uncommon", t.uncommon, where);
            names(o, "rare", t.rare, where);
            // The lower bound of 0.1 keeps the speed above zero.
            number(o, "speed", t.speed, where, 0.1, 100, " m/s");
            integer(o, "count", t.count, where);
            integer(o, "every", t.every, where);
            // integer() checks only that the value fits an int, so the useful range is enforced
            // here. A count of 200 passes and 201 is reported.
            if (t.count < 1 || t.count > 200) fault(where, "count must be 1 to 200");
            if (t.every < 1) fault(where, "every must be 1 or more");
            if (t.points.size() >= 2) out.push_back(t);
        }
    }
};

// Lakes, coasts and the arena's wall.
void readWater(Reader& r, const json& doc, MapDescription& m) {
    if (const json* l = r.list(doc, "lakes"))
        for (size_t i = 0; i < l->size(); ++i) {
            const json& o = (*l)[i];
            Lake k;
            std::string where = "lakes " + std::to_string(i);
            r.text(o, "name", k.name, where);
            if (!k.name.empty()) where += " \"" + k.name + "\"";
            if (!o.contains("at") || !r.vec2(o["at"], k.at, where)) {
                if (!o.contains("at")) r.fault(where, "needs \"at\": [x, z]");
                continue;
            }
            r.length(o, "radius", k.radius, where);
            r.length(o, "depth", k.depth, where);
            r.flag(o, "frozen", k.frozen, where);
            // A lake with no extent or no depth is reported and not stored. A value outside
            // length's range never gets this far: it leaves the default, and that is what is
            // tested here.
            if (k.radius <= 0 || k.depth <= 0) r.fault(where, "radius and depth must be above 0");
            else m.lakes.push_back(k);
        }
    // The arena is optional, but once the key is there a position is required. If that fails, the
    // remaining arena values are not read.
    if (doc.contains("arena")) {
        const json& o = doc["arena"];
        if (!o.is_object() || !o.contains("at") || !r.vec2(o["at"], m.arena.at, "arena")) {
            r.fault("arena", "needs \"at\": [x, z] and a \"radius\"");
            return;
        }
        r.length(o, "radius", m.arena.radius, "arena");
        r.number(o, "height", m.arena.height, "arena", 1, 100);
        // Judged after reading, so a radius left at its default has to meet the limit too.
        if (m.arena.radius < 20) r.fault("arena", "radius must be 20 m or more");
    }
}

// Railways, freight yards and dams.
void readWorks(Reader& r, const json& doc, MapDescription& m) {
    // A ratio rather than a length, hence the empty unit in its message.
    r.number(doc, "maxRailGrade", m.maxRailGrade, "map", 0.005, 0.2, "");
    if (const json* l = r.list(doc, "railways"))
        for (size_t i = 0; i < l->size(); ++i) {
            const json& o = (*l)[i];
            Railway w;
            std::string where = "railways " + std::to_string(i);
            r.text(o, "name", w.name, where);
            if (!w.name.empty()) where += " \"" + w.name + "\"";
            r.flag(o, "loop", w.loop, where);
            r.points(o, w.points, where);
            // points() has already reported what was wrong with a shorter line, so it is left out
            // without a second fault.
            if (w.points.size() >= 2) m.railways.push_back(w);
        }
    if (const json* l = r.list(doc, "yards"))
        for (size_t i = 0; i < l->size(); ++i) {
            const json& o = (*l)[i];
            FreightYard y;
            std::string where = "yards " + std::to_string(i);
            r.text(o, "name", y.name, where);
            if (!y.name.empty()) where += " \"" + y.name + "\"";
            r.rect(o, y.min, y.max, where);
            r.integer(o, "tracks", y.tracks, where);
            r.integer(o, "seed", y.seed, where);
            // Both ends of the range are allowed. The rect and seed do not decide whether the yard
            // is stored, only the track count does.
            if (y.tracks < 1 || y.tracks > 20) r.fault(where, "tracks must be 1 to 20");
            else m.yards.push_back(y);
        }
    if (const json* l = r.list(doc, "dams"))
        for (size_t i = 0; i < l->size(); ++i) {
            const json& o = (*l)[i];
            Dam d;
            std::string where = "dams " + std::to_string(i);
            r.text(o, "name", d.name, where);
            if (!d.name.empty()) where += " \"" + d.name + "\"";
            // The tests run left to right and stop at the first failure, so a bad "from" hides a
            // bad "to" until it is mended. A bad point gives vec2's exact fault as well as this
            // general one.
            if (!o.contains("from") || !o.contains("to") || !r.vec2(o["from"], d.from, where) ||
                !r.vec2(o["to"], d.to, where)) {
                r.fault(where, "needs \"from\" and \"to\": [x, z]");
                continue;
            }
            r.number(o, "top", d.top, where, 0.5, 200);
            r.number(o, "thickness", d.thickness, where, 1, 100);
            m.dams.push_back(d);
        }
}

}  // namespace

namespace {

// Reads the decor that is placed by patch, by road or one by one. The keys are looked up in the
// decor object, not at the top level of the map.
void readDecorPieces(Reader& r, const json& d, Decor& out) {
    if (const json* l = r.list(d, "trees"))
        for (size_t i = 0; i < l->size(); ++i) {
            const json& o = (*l)[i];
            const std::string where = "decor trees " + std::to_string(i);
            TreePatch t;
            r.text(o, "kind", t.kind, where);
            r.integer(o, "count", t.count, where);
            if (t.count < 0 || t.count > 2000) r.fault(where, "count must be from 0 to 2000");
            // The four numbers are regrouped into two [x, z] pairs so that vec2 can check them:
            // [10, 20, 90, 80] gives min (10, 20) and max (90, 80). The array and size tests must
            // come first, since the indexing relies on them.
            if (!o.contains("rect") || !o["rect"].is_array() || o["rect"].size() != 4 ||
                !r.vec2(json::array({o["rect"][0], o["rect"][1]}), t.min, where) ||
                !r.vec2(json::array({o["rect"][2], o["rect"][3]}), t.max, where)) {
                r.fault(where, "needs \"rect\": [x0, z0, x1, z1]");
                continue;
            }
            // A count of 0 is valid and simply stores no patch.
            if (t.kind.empty()) r.fault(where, "needs a \"kind\"");
            else if (t.count > 0) out.trees.push_back(t);
        }
    if (const json* l = r.list(d, "wires"))
        for (size_t i = 0; i < l->size(); ++i) {
            const json& o = (*l)[i];
            const std::string where = "decor wires " + std::to_string(i);
            WireRun w;
            r.text(o, "road", w.road, where);
            r.number(o, "every", w.every, where, 20, 200);
            // Only that a road is named is checked here, not that the map has one of that name.
            if (w.road.empty()) r.fault(where, "needs the \"road\" it runs beside");
            else out.wires.push_back(w);
        }
    r.places(d, "pieces", out.pieces);
}

void readDecor(Reader& r, const json& d, Decor& out) {
    if (!d.is_object()) {
        r.fault("decor", "must be an object");
        return;
    }
    if (d.contains("streetLights")) {
        const json& o = d["streetLights"];
        StreetLightRow& row = out.streetLights;
        r.number(o, "every", row.every, "decor streetLights", 0, r.size);
        // Zero is kept as the way to have no lights, since StreetLightSpots returns nothing for
        // it. Of the rest, 5 passes the range above but fails here, while 10 passes both.
        if (row.every > 0 && row.every < 10) r.fault("decor streetLights", "every must be 10 m or more");
        // Leaving the list out or empty does not turn the lights off: the spot search then accepts
        // roads everywhere, not just in named districts.
        if (o.contains("districts")) {
            if (!o["districts"].is_array()) r.fault("decor streetLights", "districts must be a list of names");
            else
                for (const json& n : o["districts"])
                    if (n.is_string()) row.districts.push_back(n.get<std::string>());
                    else r.fault("decor streetLights", "districts must be a list of names");
        }
    }
    readDecorPieces(r, d, out);
}

}  // namespace

// Expects a fresh description: lists are appended to and absent keys keep what `m` already holds,
// so parsing twice into the same one would mix two maps.
bool ParseMap(const std::string& jsonText, const std::string& fileName, MapDescription& m,
              std::vector<std::string>& errors) {
    // The caller's list may already hold faults from other maps, so only growth from this point
    // counts against this one.
    size_t before = errors.size();
    json doc;
    try {
        // The arguments ask for no callback, exceptions on a syntax error, and comments in the
        // JSON to be skipped.
        doc = json::parse(jsonText, nullptr, true, true);
    } catch (const json::exception& e) {  // syntax, and numbers too large for a double
        errors.push_back(fileName + ": does not parse: " + e.what());
        return false;
    }
    Reader r{errors, fileName};
    if (!doc.is_object()) {
        r.fault("map", "must be a JSON object");
        return false;
    }
    r.text(doc, "scene", m.scene, "map");
    r.text(doc, "nickname", m.nickname, "map");
    // Read through inRange directly, with fixed limits, because the Reader's own bound is not
    // known yet. A refused size keeps the default, so the later checks still have a bound to work
    // with.
    if (doc.contains("size") && !Reader::inRange(doc["size"], 100, 8000, m.size)) r.fault("map", "size must be 100 to 8000 m");
    // Must stay ahead of every length and position below. Otherwise a map of 500 m would be
    // checked against the Reader's initial 2000, and a point at 1500 would pass.
    r.size = m.size;
    // The upper bound follows the size: a map of 2000 m allows cells up to 500 m, one of 100 m up
    // to 25 m, so at least four cells always fit across.
    r.number(doc, "cell", m.cell, "map", 2, m.size / 4);
    r.height(doc, "baseHeight", m.baseHeight, "map");
    r.integer(doc, "seed", m.seed, "map");
    r.flag(doc, "testLevel", m.testLevel, "map");
    r.flag(doc, "recordPlayer", m.recordPlayer, "map");
    r.flag(doc, "startCountdown", m.startCountdown, "map");
    r.number(doc, "maxRoadGrade", m.maxRoadGrade, "map", 0.01, 1, "");
    // Catches both an absent key and an empty text.
    if (m.scene.empty()) r.fault("map", "needs a \"scene\" name");
    r.position(doc, "helicopterHome", m.helicopterHome, "map");
    if (doc.contains("look")) {
        const json& l = doc["look"];
        MapLook& k = m.look;
        r.color(l, "sky", k.sky, "look");
        r.color(l, "fog", k.fog, "look");
        r.number(l, "fogDensity", k.fogDensity, "look", 0, 1, "");
        r.color(l, "ambient", k.ambient, "look");
        r.color(l, "sun", k.sun, "look");
        r.color(l, "ground", k.ground, "look");
        r.color(l, "road", k.road, "look");
        r.color(l, "water", k.water, "look");
        r.color(l, "border", k.border, "look");
        r.color(l, "windows", k.windows, "look");
        r.color(l, "doors", k.doors, "look");
        r.color(l, "markings", k.markings, "look");
        r.angles(l, "sunEuler", k.sunEuler, "look");
        r.flag(l, "night", k.night, "look");
        if (l.contains("groundColors") && l["groundColors"].is_object())
            for (auto it = l["groundColors"].begin(); it != l["groundColors"].end(); ++it) {
                // The keys are free names, stored with their colours as pairs. A bad colour is
                // reported under its key and left out, and the others are still read.
                Color c;
                if (eng::detail::parseColor(*it, c)) k.groundColors.emplace_back(it.key(), c);
                else r.fault("look", "groundColors." + it.key() + " must be a colour");
            }
        if (l.contains("styles") && l["styles"].is_array())
            for (const json& s : l["styles"]) {
                BuildingStyle b;
                r.text(s, "name", b.name, "look style");
                // Made after the name is read, since styles are told apart in messages by name
                // instead of by index.
                std::string where = "look style \"" + b.name + "\"";
                r.color(s, "roof", b.roof, where);
                r.length(s, "minHeight", b.minHeight, where);
                r.length(s, "maxHeight", b.maxHeight, where);
                r.length(s, "minSize", b.minSize, where);
                r.length(s, "maxSize", b.maxSize, where);
                r.color(s, "windows", b.windows, where);
                r.color(s, "neon", b.neon, where);
                if (s.contains("walls") && s["walls"].is_array())
                    for (const json& w : s["walls"]) {
                        Color c;
                        if (eng::detail::parseColor(w, c)) b.walls.push_back(c);
                        else r.fault(where, "walls must be colours");
                    }
                // A style with no usable wall colour gets one light grey, so the list of walls is
                // never empty in a stored style.
                if (b.walls.empty()) b.walls.push_back({0.8f, 0.8f, 0.8f, 1});
                // Equal limits are allowed and give a fixed size: minHeight 8 with maxHeight 8
                // passes, while 8 with 6 is reported.
                if (b.minHeight <= 0 || b.maxHeight < b.minHeight || b.minSize <= 0 || b.maxSize < b.minSize)
                    r.fault(where, "sizes must be positive with min no more than max");
                m.look.styles.push_back(b);
            }
    }
    if (const json* l = r.list(doc, "hills"))
        for (size_t i = 0; i < l->size(); ++i) {
            const json& o = (*l)[i];
            std::string where = "hills " + std::to_string(i);
            Hill h;
            if (!o.contains("at") || !r.vec2(o["at"], h.at, where)) continue;
            r.length(o, "radius", h.radius, where);
            // A negative height is accepted, whereas the radius must be above zero.
            r.height(o, "height", h.height, where);
            if (h.radius <= 0) r.fault(where, "radius must be above 0");
            else m.hills.push_back(h);
        }
    if (const json* l = r.list(doc, "ground"))
        for (size_t i = 0; i < l->size(); ++i) {
            const json& o = (*l)[i];
            std::string where = "ground " + std::to_string(i);
            GroundPatch p;
            r.text(o, "tag", p.tag, where);
            r.rect(o, p.min, p.max, where);
            static const char* tags[] = {"Ground", "Slippery", "Gravel", "Snow", "Sand"};
            bool known = false;
            // An exact, case sensitive match against the list above: "Snow" passes and "snow" does
            // not. A new tag has to be added to that list and to the message below.
            for (const char* t : tags) known |= p.tag == t;
            if (!known) r.fault(where, "tag must be Ground, Slippery, Gravel, Snow or Sand");
            else m.patches.push_back(p);
        }
    r.roads(doc, "roads", m.roads);
    r.traffic(doc, m.traffic);
    if (const json* l = r.list(doc, "districts"))
        for (size_t i = 0; i < l->size(); ++i) {
            const json& o = (*l)[i];
            District d;
            std::string where = "districts " + std::to_string(i);
            r.text(o, "name", d.name, where);
            if (!d.name.empty()) where += " \"" + d.name + "\"";
            r.rect(o, d.min, d.max, where);
            r.text(o, "style", d.style, where);
            r.length(o, "lotSize", d.lotSize, where);
            r.number(o, "fill", d.fill, where, 0, 1, "");
            r.integer(o, "seed", d.seed, where);
            // length() would allow anything from 0, so the smallest lot is enforced here; a
            // district with smaller lots is reported and not stored.
            if (d.lotSize < 4) r.fault(where, "lotSize must be 4 m or more");
            else m.districts.push_back(d);
        }
    if (const json* l = r.list(doc, "rivers"))
        for (size_t i = 0; i < l->size(); ++i) {
            const json& o = (*l)[i];
            River v;
            std::string where = "rivers " + std::to_string(i);
            r.text(o, "name", v.name, where);
            if (!v.name.empty()) where += " \"" + v.name + "\"";
            r.length(o, "width", v.width, where);
            r.length(o, "depth", v.depth, where);
            r.points(o, v.points, where);
            if (v.points.size() >= 2 && v.width > 0 && v.depth > 0) m.rivers.push_back(v);
        }
    readWater(r, doc, m);
    readWorks(r, doc, m);
    if (const json* l = r.list(doc, "jumps"))
        for (size_t i = 0; i < l->size(); ++i) {
            const json& o = (*l)[i];
            Jump j;
            std::string where = "jumps " + std::to_string(i);
            if (!o.contains("at") || !r.vec2(o["at"], j.at, where)) continue;
            r.heading(o, j.heading, where);
            r.length(o, "width", j.width, where);
            r.length(o, "length", j.length, where);
            r.length(o, "height", j.height, where);
            // One size at zero is enough to refuse the jump, as a ramp needs all three.
            if (j.width <= 0 || j.length <= 0 || j.height <= 0) r.fault(where, "sizes must be above 0");
            else m.jumps.push_back(j);
        }
    // Not read with places(), because a bridge also carries its own length and width.
    if (const json* l = r.list(doc, "woodenBridges"))
        for (size_t i = 0; i < l->size(); ++i) {
            const json& o = (*l)[i];
            WoodenBridge b;
            std::string where = "woodenBridges " + std::to_string(i);
            r.text(o, "name", b.name, where);
            if (!b.name.empty()) where += " \"" + b.name + "\"";
            if (!o.contains("at") || !r.vec2(o["at"], b.at, where)) {
                if (!o.contains("at")) r.fault(where, "needs \"at\": [x, z]");
                continue;
            }
            r.heading(o, b.heading, where);
            r.length(o, "length", b.length, where);
            r.length(o, "width", b.width, where);
            if (b.length <= 0 || b.width <= 0) r.fault(where, "sizes must be above 0");
            else m.woodenBridges.push_back(b);
        }
    if (doc.contains("decor")) readDecor(r, doc["decor"], m.decor);
    if (doc.contains("objects")) {
        // Kept as JSON text, with only the outer list checked. The entries themselves are not
        // looked at here, so whoever uses the text must parse it again and deal with what it
        // holds.
        if (doc["objects"].is_array()) m.extraObjects = doc["objects"].dump();
        else r.fault("objects", "must be a list of scene objects");
    }
    r.places(doc, "props", m.props);
    r.places(doc, "spots", m.spots);
    r.places(doc, "destinations", m.destinations);
    r.places(doc, "escapeZones", m.escapeZones);
    r.places(doc, "exits", m.exits);
    r.places(doc, "spawns", m.spawns);
    r.places(doc, "roadblocks", m.roadblocks);
    // A river jump is read as an ordinary place, with the same optional heading, radius and
    // height.
    r.places(doc, "riverJumps", m.riverJumps);
    if (const json* l = r.list(doc, "raiderNests"))
        for (size_t i = 0; i < l->size(); ++i) {
            const json& o = (*l)[i];
            RaiderCamp c;
            std::string where = "raiderNests " + std::to_string(i);
            if (!o.is_object()) {
                r.fault(where, "must be an object");
                continue;
            }
            r.text(o, "name", c.name, where);
            if (!c.name.empty()) where += " \"" + c.name + "\"";
            if (!o.contains("at") || !r.vec2(o["at"], c.at, where)) {
                if (!o.contains("at")) r.fault(where, "needs \"at\": [x, z]");
                continue;
            }
            r.length(o, "radius", c.radius, where);
            r.integer(o, "value", c.value, where);
            if (o.contains("globalAlert")) {
                if (o["globalAlert"].is_boolean()) c.globalAlert = o["globalAlert"].get<bool>();
                else r.fault(where, "globalAlert must be true or false");
            }
            // Both lists belong to this nest alone. Their indexes start again at 0 for each nest,
            // and faults in them read "cars 0" or "shooters 0".
            r.places(o, "cars", c.cars);
            r.places(o, "shooters", c.shooters);
            // The camp is moved, lists and all, so `c` must not be used after this line.
            m.raiderNests.push_back(std::move(c));
        }
    r.places(doc, "parked", m.parked);
    if (doc.contains("people")) {
        const json& o = doc["people"];
        if (!o.is_object()) r.fault("people", "must be an object");
        else {
            // The lower bound of 5 m keeps waypoints from being asked for at no distance at all.
            r.number(o, "waypointEvery", m.people.waypointEvery, "people", 5, 500);
            r.places(o, "officers", m.people.officers);
            r.places(o, "raiders", m.people.raiders);
            if (const json* l = r.list(o, "districts"))
                for (size_t i = 0; i < l->size(); ++i) {
                    const std::string where = "people districts " + std::to_string(i);
                    DistrictPeople d;
                    if (!(*l)[i].is_object()) {
                        r.fault(where, "must be an object");
                        continue;
                    }
                    // The name is taken as written and not compared with the map's own districts
                    // here.
                    r.text((*l)[i], "district", d.district, where);
                    r.integer((*l)[i], "pedestrians", d.pedestrians, where);
                    r.integer((*l)[i], "posers", d.posers, where);
                    // Zero is valid for both counts. One count out of range drops the whole entry,
                    // so the good one is not kept without the other.
                    if (d.pedestrians < 0 || d.pedestrians > 200 || d.posers < 0 || d.posers > 200)
                        r.fault(where, "pedestrians and posers must be 0 to 200");
                    else m.people.districts.push_back(std::move(d));
                }
        }
    }
    // Catches misspelt keys, which the readers would otherwise pass over as absent: "road" for
    // "roads" would give a map without roads and no word about it. A new top-level key must be
    // added to this table as well, or maps using it fail to load. Keys inside nested objects are
    // not checked.
    for (auto it = doc.begin(); it != doc.end(); ++it) {
        static const char* known[] = {"scene", "nickname", "size", "cell", "baseHeight", "seed", "testLevel", "recordPlayer",
                                      "startCountdown", "helicopterHome",
                                      "look", "hills", "ground", "roads", "traffic", "districts", "rivers", "lakes", "arena", "maxRoadGrade", "jumps", "woodenBridges", "riverJumps",
                                      "props", "spots", "destinations", "escapeZones", "exits", "spawns",
                                      "roadblocks", "parked", "raiderNests", "people", "objects", "decor",
                                      "railways", "yards", "dams", "maxRailGrade"};
        bool ok = false;
        for (const char* k : known) ok |= it.key() == k;
        if (!ok) r.fault("map", "unknown key \"" + it.key() + "\"");
    }
    // True only if this call added nothing, whatever the list held before.
    return errors.size() == before;
}

// The path doubles as the file name in front of each fault.
bool LoadMap(const std::string& path, MapDescription& out, std::vector<std::string>& errors) {
    // Binary mode hands the bytes on unchanged, with no translation of line ends.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        errors.push_back(path + ": cannot be opened");
        return false;
    }
    std::stringstream ss;
    // An empty file leaves the text empty, and ParseMap then reports that it does not parse.
    ss << in.rdbuf();
    return ParseMap(ss.str(), path, out, errors);
}

}  // namespace mapbuilder
