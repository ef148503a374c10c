// The developer tools' entry points for the app and the developer panel.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace eng {
class GameObject;
}

namespace devtools {

// Names the capture folder and starts frame capture in the scene that is running, or in the
// first one when none runs yet; the capture object stays across scene changes. False with
// one log line for a folder name that is not plain.
bool StartCapture(std::string_view folder);
// The tools the panel can add to the scene that is running.
const std::vector<std::string>& ToolNames();
// Adds the named tool: the recorder to the player's car, any other on an object of its own.
// Null when the tool is unknown or has nowhere to go.
eng::GameObject* AddTool(std::string_view name);

}  // namespace devtools
