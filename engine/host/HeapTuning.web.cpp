#include "engine/host/HeapTuning.h"

namespace eng {

// The browser build's heap is the WebAssembly memory, which only grows and is never handed back,
// so there is no trimming to hold off; WebGL's buffers live outside it.
void KeepHeapForRendering() {}

}  // namespace eng
