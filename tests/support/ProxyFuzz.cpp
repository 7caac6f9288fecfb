// The fuzz entry of the SOCKS5 handshake.
#include "support/ProxyFuzz.h"

#include <QByteArray>

#include "actions/ProxyConnection.h"
#include "client/Client.h"
#include "client/WindowServices.h"
#include "protocol/LoginFrame.h"
#include "protocol/Socks5.h"
#include "support/ProgramClient.h"
#include "support/RecordingChat.h"
#include "support/RecordingSocket.h"
#include "support/TestRuntime.h"
#include "window/SocketEvents.h"

namespace tovrak::test {

namespace {

// The length of a whole successful CONNECT reply at the start of the bytes, or 0 when there is none.
int WholeSuccess(const QByteArray& b) {
    // Read as unsigned, since a plain char may be signed and a name length above 127 would turn
    // negative.
    const auto at = [&](int i) { return static_cast<std::uint8_t>(b[i]); };
    if (b.size() < 4 || at(0) != 5 || at(1) != 0) return 0;
    int n = 0;
    // Four header bytes, the address and a two-byte port: 4 + 4 + 2 = 10 for IPv4, 4 + 16 + 2 = 22
    // for IPv6. A name adds its own length byte, so 9 characters make 7 + 9 = 16.
    if (at(3) == 1)
        n = 10;
    else if (at(3) == 4)
        n = 22;
    else if (at(3) == 3 && b.size() >= 5)
        n = 7 + at(4);
    // An unknown address type leaves n at 0 and so never counts as a success; bytes beyond the
    // reply are allowed.
    return n > 0 && b.size() >= n ? n : 0;
}

}  // namespace

std::string FuzzProxyReplies(const std::uint8_t* data, std::size_t size) {
    TestRuntime trt;
    ProgramClient c(trt.rt);
    c.chat = std::make_unique<RecordingChat>();
    c.window = std::make_unique<PlainWindowServices>();
    auto owned = std::make_unique<RecordingSocket>();
    RecordingSocket& socket = *owned;
    c.Winsock1 = std::move(owned);
    c.proxy = std::make_unique<Socks5ProxyConnector>();
    c.connection.ProxyServer = {QStringLiteral("127.0.0.1"), 1080};
    c.connection.GameServer = {QStringLiteral("127.0.0.1"), 8000};
    c.connection.ProxyLogin = {QStringLiteral("user"), QStringLiteral("pw"), 4, 2};
    c.connection.LoginFrame = BuildLoginFrame("alice", "K3Y-9");

    c.proxy->ConnectViaProxy(c, socket);
    socket.state = SocketState::Connected;
    c.proxy->OnSocketConnected(c);

    QByteArray model;  // the bytes since the last request, as the ring should hold them
    std::size_t at = 0;
    while (at < size && !trt.Ended() && socket.state == SocketState::Connected && !c.connection.TunnelReady) {
        // A length byte of 4 asks for 5 bytes but takes 3 when only 3 are left. As at < size, the
        // subtraction cannot wrap.
        const std::size_t n = std::min<std::size_t>(std::size_t{data[at]} + 1, size - at - 1);
        const QByteArray piece(reinterpret_cast<const char*>(data + at + 1), static_cast<qsizetype>(n));
        at += n + 1;
        if (piece.isEmpty()) break;

        // Taken before the arrival, because handling it can move the step on and send the next
        // request.
        const std::int16_t stepBefore = c.proxyRing.ProxyStep;
        const qsizetype sentBefore = socket.sent.size();
        socket.incoming = piece;
        model += piece;
        trt.rt.RunEntry([&] { Winsock1_DataArrival(c, piece.size()); });
        if (trt.Ended()) break;

        const ProxyRingState& r = c.proxyRing;
        if (r.ProxyWrite < 0 || r.ProxyWrite >= ProxyRingSize || r.ProxyRead < 0 ||
            r.ProxyRead >= ProxyRingSize)
            return "a proxy ring index outside the ring";

        // The tunnel may open only from the CONNECT step, and the model must by then begin with a
        // whole success.
        if (c.connection.TunnelReady) {
            const int whole = WholeSuccess(model);
            if (stepBefore != ProxySteps::ConnectReply || whole == 0)
                return "the tunnel opened without a whole successful CONNECT reply";
            // Bytes that came with the reply but lie behind it belong to the game stream: a
            // 10-byte reply in a model of 13 must leave exactly 3 in the receive ring.
            const QByteArray rest = model.mid(whole);
            const QByteArray ring(reinterpret_cast<const char*>(c.link.ReceiveRing.data()),
                                  c.link.ReceiveUnread());
            if (ring != rest) return "the receive ring does not hold exactly the bytes behind the reply";
            if (socket.sent.size() != sentBefore + FrameSize) return "the login frame did not go out once";
            break;
        }
        if (socket.sent.size() != sentBefore) {
            model.clear();  // a new request: its reply starts afresh
            continue;
        }
        // The model grows over arrivals, so a 10-byte reply cut into 4 and 6 is judged incomplete
        // after the first and must open the tunnel on the second. A socket no longer connected is
        // exempt.
        if (stepBefore == ProxySteps::ConnectReply && socket.state == SocketState::Connected &&
            WholeSuccess(model) > 0)
            return "a whole successful CONNECT reply left the tunnel shut";
    }
    return {};
}

}  // namespace tovrak::test
