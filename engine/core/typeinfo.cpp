/*
 * Keeps a table of component types by name and answers lookups on their records. Field, operation
 * and kinship lookups start at the record asked and follow its base links upward, so the most
 * derived declaration wins. A record made by typeOf stays out of the table until Add is called for
 * it, and only then can Find or All return it.
 */
#include "engine/core/typeinfo.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <memory>

#include "engine/core/log.h"

namespace eng {

namespace {
// Built on first use, so Add may run from static initializers in other source files; the
// transparent comparator lets Find search by string_view without making a string.
std::map<std::string, TypeInfo*, std::less<>>& byName() {
    static std::map<std::string, TypeInfo*, std::less<>> table;
    return table;
}
}  // namespace

void LoadContext::error(std::string_view field, std::string_view message) {
    ++errors;
    Debug::LogWarning(file, ": object \"", object, "\"", component.empty() ? "" : ", component ", component,
                      field.empty() ? "" : ", field ", field, ": ", message);
}

const FieldInfo* TypeInfo::findField(Name field) const {
    for (const TypeInfo* t = this; t; t = t->base ? t->base() : nullptr)
        for (const FieldInfo& f : t->fields)
            if (f.key == field) return &f;
    return nullptr;
}

const OpInfo* TypeInfo::findOp(Name op) const {
    for (const TypeInfo* t = this; t; t = t->base ? t->base() : nullptr) {
        auto it = t->ops.find(op.id());
        if (it != t->ops.end()) return &it->second;
    }
    return nullptr;
}

bool TypeInfo::isA(const TypeInfo& other) const {
    for (const TypeInfo* t = this; t; t = t->base ? t->base() : nullptr)
        if (t == &other) return true;
    return false;
}

void TypeInfo::allFields(std::vector<const FieldInfo*>& out) const {
    if (base) base()->allFields(out);
    for (const FieldInfo& f : fields) out.push_back(&f);
}

const TypeInfo* TypeInfo::Find(std::string_view name) {
    auto it = byName().find(name);
    return it == byName().end() ? nullptr : it->second;
}

std::vector<const TypeInfo*> TypeInfo::All() {
    std::vector<const TypeInfo*> out;
    for (auto& [n, t] : byName()) out.push_back(t);
    return out;
}

// A later record with the same name replaces the earlier one in the table.
void TypeInfo::Add(TypeInfo* info) {
    info->registered = true;
    info->key = Name(info->name);
    byName()[info->name] = info;
}

std::string detail::demangle(const char* name) {
    int status = 0;
    // The buffer comes from malloc, so std::free must release it.
    std::unique_ptr<char, void (*)(void*)> out(abi::__cxa_demangle(name, nullptr, nullptr, &status), std::free);
    std::string s = status == 0 && out ? out.get() : name;
    // Scene data names types without the engine namespace.
    if (s.rfind("eng::", 0) == 0) s = s.substr(5);
    return s;
}

}  // namespace eng
