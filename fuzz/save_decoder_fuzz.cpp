// libFuzzer entry of the save decoder (fuzz/FuzzTargets.h); built by scripts/fuzz.
#include "fuzz/FuzzTargets.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return fuzz::SaveDecoder(data, size);
}
