// The fuzz entry of the receive road: arbitrary bytes arrive at the socket of a laid-out client, and its
// scheduler reads them and dispatches them through the player's table. Shared by the libFuzzer target and the
// test that replays the seed corpus.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace tovrak::test {

// Input: [0] flags (1 the table active, 2 leave frames held back, 4 props plug-in running, 8 window
// minimised, 16 socket closed), [1] bytes per arrival (0: a frame's worth), [2] seconds the scheduler runs
// on once every whole frame is read (low four bits), then the stream. The own account is "alice"; one
// arrival comes before every 50 ms tick.
struct DispatchRun {
    // Empty, or the error that escaped the dispatcher's trap.
    std::string fault;
    // The program ended through a trap, an outcome like any other.
    bool ended = false;
};

DispatchRun FuzzDispatch(const std::uint8_t* data, std::size_t size);

}  // namespace tovrak::test
