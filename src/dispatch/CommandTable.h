// A mode's table of received commands: each row names a command once with the decoder of its frame and the
// effect that plays what the decoder read; every number without a row takes the table's last resort. The
// table also carries the mode's reset of the hand data, for the ready that the window sends.
#pragma once

#include <array>
#include <functional>
#include <vector>

#include "actions/NewHandReset.h"
#include "protocol/Commands.h"
#include "state/ServerFrame.h"

namespace tovrak {

class Client;

// What a received frame does.
using CommandEffect = std::function<void(Client&, const ServerFrame&)>;

struct CommandRow {
    Command command;
    CommandEffect run;
};

// The row of a command whose frame Decode reads and Effect plays: Effect(client, Decode(frame)).
template <auto Decode, auto Effect>
CommandRow Row(Command command) {
    return {command, [](Client& c, const ServerFrame& frame) { Effect(c, Decode(frame)); }};
}

class CommandTable {
public:
    // Two rows for one command are a mistake of the table's author: std::logic_error.
    CommandTable(const std::vector<CommandRow>& rows, CommandEffect otherwise, HandDataReset resetHandData);

    // Plays the frame by the row of the command it carries.
    void Run(Client& c, const ServerFrame& frame) const;

    // Whether a command byte has a row of its own, and what a frame carrying it runs (the last resort for a
    // byte without a row).
    bool HasRow(std::uint8_t code) const { return named_[code]; }
    const CommandEffect& EffectOf(std::uint8_t code) const { return byCode_[code]; }

    // The hand data cleared before a coming hand (the start button's ready, the ready count-down's end) as
    // this mode clears it: a watched table keeps the dealer caption, which its hand start does not set again.
    void ResetHandData(Client& c) const { resetHandData_(c); }

private:
    std::array<CommandEffect, 256> byCode_;
    std::array<bool, 256> named_{};
    HandDataReset resetHandData_;
};

}  // namespace tovrak
