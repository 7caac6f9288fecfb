// libFuzzer target for the video transport's receive path (clang builds with TOVRAK_FUZZ=ON): see
// videoctl/DatagramFuzz.h for the input layout; the seed corpus is tests/fixtures/fuzz/peerdatagram/.
#include <QCoreApplication>
#include <cstdio>
#include <cstdlib>

#include "videoctl/DatagramFuzz.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    static QCoreApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string broken = pellox::test::FuzzDatagrams(data, size);
    if (!broken.empty()) {
        std::fprintf(stderr, "%s\n", broken.c_str());
        std::abort();
    }
    return 0;
}
