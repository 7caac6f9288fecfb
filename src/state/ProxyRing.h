// The SOCKS5 proxy's replies on their way to the handshake: a 1024-byte ring that the socket's arrival event
// fills while the tunnel is not open yet, with its indexes and the handshake's step.
#pragma once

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

}  // namespace tovrak
