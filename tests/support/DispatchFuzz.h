// The fuzz entry of the receive road: arbitrary bytes arrive at the socket of a laid-out client, and its
// scheduler reads them and dispatches them through the table of the mode the input picks. Shared by the
// libFuzzer target and the test that replays the seed corpus.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "state/ServerFrame.h"

namespace tovrak::test {

// Input: [0] flags (1 the table active, 2 leave frames held back, 4 props plug-in running, 8 window
// minimised, 16 socket closed, 32 the observer's mode, 64 the automatic-play launch), [1] bytes per arrival
// (0: a frame's worth), [2] seconds the scheduler runs on once every whole frame is read (low four bits),
// then the stream. The modes are set as start-up sets them: the player's table, or with 32 the observer's
// table and the watched table, watching user FuzzWatchedUserId; 64 turns the automatic play on, with either.
// The own account is "alice", and the turn's time-outs run the program's time-out play or automatic-play
// step. One arrival comes before every 50 ms tick.
namespace DispatchFlags {
inline constexpr std::uint8_t TableActive = 1;
inline constexpr std::uint8_t HoldLeaveFrames = 2;
inline constexpr std::uint8_t PropsRunning = 4;
inline constexpr std::uint8_t Minimised = 8;
inline constexpr std::uint8_t SocketClosed = 16;
inline constexpr std::uint8_t Observer = 32;
inline constexpr std::uint8_t AutoPlayLaunch = 64;
}  // namespace DispatchFlags

// The user an observer watches.
inline constexpr int FuzzWatchedUserId = 9001;

struct DispatchRun {
    // Empty, or the error that escaped the dispatcher's trap.
    std::string fault;
    // The program ended through a trap, an outcome like any other.
    bool ended = false;
    // The frames the client sent, in order.
    std::vector<ServerFrame> sent;
};

DispatchRun FuzzDispatch(const std::uint8_t* data, std::size_t size);

}  // namespace tovrak::test
