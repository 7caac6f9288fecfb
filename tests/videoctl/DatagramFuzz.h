// The fuzz entry of the transport control's receive path: arbitrary datagrams from the server, a peer or a
// stranger reach a logged-in control with a few users. Shared by the libFuzzer target and the test that
// replays the seed corpus.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace pellox::test {

// Input: records of [source][length][length bytes]. Source 0 or 1 is the server, 2 to 7 the direct address
// of slot source - 1 (a stranger while the slot has none), anything else below 0xFF a stranger; 0xFF moves
// the control's clock by length x 100 ms and carries no bytes. The control is "me", logged in, with alice
// (127.0.0.1:4001) and bob (127.0.0.1:4002) introduced by the server and carol named in slot 3; the server
// is 127.0.0.1:9. A CallInfo or IncomingCall that names an address off this machine is turned to
// 127.0.0.1, so nothing leaves it. Returns "" or the broken rule of the control's tables.
std::string FuzzDatagrams(const std::uint8_t* data, std::size_t size);

}  // namespace pellox::test
