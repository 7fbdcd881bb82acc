// The sound effects are committed; they must be what sfxgen writes now, byte for byte, so that
// a change to a sound's description is never shipped without its file (or the reverse).
#include "tests/tools/GeneratedFiles.h"

namespace {

TEST(GeneratedSoundsTest, CommittedSoundsMatchTheGenerator) {
    int files = 0;
    test::ExpectGeneratedFilesCommitted("sfxgen", "assets/audio", files);
    EXPECT_GT(files, 0);
}

}  // namespace
