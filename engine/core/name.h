// Interned names for messages, timed calls, tags and types: a send costs a hash look-up
// when the name is built from text, and an integer compare afterwards.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace eng {

class Name {
public:
    Name() = default;
    Name(std::string_view text);
    Name(const char* text) : Name(std::string_view(text ? text : "")) {}
    Name(const std::string& text) : Name(std::string_view(text)) {}

    const std::string& str() const;
    const char* c_str() const { return str().c_str(); }
    uint32_t id() const { return id_; }
    bool empty() const { return id_ == 0; }
    bool operator==(const Name& o) const { return id_ == o.id_; }
    bool operator!=(const Name& o) const { return id_ != o.id_; }
    bool operator<(const Name& o) const { return id_ < o.id_; }

private:
    uint32_t id_ = 0;  // 0 is the empty name
};

}  // namespace eng

template <>
struct std::hash<eng::Name> {
    size_t operator()(const eng::Name& n) const noexcept { return n.id(); }
};
