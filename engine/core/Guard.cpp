/*
 * Joins the place of a failure and its message into one logged error.
 */
#include "engine/core/Guard.h"

#include "engine/platform/Log.h"

namespace eng {

void Guard::Report(const std::string& where, const char* what) {
    Log::Error("Exception in " + where + ": " + what);
}

}  // namespace eng
