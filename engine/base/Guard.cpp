#include "engine/base/Guard.h"

#include "engine/base/Log.h"

namespace eng {

void Guard::Report(const std::string& where, const char* what) {
    Log::Error("Exception in " + where + ": " + what);
}

}  // namespace eng
