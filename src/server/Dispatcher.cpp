// The command dispatcher: the session stamp, the routing table and the one error trap.
#include "server/Dispatcher.h"

#include <QDebug>

#include "client/Traps.h"
#include "server/CommandBranches.h"
#include "server/LobbyWindow.h"
#include "server/SessionCommands.h"
#include "client/Client.h"

namespace tovrak {

namespace {

constexpr int ReconnectReply = 29;

void Route(Client& c, CommandRecord& r) {
    CommandBranches& b = *c.branches;
    switch (r.Code) {
        case 1:
            return b.Deal(c, r);
        case 2:
            return b.Discard(c, r);
        case 3:
            return b.PlayerName(c, r);
        case 4:
            return b.HandStart(c, r);
        case 5:
            return b.Draw(c, r);
        case 6:
            return b.ClaimOptions(c, r);
        case 7:
            return b.ActionResult(c, r);
        case 8:
            return b.FlowerReplacement(c, r);
        case 9:
            return b.HandOver(c, r);
        case 14:
            return b.WildTile(c, r);
        case 15:
            return b.RevealHand(c, r);
        case 16:
            return b.TableStatus(c, r);
        case 17:
            return b.HandResult(c, r);
        case 18:
            return OnLoginReply(c, r);
        case 19:
            return OnChat(c, r);
        case 20:
            return b.PlayerProfile(c, r);
        case 21:
            return b.PlayerLeft(c, r);
        case 22:
            return b.KickOrNotice(c, r);
        case 23:
            return b.ReadyMark(c, r);
        case ReconnectReply:
            return OnReconnectReply(c, r);
        case 40:
            return b.TableSnapshot(c, r);
        case 41:
            return b.DealerAndState(c, r);
        case 46:
            return OnPluginScoreTraffic(c);
        case 91:
            return OnOwnCoins(c);
        case 92:
            return OnOtherCoins(c);
        default:
            return OnPluginTraffic(c);  // 44, 45 and every number without a branch
    }
}

}  // namespace

void DoCommand(Client& c, CommandRecord& record) {
    const ServerFrame& f = c.link.FrameBuffer;
    if (f[FrameAt::Code] != ReconnectReply) {
        c.link.SessionBytes[0] = f[FrameAt::Session];
        c.link.SessionBytes[1] = f[FrameAt::Session + 1];
    }
    const QByteArray what = "command " + QByteArray::number(record.Code);
    TrappedToLobby(c, what.constData(), [&] { Route(c, record); });
}

}  // namespace tovrak
