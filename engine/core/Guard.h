#pragma once
// Runs a callback so that an exception ends only that callback; the failure is logged with
// where it happened and the frame goes on.
#include <functional>
#include <string>

namespace eng {

class Guard {
public:
    // `where` names the component and hook, e.g. "PlayerController.Update on 'Player'".
    // Returns false when the callback threw.
    static bool Run(const std::string& where, const std::function<void()>& fn);
};

}  // namespace eng
