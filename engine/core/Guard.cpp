#include "engine/core/Guard.h"

#include <exception>

#include "engine/platform/Log.h"

namespace eng {

bool Guard::Run(const std::string& where, const std::function<void()>& fn) {
    try {
        fn();
        return true;
    } catch (const std::exception& e) {
        Log::Error("Exception in " + where + ": " + e.what());
    } catch (...) {
        Log::Error("Exception in " + where + ": unknown exception");
    }
    return false;
}

}  // namespace eng
