// The game socket's events: arriving bytes into the rings, the connect and its failure, and the peer's close.
#include "window/SocketEvents.h"

#include <QDebug>

#include "client/Client.h"
#include "client/ProxyConnector.h"
#include "client/Traps.h"
#include "platform/SocketControl.h"
#include "protocol/FrameCodec.h"
#include "protocol/LobbyLink.h"
#include "protocol/Socks5.h"

namespace tovrak {

void Winsock1_DataArrival(Client& c, qint64) {
    const QByteArray bytes = c.Winsock1->GetData();
    if (c.connection.TunnelReady) {
        if (!AppendReceivedBytes(c.link, bytes)) {
            qWarning("tovrak: receive ring full");
            RestoreLobbyAndEnd(c);
        }
        // Wake, not Arm: steady traffic must not put the reading off.
        c.scheduler.Wake(Task::Receive);
        return;
    }
    if (!AppendProxyBytes(c.proxyRing, bytes)) {
        qWarning("tovrak: proxy ring full");
        RestoreLobbyAndEnd(c);
    }
    c.proxy->OnProxyReply(c);
}

void Winsock1_Close(Client& c) {
    c.Winsock1->Close();
}

void Winsock1_Connect(Client& c) {
    c.proxy->OnSocketConnected(c);
}

void Winsock1_Error(Client& c) {
    c.proxy->OnSocketError(c);
}

}  // namespace tovrak
