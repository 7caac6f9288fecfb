// The command dispatcher: the session stamp, the mode's table and the one error trap.
#include "dispatch/Dispatcher.h"

#include "client/Client.h"
#include "client/Traps.h"
#include "dispatch/CommandTable.h"
#include "protocol/SessionCommands.h"

namespace tovrak {

void DoCommand(Client& c, const ServerFrame& frame) {
    KeepSessionStamp(c.link, frame);
    // The text only an error message reads is made only when one is raised.
    TrappedToLobby(
        c, [&] { return "command " + QByteArray::number(ByteOf(CommandOf(frame))); },
        [&] { c.commands->Run(c, frame); });
}

}  // namespace tovrak
