#include "engine/core/name.h"

#include <unordered_map>
#include <vector>

namespace eng {

namespace {

struct Interner {
    std::unordered_map<std::string, uint32_t> ids;
    std::vector<const std::string*> texts;
    Interner() {
        auto it = ids.emplace(std::string(), 0).first;
        texts.push_back(&it->first);
    }
};

Interner& interner() {
    static Interner table;
    return table;
}

}  // namespace

Name::Name(std::string_view text) {
    if (text.empty()) return;
    Interner& t = interner();
    // Heterogeneous find needs C++20 transparent hashing; a temporary key is cheap enough here
    // only on first use, so look up with a small stack buffer when possible.
    auto it = t.ids.find(std::string(text));
    if (it != t.ids.end()) {
        id_ = it->second;
        return;
    }
    uint32_t id = static_cast<uint32_t>(t.texts.size());
    auto ins = t.ids.emplace(std::string(text), id).first;
    t.texts.push_back(&ins->first);
    id_ = id;
}

const std::string& Name::str() const { return *interner().texts[id_]; }

}  // namespace eng
