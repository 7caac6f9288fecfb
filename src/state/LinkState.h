// The game server link's state: the two frame rings with their indexes, the last frame received, the
// outgoing chat line, the hold-back of plug-in and leave frames, and the seats' profiles.
#pragma once

#include <QString>
#include <array>
#include <cstdint>

#include "state/PlayerInfo.h"
#include "state/ServerFrame.h"

namespace tovrak {

inline constexpr int RingFrames = 128;
inline constexpr int RingSize = FrameSize * RingFrames;  // 34,816
// A ring whose write index meets its read index is empty, so one byte always stays free.
inline constexpr int RingCapacity = RingSize - 1;

// Unread bytes between a ring's read and write index.
constexpr std::int32_t RingUnread(std::int32_t write, std::int32_t read) {
    return (write + RingSize - read) % RingSize;
}

// A watched table's profile as its set-up reads it: the seat nibble the profile came with (a wind bit) and
// the player.
struct WatchedProfile {
    std::uint8_t Seat = 0;
    tovrak::PlayerInfo Info;
};

struct LinkState {
    // Bytes from the game server in arrival order. ReceiveRead stays a multiple of FrameSize, so a frame
    // never straddles the end of the ring.
    std::array<std::uint8_t, RingSize> ReceiveRing{};
    std::int32_t ReceiveWrite = 0;
    std::int32_t ReceiveRead = 0;

    // Whole frames waiting for the send task.
    std::array<std::uint8_t, RingSize> SendRing{};
    std::int32_t SendWrite = 0;
    std::int32_t SendRead = 0;

    // The frame last taken off ReceiveRing, and its decoded header.
    ServerFrame FrameBuffer{};
    CommandRecord RxCommand{};

    // The server's stamp, echoed in every frame the client queues.
    std::array<std::uint8_t, 2> SessionBytes{};
    // The number of the table the client sits at (the last new seating's), which a reconnect asks to return
    // to. Kept unsigned: the server's numbers use all 32 bits.
    std::uint32_t TableId = 0;
    // The line the next command-19 frame carries; SendCmd empties it.
    QString OutgoingChat;
    // Blink steps left for the chat button after another seat's line arrived.
    std::int16_t ChatBlinkCount = 0;

    // Between a hand-over and the next hand start the plug-in's first frame of each kind is kept back.
    std::int16_t HoldFlagA = 0;
    std::int16_t HoldFlagB = 0;
    ServerFrame HeldFrameA{};  // empty while byte [3] is 0
    ServerFrame HeldFrameB{};
    // While set, a player-left frame (command 21) stays at the head of ReceiveRing, and so does all behind
    // it.
    std::int16_t HoldLeaveFrames = 0;

    // Profiles by relative seat, decoded from command 20.
    std::array<tovrak::PlayerInfo, 4> PlayerInfo{};
    // In observer mode the watched table's four profiles, kept for the whole run: ObserverProfileCount of
    // them have come.
    std::array<WatchedProfile, 4> ObserverProfiles{};
    int ObserverProfileCount = 0;

    std::int32_t ReceiveUnread() const { return RingUnread(ReceiveWrite, ReceiveRead); }
    std::int32_t SendUnread() const { return RingUnread(SendWrite, SendRead); }
};

}  // namespace tovrak
