// libFuzzer target for the frame reader (clang builds with TOVRAK_FUZZ=ON): see support/FrameFuzz.h for
// the input layout; the seed corpus is tests/fixtures/fuzz/readframe/.
#include <cstdio>
#include <cstdlib>

#include "support/FrameFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bad = tovrak::test::FuzzReceive(data, size);
    if (!bad.empty()) {
        std::fprintf(stderr, "ring invariant broken: %s\n", bad.c_str());
        std::abort();
    }
    return 0;
}
