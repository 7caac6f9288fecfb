// The socket control over QTcpSocket; only the code that makes the client's socket includes it.
#pragma once

#include <QObject>
#include <QTcpSocket>
#include <memory>
#include <vector>

#include "platform/Clock.h"
#include "platform/SocketControl.h"

namespace tovrak {

// The socket control over QTcpSocket.
class QtSocketControl final : public SocketControl {
public:
    // A graceful close waits at most this long on the clock for the peer to close its side.
    static constexpr int LingerMs = 1000;

    explicit QtSocketControl(Clock& clock);
    ~QtSocketControl() override;

    void Connect() override;
    void Close() override;
    void CloseGracefully() override;
    int State() const override;
    void SendData(QByteArrayView bytes) override;
    QByteArray GetData() override;
    void FlushAndClose(int timeoutMs) override;

    // Connections that were closed gracefully and are still waiting for their peer.
    int Lingering() const;

private:
    // A connection handed over by CloseGracefully: its sending side is shut, what still arrives is dropped,
    // and it goes when the peer closes or the bound runs out.
    struct Linger {
        std::unique_ptr<QTcpSocket> socket;
        std::unique_ptr<QObject> wiring;
        std::unique_ptr<Timer> bound;
        bool done = false;
    };

    void Wire();
    void Finish(Linger& l);
    void Sweep();

    Clock& clock_;
    std::unique_ptr<QTcpSocket> socket_;
    // The connections of socket_'s signals; dropping it disconnects them all.
    std::unique_ptr<QObject> wiring_;
    std::vector<std::unique_ptr<Linger>> lingering_;
    bool peerClosed_ = false;
    bool failed_ = false;
    bool closing_ = false;  // our own Close raises no close event
};

}  // namespace tovrak
