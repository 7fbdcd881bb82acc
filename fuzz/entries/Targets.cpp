/*
 * Pairs each fuzz entry with the name that FuzzerMain.cpp compares with QUORBEL_FUZZ_TARGET; an
 * unlisted name aborts there.
 */
#include "fuzz/entries/FuzzEntry.h"

namespace fuzz {

const std::vector<Target>& Targets() {
    static const std::vector<Target> targets = {
        {"save_decoder", &DecodeSave},
        {"scene_loader", &LoadScene},
        {"input_timeline", &LoadInputTimeline},
        {"signed_manifest", &LoadSignedManifest},
    };
    return targets;
}

}  // namespace fuzz
