// The game connection's socket control: a TCP client with a remote host and port, connect, close, send and
// receive, and arrival and close events, reporting its state by number (7 = connected) as the client's
// connection logic counts it.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <cstdint>
#include <functional>

namespace tovrak {

namespace SocketState {
inline constexpr int Closed = 0;
inline constexpr int Open = 1;
inline constexpr int Listening = 2;
inline constexpr int ConnectionPending = 3;
inline constexpr int ResolvingHost = 4;
inline constexpr int HostResolved = 5;
inline constexpr int Connecting = 6;
inline constexpr int Connected = 7;
inline constexpr int Closing = 8;  // the peer has closed; Close makes it Closed
inline constexpr int Error = 9;    // the connection failed; Close makes it Closed
}  // namespace SocketState

class SocketControl {
public:
    virtual ~SocketControl() = default;

    QString RemoteHost;
    std::uint16_t RemotePort = 0;

    // Starts connecting to RemoteHost:RemotePort. RuntimeError unless the socket is Closed.
    virtual void Connect() = 0;
    // Back to Closed from any state at once; what was sent is still delivered, what arrived unread is lost.
    virtual void Close() = 0;
    // Back to Closed at once as well, but the connection ends in order: what was sent reaches the peer even
    // while the peer is still sending, and the peer sees a close, not a reset.
    virtual void CloseGracefully() { Close(); }
    virtual int State() const = 0;
    // Sends the bytes. RuntimeError unless the socket is Connected.
    virtual void SendData(QByteArrayView bytes) = 0;
    // Every byte that has arrived and was not fetched yet.
    virtual QByteArray GetData() = 0;
    // Before the program ends: waits at most timeoutMs for what was sent to leave, then closes.
    virtual void FlushAndClose(int timeoutMs) = 0;

    // Events, raised from the event loop; their handlers run the client's code inside an entry point.
    std::function<void(qint64 bytesTotal)> OnDataArrival;
    std::function<void()> OnClose;  // the peer closed the connection
    std::function<void()> OnConnect;
    std::function<void(const QString& description)> OnError;
};

}  // namespace tovrak
