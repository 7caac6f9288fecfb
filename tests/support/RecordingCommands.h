// A player's table of received commands for tests: the session's rows play as in the program, and each of
// the game's commands is only recorded, with the header its frame carried; a test can make one of them fail
// as a run-time error would.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "dispatch/CommandTables.h"
#include "protocol/FrameCodec.h"

namespace tovrak::test {

class RecordingCommands {
public:
    struct Call {
        std::string command;
        CommandRecord record;
    };

    RecordingCommands() : table(ModeTable(RecordingRows(), ResetHandData)) {}
    RecordingCommands(const RecordingCommands&) = delete;
    RecordingCommands& operator=(const RecordingCommands&) = delete;

    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const Call& call : calls) names.push_back(call.command);
        return names;
    }

    std::vector<Call> calls;
    // Runs inside the row after the call is recorded; may throw.
    std::function<void(const Call&)> onCall;
    // The table to put into the client.
    const CommandTable table;

private:
    std::vector<CommandRow> RecordingRows() {
        std::vector<CommandRow> rows = PlayerGameRows();
        for (CommandRow& row : rows) {
            const Command command = row.command;
            row.run = [this, command](Client&, const ServerFrame& frame) {
                calls.push_back({CommandName(command), DecodeHeader(frame.data())});
                if (onCall) onCall(calls.back());
            };
        }
        return rows;
    }
};

// The given game rows, each followed by `after` with its command: a look at the table after every game
// command, before the rest of the tick runs.
inline std::vector<CommandRow> Followed(std::vector<CommandRow> rows, std::function<void(Command)> after) {
    for (CommandRow& row : rows) {
        row.run = [run = row.run, after, command = row.command](Client& c, const ServerFrame& frame) {
            run(c, frame);
            after(command);
        };
    }
    return rows;
}

}  // namespace tovrak::test
