/*
 * Converts a message's argument to the type an operation asks for, and words it for log lines.
 * Each conversion looks at the kind stored: on a match it writes out and returns true, otherwise
 * it returns false and leaves out untouched. Text and vectors convert only from their own kind.
 */
#include "engine/core/value.h"

#include "engine/core/gameobject.h"
#include "engine/core/log.h"

namespace eng {

bool Value::to(int& out) const {
    if (auto* p = std::get_if<int>(&v_)) { out = *p; return true; }
    // The cast drops the fraction: 2.9 gives 2 and -2.9 gives -2.
    if (auto* p = std::get_if<float>(&v_)) { out = static_cast<int>(*p); return true; }
    if (auto* p = std::get_if<bool>(&v_)) { out = *p ? 1 : 0; return true; }
    return false;
}
bool Value::to(float& out) const {
    if (auto* p = std::get_if<float>(&v_)) { out = *p; return true; }
    if (auto* p = std::get_if<int>(&v_)) { out = static_cast<float>(*p); return true; }
    return false;
}
// Float is refused here, so 1.0f does not pass as true, while int 2 does.
bool Value::to(bool& out) const {
    if (auto* p = std::get_if<bool>(&v_)) { out = *p; return true; }
    if (auto* p = std::get_if<int>(&v_)) { out = *p != 0; return true; }
    return false;
}
bool Value::to(std::string& out) const {
    if (auto* p = std::get_if<std::string>(&v_)) { out = *p; return true; }
    return false;
}
bool Value::to(GameObject*& out) const {
    if (auto* p = std::get_if<GameObject*>(&v_)) { out = *p; return true; }
    // A message sent without an argument passes as a null object; the other conversions refuse it.
    if (empty()) { out = nullptr; return true; }
    return false;
}
bool Value::to(Vector3& out) const {
    if (auto* p = std::get_if<Vector3>(&v_)) { out = *p; return true; }
    return false;
}

std::string Value::describe() const {
    struct V {
        std::string operator()(std::monostate) const { return "nothing"; }
        std::string operator()(int v) const { return str("int ", v); }
        std::string operator()(float v) const { return str("float ", v); }
        std::string operator()(bool v) const { return v ? "bool true" : "bool false"; }
        std::string operator()(const std::string& v) const { return str("text \"", v, "\""); }
        std::string operator()(GameObject* v) const { return v ? str("object ", v->name()) : "object none"; }
        std::string operator()(Vector3 v) const { return str("vector (", v.x, ", ", v.y, ", ", v.z, ")"); }
    };
    return std::visit(V{}, v_);
}

}  // namespace eng
