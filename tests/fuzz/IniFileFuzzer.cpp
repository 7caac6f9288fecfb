// libFuzzer target for the INI file class (clang builds with TOVRAK_FUZZ=ON): see support/IniFuzz.h for the
// input layout; the seed corpus is tests/fixtures/fuzz/ini/.
#include <cstdio>
#include <cstdlib>

#include "support/IniFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string broken = tovrak::test::FuzzIniFile(data, size);
    if (!broken.empty()) {
        std::fprintf(stderr, "%s\n", broken.c_str());
        std::abort();
    }
    return 0;
}
