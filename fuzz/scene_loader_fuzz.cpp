// libFuzzer entry of the scene loader (fuzz/FuzzTargets.h); built by scripts/fuzz.
#include "fuzz/FuzzTargets.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return fuzz::SceneLoader(data, size);
}
