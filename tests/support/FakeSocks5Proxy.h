// A scripted SOCKS5 proxy on 127.0.0.1 in the test process: it takes one client at a time, records each
// request of the handshake and every byte each client sent, answers each request with a scripted reply (late,
// cut into pieces, followed by extra bytes, nothing at all, or a close), and after a successful CONNECT
// relays both ways to the address the request named. A client that connects while another is served waits
// until that one's connection closes.
#pragma once

#include <QByteArray>
#include <QTcpServer>
#include <QTcpSocket>
#include <memory>
#include <vector>

namespace tovrak::test {

class FakeSocks5Proxy {
public:
    struct Reply {
        QByteArray bytes;       // written as the reply (extra bytes after it included)
        std::vector<int> cuts;  // rising offsets where the write is cut; the pieces go 20 ms apart
        bool silent = false;    // no answer at all
        bool close = false;     // the connection is closed instead of answering
        int delayMs = 0;        // real milliseconds between the request and the reply's first piece
    };
    static Reply Answer(QByteArray bytes, std::vector<int> cuts = {}) {
        return {std::move(bytes), std::move(cuts)};
    }
    static Reply Late(int delayMs, QByteArray bytes) { return {std::move(bytes), {}, false, false, delayMs}; }
    static Reply Silence() { return {{}, {}, true, false}; }

    FakeSocks5Proxy();
    ~FakeSocks5Proxy();

    // Listens on a free port; false when it cannot.
    bool Start();
    quint16 Port() const { return server_.serverPort(); }

    // The replies to the greeting, then to each later request, in order; a later client's requests take the
    // replies after its predecessor's.
    std::vector<Reply> replies;
    // The requests as they came, one entry each, of every client in turn.
    std::vector<QByteArray> requests;
    // Every byte each client sent, one entry a client in turn: its handshake and what went through the
    // tunnel, in the order it came.
    std::vector<QByteArray> received;
    // A client connected, and it (or we) closed the connection since; `clientClosed` speaks of the latest.
    bool accepted = false;
    bool clientClosed = false;
    // The clients served so far.
    int connections = 0;
    // The tunnel runs: the CONNECT was answered with success and the target is connected.
    bool relaying = false;

    // The reply to a successful CONNECT with an IPv4 bound address.
    static QByteArray ConnectSucceeded();

private:
    // Serves the next waiting client, if none is served.
    void TakeNextClient();
    void OnClientBytes();
    // The length of the request at the start of pending_, or 0 while it is not whole.
    int RequestLength() const;
    void Respond(const QByteArray& request);
    void WritePieces(const Reply& reply, bool thenRelay, const QByteArray& request);
    void StartRelay(const QByteArray& connectRequest);

    QTcpServer server_;
    QTcpSocket* client_ = nullptr;
    std::vector<QTcpSocket*> waiting_;
    std::unique_ptr<QTcpSocket> target_;
    QByteArray pending_;
    QByteArray toTarget_;
    bool tunnel_ = false;
    bool greetingNext_ = true;
};

}  // namespace tovrak::test
