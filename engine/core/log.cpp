/*
 * Writes log lines to stderr and, while capture is on, also keeps them in memory for counting and
 * inspection. Both switches are plain globals shared by all callers.
 */
#include "engine/core/log.h"

#include <cstdio>

namespace eng {

namespace {
bool g_quiet = false;
bool g_capture = false;
std::vector<Debug::Line> g_lines;
}  // namespace

void Debug::Write(LogLevel level, std::string_view line) {
    // Capture comes before the quiet test, so silenced lines are still recorded.
    if (g_capture) g_lines.push_back({level, std::string(line)});
    if (g_quiet) return;
    const char* prefix = level == LogLevel::Error ? "error: " : level == LogLevel::Warning ? "warning: " : "";
    // A string_view need not end in a null character, so the length is passed explicitly.
    std::fprintf(stderr, "%s%.*s\n", prefix, static_cast<int>(line.size()), line.data());
}

void Debug::SetQuiet(bool quiet) { g_quiet = quiet; }
void Debug::StartCapture() { g_capture = true; g_lines.clear(); }
void Debug::StopCapture() { g_capture = false; g_lines.clear(); }
const std::vector<Debug::Line>& Debug::Captured() { return g_lines; }

int Debug::CountCaptured(std::string_view text) {
    int n = 0;
    for (const Line& l : g_lines)
        if (l.text.find(text) != std::string::npos) ++n;
    return n;
}

}  // namespace eng
