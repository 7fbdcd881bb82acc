// The browser build links the window's parts into the page itself: there is nothing to load.
#include "engine/host/WindowModule.h"

#include "engine/host/WindowEntry.h"

namespace eng {

std::string WindowModule::Path(const std::string&) {
    return "";
}

int WindowModule::Run(const RunOptions& options) {
    return QuorbelRunWindow(&options);
}

}  // namespace eng
