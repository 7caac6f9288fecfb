// A socket control for tests: it records the connections asked for and the bytes sent, and takes whatever
// state the test gives it.
#pragma once

#include <QByteArray>
#include <QString>
#include <vector>

#include "platform/Runtime.h"
#include "platform/SocketControl.h"

namespace tovrak::test {

class RecordingSocket final : public SocketControl {
public:
    struct Connection {
        QString host;
        std::uint16_t port;
    };

    void Connect() override {
        if (state != SocketState::Closed) throw RuntimeError("socket: wrong connection state for Connect");
        connects.push_back({RemoteHost, RemotePort});
        state = SocketState::Connecting;
    }
    void Close() override {
        ++closes;
        state = SocketState::Closed;
    }
    int State() const override { return state; }
    void SendData(QByteArrayView bytes) override {
        if (state != SocketState::Connected)
            throw RuntimeError("socket: wrong connection state for SendData");
        sent.append(bytes);
    }
    QByteArray GetData() override { return std::exchange(incoming, {}); }
    void FlushAndClose(int) override {
        ++flushes;
        Close();
    }

    int state = SocketState::Closed;
    std::vector<Connection> connects;
    QByteArray sent;
    QByteArray incoming;
    int closes = 0;
    int flushes = 0;
};

}  // namespace tovrak::test
