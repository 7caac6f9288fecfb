// The SOCKS5 proxy's replies on their way to the handshake.
#include "server/ProxyRing.h"

namespace tovrak {

bool AppendProxyBytes(ProxyRingState& proxy, QByteArrayView bytes) {
    const std::int32_t unread = (proxy.ProxyWrite + ProxyRingSize - proxy.ProxyRead) % ProxyRingSize;
    if (unread + bytes.size() > ProxyRingSize - 1) return false;
    for (const char b : bytes) {
        proxy.ProxyRing[static_cast<std::size_t>(proxy.ProxyWrite)] = static_cast<std::uint8_t>(b);
        proxy.ProxyWrite = (proxy.ProxyWrite + 1) % ProxyRingSize;
    }
    return true;
}

}  // namespace tovrak
