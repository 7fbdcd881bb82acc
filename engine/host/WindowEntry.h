#pragma once
// The one door into the window's parts (engine/host/WindowModule.h): the binary finds this
// function by name in the module it loads when a window opens. A build that links the window's
// parts in may call it directly.
#include "engine/host/Runner.h"

extern "C" {
// What WindowLoop::Run returns: the process exit code.
int QuorbelRunWindow(const eng::RunOptions* options);
}

namespace eng {
inline constexpr const char* kWindowEntryName = "QuorbelRunWindow";
}  // namespace eng
