/*
 * Reads numbers and colours out of JSON for scene fields, refusing what a float cannot hold, and
 * writes colours back as hex text. Each reader returns false on bad input; parseColor and
 * readNumbers then leave their targets untouched, while readFloats may have filled part of its
 * array.
 */
#include "engine/core/register.h"

#include <cmath>
#include <cstdio>
#include <limits>

namespace eng::detail {

bool readFloat(const json& j, float& out) {
    if (!j.is_number()) return false;
    double d = j.get<double>();
    // Written as a negated test so that NaN, which fails this comparison, is refused too.
    if (!(std::abs(d) <= std::numeric_limits<float>::max())) return false;
    out = static_cast<float>(d);
    return true;
}

bool readFloats(const json& j, float* out, size_t n) {
    if (!j.is_array() || j.size() != n) return false;
    for (size_t i = 0; i < n; ++i)
        if (!readFloat(j[i], out[i])) return false;
    return true;
}

bool readNumbers(const json& j, std::initializer_list<std::pair<const char*, float*>> fields, std::string& err) {
    // Values wait here until every key has passed; the second loop then stores them in the same
    // order.
    std::vector<float> read;
    for (auto& [key, target] : fields) {
        float v = *target;
        auto it = j.find(key);
        if (it != j.end() && !readFloat(*it, v)) {
            err = str(key, ": expected a number");
            return false;
        }
        read.push_back(v);
    }
    size_t i = 0;
    for (auto& field : fields) *field.second = read[i++];
    return true;
}

namespace {
int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}
}  // namespace

bool parseColor(const json& j, Color& out) {
    if (j.is_string()) {
        std::string s = j.get<std::string>();
        if (s.empty() || s[0] != '#' || (s.size() != 7 && s.size() != 9)) return false;
        float v[4] = {0, 0, 0, 1};
        // Each pass takes two digits: "#FF8000" gives 255, 128 and 0, and leaves alpha at its
        // preset 1.
        for (size_t i = 1, k = 0; i + 1 < s.size(); i += 2, ++k) {
            int hi = hexDigit(s[i]), lo = hexDigit(s[i + 1]);
            if (hi < 0 || lo < 0) return false;
            v[k] = static_cast<float>(hi * 16 + lo) / 255.0f;
        }
        out = {v[0], v[1], v[2], v[3]};
        return true;
    }
    if (j.is_array() && (j.size() == 3 || j.size() == 4)) {
        float v[4] = {0, 0, 0, 1};
        for (size_t i = 0; i < j.size(); ++i)
            if (!readFloat(j[i], v[i])) return false;
        out = {v[0], v[1], v[2], v[3]};
        return true;
    }
    return false;
}

std::string colorToHex(const Color& c) {
    // Clamped first so that each channel fits two digits; 0.5 becomes 127.5, rounds to 128 and
    // prints as 80.
    auto b = [](float f) { return static_cast<int>(std::lround(std::clamp(f, 0.0f, 1.0f) * 255.0f)); };
    char buf[16];
    std::snprintf(buf, sizeof buf, "#%02X%02X%02X%02X", b(c.r), b(c.g), b(c.b), b(c.a));
    return buf;
}

}  // namespace eng::detail
