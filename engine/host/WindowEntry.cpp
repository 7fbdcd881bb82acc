/*
 * Runs the window loop behind an unmangled name dlsym can find.
 */
#include "engine/host/WindowEntry.h"

#include "engine/host/WindowLoop.h"

extern "C" int QuorbelRunWindow(const eng::RunOptions* options) {
    // Must not be null.
    return eng::WindowLoop::Run(*options);
}
