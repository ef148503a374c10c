// Text resources by name from the data folder (data/text/NAME.*), such as the localization
// table "dravstrings". A missing resource gives an empty result and one log line.
#pragma once

#include <string>
#include <string_view>

namespace eng {

class Resources {
public:
    static std::string LoadText(std::string_view name);
    static bool HasText(std::string_view name);
};

}  // namespace eng
