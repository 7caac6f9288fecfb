// rendezvoussim: a stand-in for the transport control's rendezvous server on 127.0.0.1, which registers
// logins, pairs calls, relays envelopes and logs every datagram; the tests drive it in-process.
#pragma once

#include <QByteArray>
#include <QHostAddress>
#include <QObject>
#include <QString>
#include <QUdpSocket>
#include <cstdint>
#include <functional>
#include <map>
#include <vector>

namespace rendezvoussim {

struct Address {
    QHostAddress host;
    std::uint16_t port = 0;
    friend bool operator==(const Address&, const Address&) = default;
};

struct Datagram {
    QByteArray bytes;
    Address from;
    std::uint8_t Command() const { return bytes.isEmpty() ? 0 : static_cast<std::uint8_t>(bytes[0]); }
};

class RendezvousSim : public QObject {
    Q_OBJECT
public:
    RendezvousSim();
    ~RendezvousSim() override;

    // Binds the server, the dead port and the stranger on 127.0.0.1; port 0 picks a free one.
    bool Start(std::uint16_t port = 0);
    std::uint16_t Port() const { return server_.localPort(); }
    // A port where a socket of the sim swallows and counts what comes; no control answers from it.
    std::uint16_t DeadPort() const { return dead_.localPort(); }
    std::uint16_t StrangerPort() const { return stranger_.localPort(); }

    // LoginRequests left to drop before the next is answered; answerLogins false never answers.
    int dropLogins = 0;
    bool answerLogins = true;
    // CallInfo and IncomingCall report the dead port instead of the observed ports.
    bool deadPorts = false;
    // Frame fragments to lose on the relay before it forwards the next ones again.
    int loseRelayedFragments = 0;
    // A LogoutNotice makes the sim send PeerQuit with the leaving name to every other registered user.
    bool peerQuitOnLogout = false;

    // Every datagram that reached the server's port, in order, and those of the dead port.
    const std::vector<Datagram>& Received() const { return received_; }
    const std::vector<Datagram>& DeadReceived() const { return deadReceived_; }
    std::vector<Datagram> TakeReceived();
    int CountOf(std::uint8_t command) const;
    // Where a name's LoginRequest came from; a null host for a name not registered.
    Address Registered(const QByteArray& name) const;

    // A marker from the stranger to the server's port, which the sim counts and does not keep: once it is
    // seen, every datagram sent to the sim before it has arrived (loopback keeps the order of sending).
    void SendMarker();
    int MarkersSeen() const { return markers_; }

    void SendTo(const Address& to, const QByteArray& bytes);
    void SendFromStranger(const Address& to, const QByteArray& bytes);

    // One line per datagram and per answer, for people.
    std::function<void(const QString&)> onLog;

private:
    void ReadServer();
    void Handle(const Datagram& d);
    void Log(const QString& line);
    QString Text(const Address& a) const;

    QUdpSocket server_;
    QUdpSocket dead_;
    QUdpSocket stranger_;
    std::vector<Datagram> received_;
    std::vector<Datagram> deadReceived_;
    std::map<QByteArray, Address> registered_;
    int markers_ = 0;
};

}  // namespace rendezvoussim
