#include "engine/base/Guard.h"

#include "engine/base/Log.h"
#include "engine/base/Startup.h"

namespace eng {

void Guard::Report(const std::string& where, const char* what) {
    Log::Error("Exception in " + where + ": " + what);
    // Before the first level is playable every callback is a step of the start-up, and one
    // that failed leaves the loading bar waiting for ever.
    Startup::Fail(what);
}

}  // namespace eng
