// The SOCKS5 proxy's replies on their way to the handshake: a 1024-byte ring that the socket's arrival event
// fills while the tunnel is not open yet, with its indexes and the handshake's step.
#pragma once

#include <QByteArrayView>
#include <array>
#include <cstdint>

namespace tovrak {

inline constexpr int ProxyRingSize = 1024;

struct ProxyRingState {
    std::array<std::uint8_t, ProxyRingSize> ProxyRing{};
    std::int32_t ProxyWrite = 0;
    std::int32_t ProxyRead = 0;
    std::int16_t ProxyStep = 0;
};

// Appends the bytes at ProxyWrite. False, with nothing written, when they do not fit (a write index meeting
// the read index would make the ring look empty); the caller ends the program then.
[[nodiscard]] bool AppendProxyBytes(ProxyRingState& proxy, QByteArrayView bytes);

}  // namespace tovrak
