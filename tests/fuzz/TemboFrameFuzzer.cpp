// libFuzzer target for the video library's picture path (clang builds with TOVRAK_FUZZ=ON): see
// videoctl/FrameFuzz.h for the input layout; the seed corpus is tests/fixtures/fuzz/temboframe/.
#include <QApplication>
#include <cstdio>
#include <cstdlib>

#include "videoctl/FrameFuzz.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    // The display control is a widget; the tests' offscreen application, made once.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (!pellox::test::FuzzFrame(data, size)) {
        std::fprintf(stderr, "a picture broke the rules\n");
        std::abort();
    }
    return 0;
}
