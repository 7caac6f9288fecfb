// How a host wires the three controls into one video path: a capture control's frames to a peer through a
// transport control, and a transport control's frames from that peer into a display control.
#pragma once

#include <cstdint>

namespace pellox {
class P2PSocket;
class Sorvel;
class Tembo;
}  // namespace pellox

namespace tembodemo {

// The peer in slot hears the capture control's frame format and rate as soon as it is reached (directly or
// through the relay), and every Frame event from then on.
void SendCapture(pellox::Tembo& capture, pellox::P2PSocket& socket, std::int16_t slot);

// The display control takes the format and the frames of the peer in slot.
void ShowPeer(pellox::P2PSocket& socket, std::int16_t slot, pellox::Sorvel& display);

// Slot states of a reached peer.
constexpr std::int16_t ReachedDirectly = 15;
constexpr std::int16_t ReachedThroughRelay = 14;

}  // namespace tembodemo
