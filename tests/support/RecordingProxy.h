// A proxy connector for tests: it records that the proxy connection was asked for, and on which socket.
#pragma once

#include <vector>

#include "platform/SocketControl.h"
#include "server/ProxyConnect.h"

namespace tovrak::test {

class RecordingProxy final : public ProxyConnector {
public:
    void ConnectViaProxy(Client&, SocketControl& socket) override { sockets.push_back(&socket); }
    std::vector<SocketControl*> sockets;
};

}  // namespace tovrak::test
