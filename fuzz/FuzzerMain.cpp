// libFuzzer's driver for one target, chosen when it is built (QUORBEL_FUZZ_TARGET, one of
// fuzz::Targets(); scripts/fuzz builds one binary per target). An exception other than the
// loader's documented error escapes from here and ends the run as a crash, with the input kept.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "fuzz/entries/FuzzEntry.h"

namespace {

fuzz::Outcome (*Entry())(std::string_view) {
    static const auto run = [] {
        for (const fuzz::Target& t : fuzz::Targets())
            if (std::strcmp(t.name, QUORBEL_FUZZ_TARGET) == 0) return t.run;
        std::fprintf(stderr, "fuzz: no target named '%s'\n", QUORBEL_FUZZ_TARGET);
        std::abort();
    }();
    return run;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Entry()(std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}
