// The game branches of the command dispatcher: the commands that play the table, reached through one entry so
// that a recorder or a decorator of the branches is one method. GameCommandBranches is a player's;
// WatchedCommandBranches (observer/) an observer's. Tests put a recording one in their place.
#pragma once

#include "protocol/Commands.h"
#include "state/ServerFrame.h"

namespace tovrak {

class Client;

// The commands a CommandBranches runs; the dispatcher runs the session's own commands (login and reconnect
// replies, chat, coins, the plug-in's traffic) itself.
bool IsGameCommand(Command command);

// Every branch runs inside the dispatcher's error trap with the frame in FrameBuffer and its header in
// record (the client's RxCommand; Seat still a wind bit).
class CommandBranches {
public:
    virtual ~CommandBranches() = default;
    virtual void Handle(Command command, Client& c, CommandRecord& record) = 0;
};

}  // namespace tovrak
