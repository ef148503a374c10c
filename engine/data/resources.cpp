/*
 * Finds a text file by its bare name in the data folder's text directory and returns its whole
 * content. Both public calls go through the same lookup, which scans the directory afresh each
 * time and keeps nothing between calls. LoadText answers a failure with an empty string and a
 * warning, so an empty file looks the same to the caller as a missing one; HasText tells them
 * apart without logging.
 */
#include "engine/data/resources.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/time.h"

namespace eng {

namespace fs = std::filesystem;

namespace {

bool plainName(std::string_view name) {
    if (name.empty() || name == "." || name == "..") return false;
    return std::none_of(name.begin(), name.end(), [](char c) { return c == '/' || c == '\\' || c == '\0'; });
}

// The file data/text/NAME.<any extension>; the first in name order when several exist.
std::string findFile(std::string_view name) {
    // Separators are refused, so the name cannot lead out of the text folder.
    if (!plainName(name)) return {};
    fs::path dir = fs::path(Application::dataPath()) / "text";
    std::error_code ec;
    std::vector<std::string> hits;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        if (!it->is_regular_file(ec)) continue;
        fs::path p = it->path();
        // Only the last extension is cut off: "menu.en.txt" has the stem "menu.en" and is not
        // found as "menu".
        if (p.stem().string() == name && p.has_extension()) hits.push_back(p.string());
    }
    if (hits.empty()) return {};
    // Directory order is unspecified; sorting makes "a.csv" win over "a.txt" on every machine.
    std::sort(hits.begin(), hits.end());
    return hits.front();
}

}  // namespace

std::string Resources::LoadText(std::string_view name) {
    std::string path = findFile(name);
    if (path.empty()) {
        Debug::LogWarning("Resources: no text resource \"", name, "\"");
        return {};
    }
    std::ifstream in(path, std::ios::binary);
    std::stringstream buf;
    buf << in.rdbuf();
    std::string text = buf.str();
    if (!in.good() && !in.eof()) {
        Debug::LogWarning("Resources: cannot read text resource ", path);
        return {};
    }
    if (text.find('\0') != std::string::npos) {
        Debug::LogWarning("Resources: ", path, " is not text");
        return {};
    }
    // Spreadsheet exports often start with a byte-order mark; it is not part of the text.
    if (text.rfind("\xEF\xBB\xBF", 0) == 0) text.erase(0, 3);
    return text;
}

bool Resources::HasText(std::string_view name) { return !findFile(name).empty(); }

}  // namespace eng
