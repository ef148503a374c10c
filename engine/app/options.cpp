/*
 * Turns the command line into an Options value from left to right and stops at the first fault,
 * with a message in error. Fields are written as they are met, so out may be partly changed after
 * a false return, and a repeated option keeps its last value.
 */
#include <charconv>

#include "engine/app/app.h"

namespace eng::app {

namespace {
// True only when the whole string is a number: "12a" fails because parsing stops early, though out
// already holds 12. Empty or too large input fails too.
bool toInt(const std::string& s, int& out) {
    auto r = std::from_chars(s.data(), s.data() + s.size(), out);
    return r.ec == std::errc() && r.ptr == s.data() + s.size();
}
}  // namespace

bool ParseOptions(const std::vector<std::string>& args, Options& out, std::string& error) {
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&](std::string& v) {
            if (i + 1 >= args.size()) {
                error = a + " needs a value";
                return false;
            }
            // Moves the loop's own index on, so the value is not read again as an option.
            v = args[++i];
            return true;
        };
        std::string v;
        if (a == "--headless") out.headless = true;
        else if (a == "--no-panels") out.devPanels = false;
        else if (a == "--scene") { if (!value(out.scene)) return false; }
        else if (a == "--screenshot") { if (!value(out.screenshot)) return false; }
        else if (a == "--capture") { if (!value(out.capture)) return false; }
        else if (a == "--frames") {
            if (!value(v)) return false;
            if (!toInt(v, out.frames) || out.frames < 1) {
                error = "--frames needs a whole number above 0, not \"" + v + "\"";
                return false;
            }
        } else if (a == "--size") {
            if (!value(v)) return false;
            size_t x = v.find('x');
            // In "1280x720" the x is at 4, which gives 1280 and 720; "1280x" leaves an empty
            // height, which toInt refuses.
            if (x == std::string::npos || !toInt(v.substr(0, x), out.width) || !toInt(v.substr(x + 1), out.height) ||
                out.width < 1 || out.height < 1) {
                error = "--size needs WIDTHxHEIGHT, not \"" + v + "\"";
                return false;
            }
        } else {
            error = "unknown argument \"" + a + "\"";
            return false;
        }
    }
    return true;
}

}  // namespace eng::app
