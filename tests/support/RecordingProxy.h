// A proxy connector for tests: it records that the proxy connection was asked for, and on which socket.
#pragma once

#include <vector>

#include "client/ProxyConnector.h"
#include "platform/SocketControl.h"

namespace tovrak::test {

class RecordingProxy final : public ProxyConnector {
public:
    void ConnectViaProxy(Client&, SocketControl& socket) override { sockets.push_back(&socket); }
    std::vector<SocketControl*> sockets;
};

}  // namespace tovrak::test
