// libFuzzer target for the SOCKS5 handshake's replies (clang builds with TOVRAK_FUZZ=ON): see
// support/ProxyFuzz.h for the input layout; the seed corpus is tests/fixtures/fuzz/proxy/.
#include <QApplication>
#include <cstdio>
#include <cstdlib>

#include "support/ProxyFuzz.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("SDL_AUDIODRIVER", "dummy");
    static QApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string fault = tovrak::test::FuzzProxyReplies(data, size);
    if (!fault.empty()) {
        std::fprintf(stderr, "%s\n", fault.c_str());
        std::abort();
    }
    return 0;
}
