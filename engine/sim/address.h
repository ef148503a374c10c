// How the headless runner names objects and fields.
//
//   OBJECT  a name ("PELAAJA"), a path ("maincamRoot/Pivot"), "tag:TAG" (the first active
//           object with that tag) or "tag:TAG#N" (the N-th, from 0).
//   FIELD   "frame", "time", "scene", "audio" (the sources playing: where, which clip, the
//           gain the sound card gets, pitch), "gui" (the captions of the last immediate-mode
//           GUI pass: buttons and labels), "Type.field" (the single live instance of Type),
//           or "OBJECT:Type.field"; every component also answers "Type.enabled". Type may be
//           "Transform" (position, localPosition, rotation, eulerAngles, localScale) or
//           "GameObject" (active, activeInHierarchy, name, tag, layer).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace eng {

class GameObject;

namespace sim {

GameObject* FindObject(std::string_view address);

struct FieldAddress {
    std::string text;    // as written, the key in the printed object
    std::string object;  // empty: the single instance of the type, or a built-in
    std::string type;
    std::string field;
};

// Parses a comma-separated list; false with a message naming the bad entry.
bool ParseFieldList(std::string_view list, std::vector<FieldAddress>& out, std::string& error);
// "frame" counts from this engine frame (the first frame of the run).
void SetFrameBase(int engineFrame);

// The value now, or null when the object or component is absent.
nlohmann::json ReadField(const FieldAddress& address);

}  // namespace sim
}  // namespace eng
