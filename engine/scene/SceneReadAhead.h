#pragma once
// Scene and prefab documents read and parsed on a thread of their own while the window opens,
// so that the first frames only build their objects. The loader asks here before it reads a
// file itself (SceneLoader::ReadDocument); each document read ahead is handed out once and then
// forgotten, and one that was not ready yet is waited for. A file that cannot be read or parsed
// fails when the loader asks for it, with the very error reading it there would have given.
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace eng {

class SceneReadAhead {
public:
    // Starts reading `files` (relative to assets/, as the loader names them), in that order.
    // Whatever an earlier call read and nobody took is dropped first.
    static void Start(std::vector<std::string> files);
    // The document of `file`, if it was read ahead and not yet taken; throws what reading it
    // threw.
    static std::optional<nlohmann::json> Take(const std::string& file);
    // Waits for the reading to end and drops every document nobody took.
    static void Stop();
};

}  // namespace eng
