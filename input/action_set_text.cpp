// The save text of an action set:
//
//   getaway-bindings 1
//   Steer Left|key a|axis leftx-
//   Turbo|mod shift|pad action1
//
// A header with the format's version, then one line per action: its name and its bindings'
// save tokens, split by '|'. A backslash escapes '|', '\' and line breaks inside a field, so
// any action name survives. Reading is strict: any unknown version, action or control, a
// missing or repeated action, or a repeated binding refuses the whole text.
#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "input/action_set.h"

namespace input {
namespace {

constexpr std::string_view kHeader = "getaway-bindings";
constexpr int kVersion = 1;

void escapeInto(std::string& out, std::string_view field) {
    for (char c : field) {
        switch (c) {
        case '\\': out += "\\\\"; break;
        case '|': out += "\\|"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        default: out += c;
        }
    }
}

// Splits one line into unescaped fields; false on a broken escape.
bool splitFields(std::string_view line, std::vector<std::string>& fields) {
    fields.assign(1, "");
    for (size_t i = 0; i < line.size(); ++i) {
        char c = line[i];
        if (c == '|') {
            fields.emplace_back();
        } else if (c == '\\') {
            if (++i == line.size()) return false;
            switch (line[i]) {
            case '\\': fields.back() += '\\'; break;
            case '|': fields.back() += '|'; break;
            case 'n': fields.back() += '\n'; break;
            case 'r': fields.back() += '\r'; break;
            default: return false;
            }
        } else {
            fields.back() += c;
        }
    }
    return true;
}

bool fail(std::string* error, std::string why) {
    if (error) *error = std::move(why);
    return false;
}

}  // namespace

std::string PlayerActionSet::Save() const {
    std::string out = eng::str(kHeader, " ", kVersion, "\n");
    for (const PlayerAction* a : actions_) {
        escapeInto(out, a->name());
        for (const Binding& b : a->bindings()) {
            out += '|';
            escapeInto(out, b.saveToken());
        }
        out += '\n';
    }
    return out;
}

bool PlayerActionSet::Load(std::string_view text, std::string* error) {
    std::vector<std::vector<Binding>> read(actions_.size());
    std::vector<bool> seen(actions_.size(), false);
    std::vector<std::string> fields;
    bool headerRead = false;
    int lineNumber = 0;
    size_t pos = 0;
    while (pos <= text.size()) {
        size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(pos, end - pos);
        pos = end + 1;
        ++lineNumber;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (!headerRead) {
            std::string expected = eng::str(kHeader, " ", kVersion);
            if (line == expected) { headerRead = true; continue; }
            if (line.starts_with(kHeader)) return fail(error, eng::str("unsupported format \"", line, "\""));
            return fail(error, "not a bindings text");
        }
        if (line.empty()) continue;
        if (!splitFields(line, fields)) return fail(error, eng::str("broken escape on line ", lineNumber));
        int index = -1;
        for (size_t i = 0; i < actions_.size(); ++i)
            if (actions_[i]->name() == fields[0]) index = static_cast<int>(i);
        if (index < 0) return fail(error, eng::str("unknown action \"", fields[0], "\""));
        if (seen[index]) return fail(error, eng::str("action \"", fields[0], "\" given twice"));
        seen[index] = true;
        std::vector<Binding>& list = read[index];
        for (size_t f = 1; f < fields.size(); ++f) {
            auto b = Binding::FromSaveToken(fields[f]);
            if (!b) return fail(error, eng::str("unknown binding \"", fields[f], "\" on \"", fields[0], "\""));
            if (std::find(list.begin(), list.end(), *b) != list.end())
                return fail(error, eng::str("binding \"", fields[f], "\" given twice on \"", fields[0], "\""));
            list.push_back(*b);
        }
        int limit = listenOptions.maxAllowedBindings;
        if (limit > 0 && static_cast<int>(list.size()) > limit)
            return fail(error, eng::str("more than ", limit, " bindings on \"", fields[0], "\""));
    }
    for (size_t i = 0; i < actions_.size(); ++i)
        if (!seen[i]) return fail(error, eng::str("no line for action \"", actions_[i]->name(), "\""));
    for (size_t i = 0; i < actions_.size(); ++i) actions_[i]->SetBindings(std::move(read[i]));
    return true;
}

}  // namespace input
