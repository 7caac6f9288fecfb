// Filling the SOCKS5 proxy's reply ring as the socket's bytes arrive, before the tunnel is open.
#pragma once

#include <QByteArrayView>

#include "state/ProxyRing.h"

namespace tovrak {

// Appends the bytes at ProxyWrite. False, with nothing written, when they do not fit (a write index meeting
// the read index would make the ring look empty); the caller ends the program then.
[[nodiscard]] bool AppendProxyBytes(ProxyRingState& proxy, QByteArrayView bytes);

}  // namespace tovrak
