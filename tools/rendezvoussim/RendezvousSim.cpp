// rendezvoussim: registers logins with their observed addresses, pairs a CallRequest into CallInfo and
// IncomingCall, forwards envelopes to registered names and logs every datagram.
#include "rendezvoussim/RendezvousSim.h"

#include <QNetworkDatagram>
#include <algorithm>

#include "tembo/PeerDatagrams.h"

namespace rendezvoussim {

namespace dg = pellox::datagrams;

namespace {
// Plays the server between peers on loopback with three UDP sockets: one that serves, one that
// only collects what is sent to it, and one that sends from a foreign port. ReadServer records
// each datagram and passes it to Handle, which updates the map from names to addresses and answers
// through the serving socket. The public switches and counters are consulted as each datagram is
// handled, so changing them affects only later traffic. Start must have bound the sockets before
// anything is sent.
const QByteArray Marker("\xEE marker", 8);
}  // namespace

RendezvousSim::RendezvousSim() {
    connect(&server_, &QUdpSocket::readyRead, this, &RendezvousSim::ReadServer);
    connect(&dead_, &QUdpSocket::readyRead, this, [this] {
        // Emptied completely on each signal, since readyRead does not announce further datagrams
        // while one is left unread.
        while (dead_.hasPendingDatagrams()) {
            const QNetworkDatagram d = dead_.receiveDatagram();
            deadReceived_.push_back(
                {d.data(), {d.senderAddress(), static_cast<std::uint16_t>(d.senderPort())}});
        }
    });
    // The stranger only sends; what reaches it is thrown away.
    connect(&stranger_, &QUdpSocket::readyRead, this, [this] {
        while (stranger_.hasPendingDatagrams()) stranger_.receiveDatagram();
    });
}

RendezvousSim::~RendezvousSim() = default;

bool RendezvousSim::Start(std::uint16_t port) {
    const QHostAddress loopback(QHostAddress::LocalHost);
    // Port 0 lets the system choose a free port, as it does for the other two sockets. The first
    // bind that fails makes the result false, and the sockets after it are not bound.
    return server_.bind(loopback, port) && dead_.bind(loopback, 0) && stranger_.bind(loopback, 0);
}

std::vector<Datagram> RendezvousSim::TakeReceived() {
    std::vector<Datagram> taken;
    // The swap leaves received_ empty, so the next call returns only what came after this one, and
    // CountOf starts again from zero.
    taken.swap(received_);
    return taken;
}

int RendezvousSim::CountOf(std::uint8_t command) const {
    return static_cast<int>(std::count_if(received_.begin(), received_.end(),
                                          [&](const Datagram& d) { return d.Command() == command; }));
}

Address RendezvousSim::Registered(const QByteArray& name) const {
    const auto found = registered_.find(name);
    // An unknown name gives a default Address rather than an error.
    return found == registered_.end() ? Address{} : found->second;
}

void RendezvousSim::SendMarker() {
    // Travels through the real socket, behind what is already queued there. Once markers_ has gone
    // up, the datagrams queued ahead of the marker have been handled.
    stranger_.writeDatagram(Marker, QHostAddress(QHostAddress::LocalHost), server_.localPort());
}

void RendezvousSim::SendTo(const Address& to, const QByteArray& bytes) {
    // Sent from the serving socket, so the receiver sees the address it sent its own requests to.
    server_.writeDatagram(bytes, to.host, to.port);
}

void RendezvousSim::SendFromStranger(const Address& to, const QByteArray& bytes) {
    stranger_.writeDatagram(bytes, to.host, to.port);
}

void RendezvousSim::ReadServer() {
    while (server_.hasPendingDatagrams()) {
        const QNetworkDatagram d = server_.receiveDatagram();
        const Datagram got{d.data(), {d.senderAddress(), static_cast<std::uint16_t>(d.senderPort())}};
        // Content and sender port must both match; the same bytes from another port count as
        // ordinary traffic. Markers are neither recorded nor logged.
        if (got.bytes == Marker && got.from.port == stranger_.localPort()) {
            ++markers_;
            continue;
        }
        // Recorded before it is parsed, so malformed datagrams and those dropped on purpose can be
        // found here too.
        received_.push_back(got);
        // The line is only made for someone who reads it: a relayed video frame is a lot of hex.
        if (onLog)
            Log(QStringLiteral("got %1 from %2: %3")
                    .arg(got.Command())
                    .arg(Text(got.from), QString::fromLatin1(got.bytes.toHex(' '))));
        Handle(got);
    }
}

void RendezvousSim::Handle(const Datagram& d) {
    // Needs the command byte and at least one byte of payload; a bare command gets no answer.
    if (d.bytes.size() < 2) return;
    const QByteArrayView payload = QByteArrayView(d.bytes).sliced(1);
    switch (d.Command()) {
        case dg::cmd::LoginRequest: {
            const auto login = dg::ReadLoginRequest(payload);
            if (!login) return;
            // Registered before the switches below are looked at, so a login that is dropped or
            // left unanswered can still be called. A repeated login replaces the address.
            registered_[login->name] = d.from;
            if (!answerLogins) return;
            // With dropLogins at 2, the first two logins get no answer and the third is accepted.
            if (dropLogins > 0) {
                --dropLogins;
                Log(QStringLiteral("dropped the login of %1").arg(QString::fromLatin1(login->name)));
                return;
            }
            SendTo(d.from, dg::LoginAccepted());
            Log(QStringLiteral("accepted %1").arg(QString::fromLatin1(login->name)));
            return;
        }
        case dg::cmd::CallRequest: {
            const auto call = dg::ReadNamePair(payload);
            if (!call) return;
            const auto callee = registered_.find(call->other);
            // The caller is told of the failure, and its own registration is left untouched.
            if (callee == registered_.end()) {
                SendTo(d.from, dg::CallFailed());
                Log(QStringLiteral("call to unknown %1 failed").arg(QString::fromLatin1(call->other)));
                return;
            }
            // A call also registers the caller, or refreshes its address, so it can be reached
            // without a login before.
            registered_[call->name] = d.from;
            const auto reported = [&](const QByteArray& name, const Address& a) {
                const std::uint16_t port = deadPorts ? DeadPort() : a.port;
                return name + '@' + a.host.toString().toLatin1() + ':' + QByteArray::number(port);
            };
            // Crosswise: the caller gets the callee's address, and the callee gets the caller's as
            // observed on this request.
            SendTo(d.from, dg::CallInfo(reported(call->other, callee->second)));
            SendTo(callee->second, dg::IncomingCall(reported(call->name, d.from)));
            Log(QStringLiteral("paired %1 with %2")
                    .arg(QString::fromLatin1(call->name), QString::fromLatin1(call->other)));
            return;
        }
        case dg::cmd::RelayEnvelope: {
            const auto envelope = dg::ReadRelayEnvelope(payload);
            if (!envelope) return;
            const auto target = registered_.find(envelope->target);
            if (target == registered_.end()) return;
            // The emptiness test must come before the first byte is read. Only fragments for a
            // registered target use up the count; other envelopes pass.
            if (loseRelayedFragments > 0 && !envelope->inner.isEmpty() &&
                static_cast<std::uint8_t>(envelope->inner[0]) == dg::cmd::FrameFragment) {
                --loseRelayedFragments;
                Log(QStringLiteral("lost a frame fragment for %1")
                        .arg(QString::fromLatin1(envelope->target)));
                return;
            }
            // Only the inner datagram is passed on, without the envelope, and it arrives from the
            // server's address.
            SendTo(target->second, envelope->inner);
            if (onLog)
                Log(QStringLiteral("relayed %1 bytes to %2")
                        .arg(envelope->inner.size())
                        .arg(QString::fromLatin1(envelope->target)));
            return;
        }
        case dg::cmd::LogoutNotice: {
            const auto name = dg::ReadFirstName(payload);
            // The erase is part of the condition and comes before the switch is tested, so a name
            // is removed even when no notices are sent. A logout of an unknown name notifies
            // nobody.
            if (!name || registered_.erase(*name) == 0 || !peerQuitOnLogout) return;
            // The name is already gone from the map, so its own entry gets no notice; every
            // remaining one does, whether or not it was in a call with it.
            for (const auto& [other, address] : registered_) SendTo(address, dg::PeerQuit(*name));
            return;
        }
        default:
            // Probe, KeepAlive and the two reports are only logged.
            return;
    }
}

void RendezvousSim::Log(const QString& line) {
    // Without a listener the line is discarded, though its text has already been built; callers
    // with costly text test onLog first.
    if (onLog) onLog(line);
}

QString RendezvousSim::Text(const Address& a) const {
    return QStringLiteral("%1:%2").arg(a.host.toString()).arg(a.port);
}

}  // namespace rendezvoussim
