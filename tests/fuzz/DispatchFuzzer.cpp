// libFuzzer target for the receive road (clang builds with TOVRAK_FUZZ=ON): see support/DispatchFuzz.h for
// the input layout; the seed corpus is tests/fixtures/fuzz/dispatch/.
#include <QApplication>
#include <cstdio>
#include <cstdlib>

#include "support/DispatchFuzz.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    // Sprites and fonts need an application; the tests' offscreen one, made once.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("SDL_AUDIODRIVER", "dummy");
    static QApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string fault = tovrak::test::FuzzDispatch(data, size).fault;
    if (!fault.empty()) {
        std::fprintf(stderr, "%s\n", fault.c_str());
        std::abort();
    }
    return 0;
}
