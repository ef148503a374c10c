// The engine log. Lines keep the colour tags the game writes into them. Tests can capture
// the lines to check that a fault gave exactly one clear line.
#pragma once

#include <functional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

enum class LogLevel { Info, Warning, Error, Developer };

namespace detail {
template <class... A>
std::string concat(const A&... parts) {
    std::ostringstream s;
    (s << ... << parts);
    return s.str();
}
}  // namespace detail

class Debug {
public:
    static void Write(LogLevel level, std::string_view line);

    template <class... A>
    static void Log(const A&... parts) { Write(LogLevel::Info, detail::concat(parts...)); }
    template <class... A>
    static void LogWarning(const A&... parts) { Write(LogLevel::Warning, detail::concat(parts...)); }
    template <class... A>
    static void LogError(const A&... parts) { Write(LogLevel::Error, detail::concat(parts...)); }

    // Silences stderr output (lines are still captured); for benchmarks and quiet tools.
    static void SetQuiet(bool quiet);

    struct Line {
        LogLevel level;
        std::string text;
    };
    // Starts keeping every line in memory; Captured() returns them, StopCapture() drops them.
    static void StartCapture();
    static void StopCapture();
    static const std::vector<Line>& Captured();
    // Number of captured lines that contain the text.
    static int CountCaptured(std::string_view text);
};

// Concatenates values into a string, as the log does.
template <class... A>
std::string str(const A&... parts) { return detail::concat(parts...); }

}  // namespace eng
