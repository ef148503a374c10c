// The one argument a message may carry.
#pragma once

#include <string>
#include <variant>

#include "engine/core/math.h"

namespace eng {

class GameObject;

class Value {
public:
    using Storage = std::variant<std::monostate, int, float, bool, std::string, GameObject*, Vector3>;

    Value() = default;
    Value(int v) : v_(v) {}
    Value(float v) : v_(v) {}
    Value(double v) : v_(static_cast<float>(v)) {}
    Value(bool v) : v_(v) {}
    Value(const char* v) : v_(std::string(v)) {}
    Value(std::string v) : v_(std::move(v)) {}
    Value(GameObject* v) : v_(v) {}
    Value(Vector3 v) : v_(v) {}

    bool empty() const { return std::holds_alternative<std::monostate>(v_); }
    const Storage& storage() const { return v_; }

    // Conversions used when a message reaches an operation; false when the kinds do not fit.
    bool to(int& out) const;
    bool to(float& out) const;
    bool to(bool& out) const;
    bool to(std::string& out) const;
    bool to(GameObject*& out) const;
    bool to(Vector3& out) const;

    std::string describe() const;

private:
    Storage v_;
};

}  // namespace eng
