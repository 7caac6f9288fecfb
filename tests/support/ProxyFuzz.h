// The fuzz entry of the SOCKS5 handshake: arbitrary reply bytes, cut into arbitrary arrivals, go through the
// proxy ring and the reply judging at whatever step the handshake has reached. Shared by the libFuzzer
// target and the test that replays the seed corpus.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace tovrak::test {

// Input: a run of arrivals, each a length byte n followed by n + 1 bytes (a last short one takes what is
// left). The handshake starts at the greeting with a user name and password set. Empty, or the invariant
// that broke: an index outside the ring, a tunnel opened on less than a whole successful CONNECT reply, a
// whole one that did not open it, or a reply byte in the receive ring.
std::string FuzzProxyReplies(const std::uint8_t* data, std::size_t size);

}  // namespace tovrak::test
