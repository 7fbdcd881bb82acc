/*
 * Lets glibc keep up to 256 MiB free at the heap's top and grow it with 64 MiB to spare.
 */
#include "engine/host/HeapTuning.h"

#include <malloc.h>

namespace eng {

void KeepHeapForRendering() {
    mallopt(M_TRIM_THRESHOLD, 256 * 1024 * 1024);
    mallopt(M_TOP_PAD, 64 * 1024 * 1024);
}

}  // namespace eng
