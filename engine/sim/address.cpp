/*
 * Turns text such as "tag:Car#1:Transform.position" into live values as JSON. ParseFieldList
 * splits a list and checks its entries against the built-in names or the type registry without
 * looking for any object, so a misspelt field surfaces before it is read. ReadField looks the
 * object up afresh on each call, since objects may come and go between frames, and answers null
 * for what is absent. The frame number it reports is relative to a base that SetFrameBase stores,
 * to be set where counting is to begin.
 */
#include "engine/sim/address.h"

#include <charconv>
#include <cmath>

#include "engine/audio/audio_source.h"

#include "engine/core/engine.h"
#include "engine/core/register.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/gui/gui.h"

namespace eng::sim {

namespace {
// Subtracted from the engine's frame count in ReadField: with a base of 12, engine frame 15 reads
// as 3.
int g_frameBase = 0;
}  // namespace

void SetFrameBase(int engineFrame) { g_frameBase = engineFrame; }

GameObject* FindObject(std::string_view address) {
    if (address.rfind("tag:", 0) == 0) {
        std::string_view rest = address.substr(4);
        int index = 0;
        size_t hash = rest.find('#');
        if (hash != std::string_view::npos) {
            std::string_view n = rest.substr(hash + 1);
            auto [p, ec] = std::from_chars(n.data(), n.data() + n.size(), index);
            // Everything after the # must be a number from 0 up: "tag:Car#2x", "tag:Car#" and
            // "tag:Car#-1" find nothing instead of falling back to the first object.
            if (ec != std::errc() || p != n.data() + n.size() || index < 0) return nullptr;
            rest = rest.substr(0, hash);
        }
        auto all = GameObject::FindGameObjectsWithTag(Name(rest));
        return index < static_cast<int>(all.size()) ? all[index] : nullptr;
    }
    return GameObject::Find(address);
}

namespace {

const char* kTransformFields[] = {"position", "localPosition", "rotation", "eulerAngles", "localScale"};
const char* kObjectFields[] = {"active", "activeInHierarchy", "name", "tag", "layer"};

// Transform and GameObject are checked against fixed lists, which must stay in step with the
// branches in ReadField: a name listed here but not read there would parse and then print null.
bool knownBuiltin(const std::string& type, const std::string& field) {
    if (type == "Transform") {
        for (const char* f : kTransformFields)
            if (field == f) return true;
        return false;
    }
    if (type == "GameObject") {
        for (const char* f : kObjectFields)
            if (field == f) return true;
        return false;
    }
    return false;
}

std::string trim(std::string_view s) {
    size_t a = s.find_first_not_of(" \t"), b = s.find_last_not_of(" \t");
    return a == std::string_view::npos ? std::string() : std::string(s.substr(a, b - a + 1));
}

json vec(Vector3 v) { return json::array({v.x, v.y, v.z}); }

// Rounds in double to three decimals, so 0.12345 prints as 0.123 instead of the long tail a float
// shows when widened.
double rounded(float v) { return std::round(static_cast<double>(v) * 1000.0) / 1000.0; }

json playingAudio() {
    json out = json::array();
    for (const AudioSource* s : Audio::playingSources()) {
        const GameObject* go = s->gameObject();
        // Names a source by its topmost ancestor and itself, leaving out the levels between: a
        // source C under A/B shows as "A/C", and one with no parent as just its own name.
        const Transform* root = go->transform();
        while (root->parent()) root = root->parent();
        std::string where = root == go->transform() ? go->name() : root->gameObject()->name() + "/" + go->name();
        out.push_back({{"source", where},
                       {"clip", s->clip ? s->clip->name() : std::string()},
                       {"volume", rounded(s->effectiveVolume())},
                       {"pitch", rounded(s->pitch)}});
    }
    return out;
}

}  // namespace

bool ParseFieldList(std::string_view list, std::vector<FieldAddress>& out, std::string& error) {
    size_t start = 0;
    // After a trailing comma start equals the size; that piece is empty and skipped. The last
    // piece sets start to size + 1, which ends the loop. An empty list succeeds with no fields.
    while (start <= list.size()) {
        size_t comma = list.find(',', start);
        std::string item = trim(list.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start));
        start = comma == std::string_view::npos ? list.size() + 1 : comma + 1;
        if (item.empty()) continue;
        FieldAddress a;
        a.text = item;
        if (item == "frame" || item == "time" || item == "scene" || item == "audio" || item == "gui") {
            a.field = item;
            out.push_back(a);
            continue;
        }
        std::string spec = item;
        // The last colon parts object from field, because a tag address holds one itself:
        // "tag:Car#1:Transform.position" splits into "tag:Car#1" and "Transform.position".
        size_t colon = item.rfind(':');
        if (colon != std::string::npos) {
            a.object = item.substr(0, colon);
            spec = item.substr(colon + 1);
            if (a.object.empty() || a.object == "tag") {
                error = "\"" + item + "\" names no object";
                return false;
            }
        }
        size_t dot = spec.find('.');
        if (dot == std::string::npos || dot == 0 || dot + 1 == spec.size()) {
            error = "\"" + item + "\" is not Type.field";
            return false;
        }
        a.type = spec.substr(0, dot);
        a.field = spec.substr(dot + 1);
        if (!knownBuiltin(a.type, a.field)) {
            if (a.type == "Transform" || a.type == "GameObject") {
                error = "\"" + item + "\": " + a.type + " has no field " + a.field;
                return false;
            }
            const TypeInfo* t = TypeInfo::Find(a.type);
            if (!t) {
                error = "\"" + item + "\": unknown component type " + a.type;
                return false;
            }
            // "enabled" is accepted for a registered component type that does not declare it;
            // ReadField then answers from the component itself.
            if (a.field != "enabled" && !t->findField(Name(a.field))) {
                error = "\"" + item + "\": " + a.type + " declares no field " + a.field;
                return false;
            }
        }
        out.push_back(a);
    }
    return true;
}

json ReadField(const FieldAddress& a) {
    if (a.type.empty()) {
        if (a.field == "frame") return Time::frameCount() - g_frameBase;
        if (a.field == "time") return Time::time();
        if (a.field == "scene") return SceneManager::activeSceneName();
        if (a.field == "audio") return playingAudio();
        if (a.field == "gui") return GUI::LastCaptions();
        return nullptr;
    }
    GameObject* go = nullptr;
    Component* comp = nullptr;
    if (!a.object.empty()) {
        go = FindObject(a.object);
        if (!go) return nullptr;
    }
    if (a.type == "GameObject") {
        if (!go) return nullptr;
        if (a.field == "active") return go->activeSelf();
        if (a.field == "activeInHierarchy") return go->activeInHierarchy();
        if (a.field == "name") return go->name();
        if (a.field == "tag") return go->tag().empty() ? std::string("Untagged") : go->tag().str();
        if (a.field == "layer") return go->layer();
        return nullptr;
    }
    if (a.type == "Transform") {
        if (!go) return nullptr;
        Transform* t = go->transform();
        if (a.field == "position") return vec(t->position());
        if (a.field == "localPosition") return vec(t->localPosition());
        // Both names give the Euler angles; no quaternion is printed.
        if (a.field == "eulerAngles" || a.field == "rotation") return vec(t->eulerAngles());
        if (a.field == "localScale") return vec(t->localScale());
        return nullptr;
    }
    const TypeInfo* type = TypeInfo::Find(a.type);
    if (!type) return nullptr;
    if (go) {
        comp = go->GetComponent(*type);
    } else {
        // Without an object, the first component found on an active object wins. The walk goes on
        // after a hit, so the !comp test keeps later ones from replacing it.
        ForEachLoadedObject([&](GameObject* o) {
            if (!comp && o->activeInHierarchy()) comp = o->GetComponent(*type);
        });
        if (!comp) {
            // Managers may be switched off; fall back to any instance.
            ForEachLoadedObject([&](GameObject* o) {
                if (!comp) comp = o->GetComponent(*type);
            });
        }
    }
    if (!comp) return nullptr;
    // The field is looked up before the built-in "enabled", so a declared field of that name takes
    // precedence. Any other name not found gives null.
    const FieldInfo* f = comp->type().findField(Name(a.field));
    if (!f) return a.field == "enabled" ? json(comp->enabled()) : json();
    json out;
    f->write(comp, out);
    return out;
}

}  // namespace eng::sim
