// The command dispatcher: the session stamp, the routing table and the one error trap.
#include "server/Dispatcher.h"

#include <QDebug>

#include "client/Client.h"
#include "client/CommandBranches.h"
#include "client/Traps.h"
#include "protocol/LobbyLink.h"
#include "server/SessionCommands.h"

namespace tovrak {

namespace {

void Route(Client& c, CommandRecord& r) {
    const auto command = static_cast<Command>(r.Code);
    if (IsGameCommand(command)) return c.branches->Handle(command, c, r);
    switch (command) {
        case Command::LoginReply:
            return OnLoginReply(c, r);
        case Command::Chat:
            return OnChat(c, r);
        case Command::ReconnectReply:
            return OnReconnectReply(c, r);
        case Command::PluginScoreTraffic:
            return OnPluginScoreTraffic(c);
        case Command::OwnCoins:
            return OnOwnCoins(c);
        case Command::OtherCoins:
            return OnOtherCoins(c);
        default:
            return OnPluginTraffic(c);  // 44, 45 and every number without a branch
    }
}

}  // namespace

void DoCommand(Client& c, CommandRecord& record) {
    const ServerFrame& f = c.link.FrameBuffer;
    if (f[FrameAt::Code] != ByteOf(Command::ReconnectReply)) {
        c.link.SessionBytes[0] = f[FrameAt::Session];
        c.link.SessionBytes[1] = f[FrameAt::Session + 1];
    }
    // The text only an error message reads is made only when one is raised.
    TrappedToLobby(
        c, [&] { return "command " + QByteArray::number(record.Code); }, [&] { Route(c, record); });
}

}  // namespace tovrak
