// A scripted SOCKS5 proxy on 127.0.0.1 in the test process.
#include "support/FakeSocks5Proxy.h"

#include <QHostAddress>
#include <QTimer>

namespace tovrak::test {

namespace {
constexpr int PieceGapMs = 20;
}

FakeSocks5Proxy::FakeSocks5Proxy() {
    QObject::connect(&server_, &QTcpServer::newConnection, [this] {
        while (QTcpSocket* next = server_.nextPendingConnection()) waiting_.push_back(next);
        // One signal may stand for several connections, so the loop above queues them all and this
        // call serves the first only if nobody is being served.
        TakeNextClient();
    });
}

// Cuts the handlers before the members go: a socket that closes while being destroyed would
// otherwise run lambdas that use this half-destroyed object.
FakeSocks5Proxy::~FakeSocks5Proxy() {
    if (client_) QObject::disconnect(client_, nullptr, nullptr, nullptr);
    if (target_) QObject::disconnect(target_.get(), nullptr, nullptr, nullptr);
}

// Resets what belongs to one connection. `requests` and `replies` are left alone, so the script
// runs on from one client to the next.
void FakeSocks5Proxy::TakeNextClient() {
    if (client_ || waiting_.empty()) return;
    client_ = waiting_.front();
    waiting_.erase(waiting_.begin());
    accepted = true;
    clientClosed = false;
    ++connections;
    received.emplace_back();
    pending_.clear();
    toTarget_.clear();
    tunnel_ = false;
    relaying = false;
    greetingNext_ = true;
    QObject::connect(client_, &QTcpSocket::readyRead, [this] { OnClientBytes(); });
    QObject::connect(client_, &QTcpSocket::disconnected, [this] {
        clientClosed = true;
        if (target_) target_->close();
        QObject::disconnect(client_, nullptr, nullptr, nullptr);
        client_->deleteLater();
        client_ = nullptr;
        // Works only because client_ was set to null just before; with a client still set,
        // TakeNextClient returns at once and the waiting one would never be served.
        TakeNextClient();
    });
    // Bytes that came while it waited.
    if (client_->bytesAvailable() > 0) OnClientBytes();
}

bool FakeSocks5Proxy::Start() {
    return server_.listen(QHostAddress::LocalHost, 0);
}

QByteArray FakeSocks5Proxy::ConnectSucceeded() {
    return QByteArray::fromHex(
        "05000001"
        "7f000001"
        "1f40");
}

// The greeting 05 01 00 is 2 + 1 = 3 bytes. A login 01 03 "abc" 02 "xy" needs 6 bytes before its
// password length can be read at offset 5, and is 6 + 2 = 8 long. Whatever else follows the
// greeting is taken as 10 bytes: 4 of header, 4 of address, 2 of port.
int FakeSocks5Proxy::RequestLength() const {
    const QByteArray& p = pending_;
    if (p.size() < 2) return 0;
    int length = 0;
    if (greetingNext_) {
        length = 2 + static_cast<quint8>(p[1]);  // greeting: version, count, methods
    } else if (p[0] == 1) {
        const int user = static_cast<quint8>(p[1]);
        if (p.size() < 3 + user) return 0;
        length = 3 + user + static_cast<quint8>(p[2 + user]);
    } else {
        length = 10;  // CONNECT to an IPv4 address
    }
    return p.size() >= length ? length : 0;
}

void FakeSocks5Proxy::OnClientBytes() {
    const QByteArray bytes = client_->readAll();
    received.back().append(bytes);
    if (tunnel_) {
        if (relaying) {
            target_->write(bytes);
        } else {
            toTarget_.append(bytes);
        }
        return;
    }
    pending_.append(bytes);
    // One read may hold several requests or only part of one. Respond can open the tunnel or close
    // the client, so both are checked again on each turn.
    while (!tunnel_ && client_) {
        const int n = RequestLength();
        if (n == 0) break;
        const QByteArray request = pending_.left(n);
        pending_.remove(0, n);
        requests.push_back(request);
        greetingNext_ = false;
        Respond(request);
    }
}

void FakeSocks5Proxy::Respond(const QByteArray& request) {
    const std::size_t index = requests.size() - 1;
    // The index counts requests over all clients: after a first client with two requests, the next
    // one's greeting takes replies[2]. Past the end of the script the request is recorded but gets
    // no answer.
    if (index >= replies.size()) return;
    const Reply reply = replies[index];
    if (reply.silent) return;
    if (reply.close) {
        client_->close();
        clientClosed = true;
        return;
    }
    const bool connect = request.size() == 10 && request[0] == 5 && request[1] == 1;
    const bool success = connect && reply.bytes.size() >= 2 && reply.bytes[0] == 5 && reply.bytes[1] == 0;
    if (success) {
        // Set as soon as the success is chosen, not once it is written, so bytes the client sends
        // straight after its CONNECT are not parsed as another request. Those already read move to
        // toTarget_.
        tunnel_ = true;
        toTarget_.append(pending_);
        pending_.clear();
    }
    WritePieces(reply, success, request);
}

// With cuts {2, 5} and 10 bytes, the pieces are bytes 0-1, 2-4 and 5-9, sent at delayMs, 20 ms and
// 40 ms after it; the relay starts at 60 ms after it, behind the whole reply.
void FakeSocks5Proxy::WritePieces(const Reply& reply, bool thenRelay, const QByteArray& request) {
    const QByteArray& bytes = reply.bytes;
    std::vector<int> cuts = reply.cuts;
    int from = 0;
    int delay = reply.delayMs;
    cuts.push_back(static_cast<int>(bytes.size()));
    for (const int cut : cuts) {
        const QByteArray piece = bytes.mid(from, cut - from);
        from = cut;
        // Written to this client only, should it close and another take its place meanwhile.
        QTimer::singleShot(delay, client_, [client = client_, piece] {
            client->write(piece);
            client->flush();
        });
        delay += PieceGapMs;
    }
    if (thenRelay) QTimer::singleShot(delay, client_, [this, request] { StartRelay(request); });
}

void FakeSocks5Proxy::StartRelay(const QByteArray& connectRequest) {
    const auto b = [&](int i) { return static_cast<quint8>(connectRequest[i]); };
    // In the CONNECT request, bytes 4 to 7 are the address and 8 and 9 the port, both high byte
    // first: 1f 40 gives 8000.
    const QHostAddress host((quint32(b(4)) << 24) | (quint32(b(5)) << 16) | (quint32(b(6)) << 8) | b(7));
    const quint16 port = static_cast<quint16>((b(8) << 8) | b(9));
    target_ = std::make_unique<QTcpSocket>();
    QObject::connect(target_.get(), &QTcpSocket::connected, [this] {
        relaying = true;
        // What the client sent before the target connected goes out first; from here OnClientBytes
        // writes to the target directly, so the order is kept.
        target_->write(std::exchange(toTarget_, {}));
    });
    QObject::connect(target_.get(), &QTcpSocket::readyRead, [this] {
        if (client_) client_->write(target_->readAll());
    });
    QObject::connect(target_.get(), &QTcpSocket::disconnected, [this] {
        if (client_) client_->disconnectFromHost();
    });
    target_->connectToHost(host, port);
}

}  // namespace tovrak::test
