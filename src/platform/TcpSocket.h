// The socket control over QTcpSocket; only the code that makes the client's socket includes it.
#pragma once

#include <QTcpSocket>

#include "platform/SocketControl.h"

namespace tovrak {

// The socket control over QTcpSocket.
class QtSocketControl final : public SocketControl {
public:
    QtSocketControl();
    ~QtSocketControl() override;

    void Connect() override;
    void Close() override;
    int State() const override;
    void SendData(QByteArrayView bytes) override;
    QByteArray GetData() override;
    void FlushAndClose(int timeoutMs) override;

private:
    QTcpSocket socket_;
    bool peerClosed_ = false;
    bool failed_ = false;
    bool closing_ = false;  // our own Close raises no close event
};

}  // namespace tovrak
