// P2PSocket: the peer transport control's connection side: the UDP endpoint, its properties, the login and
// keep-alive at the rendezvous server, the call, hole punching and relay fall-back, and the receive path.
#include "tembo/P2PSocket.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>
#include <QHostInfo>
#include <QNetworkInterface>
#include <QPointer>

#include "ControlSupport.h"
#include "tembo/LongTimer.h"

namespace pellox {

namespace dg = datagrams;

namespace {

// Milliseconds between ticks. Slot 0 starts with the first value and changes to the keep-alive
// interval in OnLoginAccepted; the peer slots use the second.
constexpr int ServerLinkInterval = 400;
constexpr int PeerLinkInterval = 200;
constexpr int KeepAliveInterval = 30'000;

// The local address a datagram to target would leave from: a connected UDP socket sends nothing.
std::optional<QHostAddress> RouteFrom(const QHostAddress& target, std::uint16_t port) {
    bool isV4 = false;
    const quint32 v4 = target.toIPv4Address(&isV4);
    if (!isV4) return std::nullopt;
    const int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return std::nullopt;
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(port ? port : 9);
    to.sin_addr.s_addr = htonl(v4);
    // This stays empty when connect or getsockname fails, and localip then goes on to the network
    // interfaces. The descriptor is closed on either path.
    std::optional<QHostAddress> from;
    sockaddr_in local{};
    socklen_t size = sizeof local;
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&to), sizeof to) == 0 &&
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&local), &size) == 0)
        from = QHostAddress(ntohl(local.sin_addr.s_addr));
    ::close(fd);
    return from;
}

}  // namespace

// Slot 0 is this user's link to the server and slots 1 to 6 are peers; users_, links_, linkMode_
// and timeOut_ all share this index. The timers are children of this object, so Qt deletes them
// with it.
P2PSocket::P2PSocket(QObject* parent) : QObject(parent), seams_(CurrentSeams()) {
    AddLiveControl();
    for (int i = 0; i < 7; ++i) {
        auto* timer = new LongTimer(this);
        timer->SetInterval(i == 0 ? ServerLinkInterval : PeerLinkInterval);
        // A LongTimer turns its inner timer on when it is made, so it has to be switched off here,
        // or the slots would tick before anything is waiting to be sent.
        timer->SetEnabled(false);
        connect(timer, &LongTimer::Timer, this, [this, i] { OnTimeOut(i); });
        timeOut_[static_cast<std::size_t>(i)] = timer;
    }
    connect(&winsock1_, &QUdpSocket::readyRead, this, &P2PSocket::ReadPending);
}

P2PSocket::~P2PSocket() {
    RemoveLiveControl();
}

QString P2PSocket::LocalHostName() const {
    return QHostInfo::localHostName();
}

// Once bound, the socket's real port is reported, which matters when port_ is 0 and the system
// chose one. Before that the requested port is returned.
std::int32_t P2PSocket::Port() const {
    return winsock1_.state() == QAbstractSocket::BoundState ? winsock1_.localPort() : port_;
}

// The socket is closed before the check, so even a refused port ends the current binding, while
// port_ keeps its old value. Port 0 is only stored; EnsureBound binds it at the first send.
void P2PSocket::SetPort(std::int32_t port) {
    winsock1_.close();
    if (port < 0 || port > 0xFFFF)
        throw TemboError(ErrorKind::InvalidValue, QStringLiteral("P2PSocket.Port: %1 is no port").arg(port));
    port_ = port;
    if (port != 0 && !winsock1_.bind(QHostAddress::AnyIPv4, static_cast<quint16>(port)))
        throw TemboError(
            ErrorKind::InvalidValue,
            QStringLiteral("P2PSocket.Port: cannot bind port %1: %2").arg(port).arg(winsock1_.errorString()));
}

QString P2PSocket::localip() const {
    std::optional<QHostAddress> target = serverAddress_;
    if (!target) {
        QHostAddress literal;
        if (literal.setAddress(serverHost_)) target = literal;
    }
    if (target)
        if (const std::optional<QHostAddress> from =
                RouteFrom(*target, static_cast<std::uint16_t>(serverPort_)))
            return from->toString();
    for (const QHostAddress& address : QNetworkInterface::allAddresses())
        if (address.protocol() == QAbstractSocket::IPv4Protocol && !address.isLoopback())
            return address.toString();
    return QStringLiteral("127.0.0.1");
}

// Setting the count clears slots 1 to count, including calls in progress there, and sends the
// peers nothing. A count outside 1 to 6 shows a message and changes nothing.
void P2PSocket::SetUserCount(std::int16_t count) {
    if (count < 1 || count > 6) {
        ShowMessage(QStringLiteral("用户数目超过限制!!!"));
        return;
    }
    userCount_ = count;
    for (int i = 1; i <= count; ++i) ResetPeer(i);
}

QString P2PSocket::UserID(std::int16_t I) const {
    if (!CheckIndex(I)) return {};
    return QString::fromLatin1(users_[static_cast<std::size_t>(I)].UserName);
}

// Slot 0 is allowed here, unlike in CheckIndex, and a bad slot throws. As set in this code, 0 is
// free or logged out, 1 named and waiting, 2 logged in (slot 0), 10 hello received, 11 fallen back
// to the relay, 14 relayed hello received and 15 hello acknowledged.
std::int16_t P2PSocket::state(std::int16_t I) const {
    if (I < 0 || I > 6)
        throw TemboError(ErrorKind::InvalidValue, QStringLiteral("P2PSocket.state: no slot %1").arg(I));
    return users_[static_cast<std::size_t>(I)].UserState;
}

// The checks and the address lookup come before any change, so a login that is refused or throws
// leaves slot 0 and serverAddress_ as they were. The request is sent but not awaited: StateChange
// later reports 2 for accepted or 0 for given up.
void P2PSocket::Login(const QString& UserID) {
    if (UserID.isEmpty()) {
        ShowMessage(QStringLiteral("异常: 用户名为空!!!"));
        return;
    }
    if (serverPort_ == 0) {
        ShowMessage(QStringLiteral("异常: 请先设置远程服务器地址和端口!!!"));
        return;
    }
    const std::optional<QByteArray> name = dg::NameOf(UserID);
    if (!name)
        throw TemboError(
            ErrorKind::InvalidValue,
            QStringLiteral("P2PSocket.Login: \"%1\" is no name of 1 to 16 ASCII characters").arg(UserID));
    std::optional<QHostAddress> server;
    if (!serverHost_.isEmpty()) {
        QHostAddress literal;
        if (literal.setAddress(serverHost_)) {
            bool isV4 = false;
            const quint32 v4 = literal.toIPv4Address(&isV4);
            if (isV4) server = QHostAddress(v4);
        } else {
            // This lookup blocks the calling thread until it has an answer. It is done once per
            // login, and later sends use the stored address.
            for (const QHostAddress& found : QHostInfo::fromName(serverHost_).addresses())
                if (found.protocol() == QAbstractSocket::IPv4Protocol) {
                    server = found;
                    break;
                }
        }
        if (!server)
            throw TemboError(
                ErrorKind::NotAvailable,
                QStringLiteral("P2PSocket.Login: the server \"%1\" has no IPv4 address").arg(serverHost_));
    }
    // The address must be stored before SendServerLogin, because both Resolve and localip read it
    // there.
    serverAddress_ = server;
    ResetPeer(0);
    NameSlot(0, *name);
    users_[0].UserState = 1;
    SendServerLogin(*name);
}

// Returns 1 when there is no accepted login to end, 2 when no server port is set and 0 once the
// logout has been sent. A login still waiting for its answer (state 1) counts as none.
std::int16_t P2PSocket::UserExit() {
    if (users_[0].UserName.isEmpty() || users_[0].UserState == 0 || users_[0].UserState == 1) return 1;
    if (serverPort_ == 0) {
        ShowMessage(QStringLiteral("异常: 请先设置远程服务器地址和端口!!!"));
        return 2;
    }
    SendServerLogout(users_[0].UserName);
    return 0;
}

void P2PSocket::Connect(std::int16_t I, const QString& UserID) {
    if (!CheckIndex(I)) return;
    if (UserID.isEmpty()) {
        ShowMessage(QStringLiteral("异常: 用户名为空!!!"));
        return;
    }
    const std::optional<QByteArray> name = dg::NameOf(UserID);
    if (!name)
        throw TemboError(
            ErrorKind::InvalidValue,
            QStringLiteral("P2PSocket.Connect: \"%1\" is no name of 1 to 16 ASCII characters").arg(UserID));
    // Whatever the slot held is dropped, then the name is stored, so that the server's CallInfo
    // for that name finds this slot through FindOrAddPeer.
    ResetPeer(I);
    NameSlot(I, *name);
    users_[static_cast<std::size_t>(I)].UserState = 1;
    // Without an accepted login the slot is only named and no request goes out. The request is not
    // kept for repeating either, and no timer runs until the server answers with the peer's
    // address.
    if (users_[0].UserState == 2) SendCallRequest(*name);
}

// Frees the slot on this side only: no datagram goes to the peer and no signal is emitted.
void P2PSocket::Quit(std::int16_t I) {
    if (!CheckIndex(I)) return;
    ResetPeer(I);
}

void P2PSocket::ReadPending() {
    // A handler may run a nested event loop (a modal box, a host's dialog), and in it the socket's read event
    // or the posted read below may come while a datagram is in hand. The read in progress goes on with the
    // datagrams after it once the handler returns, so they are handled in order, and the buffer the datagram
    // in hand lies in is not overwritten under it. While a read is posted, it is the one that reads next.
    if (reading_ || readPosted_ || winsock1_.state() != QAbstractSocket::BoundState) return;
    // A handler run by ReceiveDatagram may delete this object. The guard is tested after each
    // datagram, before any member is touched again.
    const QPointer<P2PSocket> self(this);
    // A frame comes as a burst of fragments, so each system call per datagram counts: the buffer has room
    // for any UDP datagram, so none needs its size asked first, and the socket is read until it has nothing
    // more instead of being asked each time whether a datagram waits (the read that finds none reports a
    // temporary error, which no one here listens to).
    constexpr qsizetype LargestDatagram = 65'536;
    // But not for ever: a peer that sends without pause would keep the host's event loop from running. One
    // read takes a frame's burst (the receiver keeps 20 fragments of a frame) with room to spare.
    constexpr int MostDatagramsPerRead = 32;
    if (receiveBuffer_.size() != LargestDatagram) receiveBuffer_.resize(LargestDatagram);
    // Made once: an address made costs an allocation, one the read replaces shares its sender's.
    QHostAddress source;
    reading_ = true;
    for (int n = 0; n < MostDatagramsPerRead; ++n) {
        quint16 port = 0;
        const qint64 read = winsock1_.readDatagram(receiveBuffer_.data(), LargestDatagram, &source, &port);
        if (read < 0) {
            // Nothing left; the read that found nothing armed the socket's read event for the next datagram.
            reading_ = false;
            return;
        }
        ReceiveDatagram(QByteArrayView(receiveBuffer_.constData(), read), source, port);
        if (!self) return;
    }
    reading_ = false;
    // The datagrams left cannot wait for the socket's read event: the socket switches it off when it fires
    // again for datagrams it has already announced, as it does in a nested event loop of a handler, and only
    // a read switches it on again. So the rest is read by a call posted to the event loop, which has its
    // turn first.
    readPosted_ = true;
    // With this object as the call's context, Qt drops the posted call if the object is destroyed
    // first. The flag is cleared before ReadPending, which would otherwise return at once.
    QMetaObject::invokeMethod(
        this,
        [this] {
            readPosted_ = false;
            ReadPending();
        },
        Qt::QueuedConnection);
}

void P2PSocket::ReceiveDatagram(QByteArrayView datagram, const QHostAddress& source, std::uint16_t port) {
    // The first byte is the command and the rest its payload. A command without at least one
    // payload byte is dropped.
    if (datagram.size() < 2) return;
    // The endpoint is bound to IPv4 only, so every sender has an IPv4 address.
    const std::optional<dg::V4Endpoint> from = dg::V4EndpointOf(source, port);
    if (!from) return;
    const auto command = static_cast<std::uint8_t>(datagram[0]);
    const QByteArrayView payload = datagram.sliced(1);
    // The table of known senders is rebuilt only after a name or direct address has changed.
    // ResetPeer, NameSlot and SetDirectAddress set the flag; code that writes those fields in
    // another way must set it too, or datagrams are checked against old senders.
    if (sourcesStale_) {
        for (std::size_t i = 0; i < sources_.size(); ++i)
            sources_[i] = dg::SourceOf({users_[i].UserName, users_[i].DirectHost, users_[i].DirectPort});
        sourcesStale_ = false;
    }
    // Nothing reaches Dispatch unless its sender passes this check, so the handlers below look up
    // names and states but not the source address.
    if (!dg::AcceptSource(command, payload, *from, ServerSource(), sources_)) return;
    try {
        Dispatch(command, payload);
    } catch (...) {
        // A fault ends this datagram's handling; what it changed before stays.
    }
}

void P2PSocket::Dispatch(std::uint8_t command, QByteArrayView payload) {
    switch (command) {
        case dg::cmd::LoginAccepted:
            OnLoginAccepted();
            return;
        case dg::cmd::PeerQuit:
            if (const std::optional<QByteArray> name = dg::ReadBareName(payload)) {
                const int slot = FindPeer(*name);
                // Slot 0 is this user and -1 is an unknown name, so neither can be made to quit by
                // this command.
                if (slot > 0) Quit(static_cast<std::int16_t>(slot));
            }
            return;
        case dg::cmd::CallInfo:
        case dg::cmd::IncomingCall:
            OnPeerAddress(command, payload);
            return;
        case dg::cmd::CallFailed:
            return;
        case dg::cmd::RelayedHello:
            OnRelayedHello(payload);
            return;
        case dg::cmd::Hello:
            OnHello(payload);
            return;
        case dg::cmd::HelloAck:
            OnHelloAck(payload);
            return;
        case dg::cmd::FrameFragment:
            OnFrameFragment(payload);
            return;
        case dg::cmd::FormatInfo:
            OnFormatInfo(payload);
            return;
        case dg::cmd::RateInfo:
            OnRateInfo(payload);
            return;
        case dg::cmd::RelayEnvelope:
            OnRelayEnvelope(payload);
            return;
        default:
            return;
    }
}

void P2PSocket::OnTimeOut(int i) {
    try {
        if (i == 0)
            ServerLinkTick();
        else
            PeerLinkTick(i);
    } catch (...) {
        // A tick runs from the event loop, where nothing may escape; the next tick tries again.
    }
}

// Mode 1 repeats the login request, mode 2 sends keep-alives. Tries starts at 0 and is tested
// against 99, so 100 repeats follow the first request and the tick after them gives up.
void P2PSocket::ServerLinkTick() {
    PeerLink& link = links_[0];
    switch (linkMode_[0]) {
        case 1:
            if (link.Pending == 0) {
                StopTimer(0);
            } else if (link.Tries <= 99) {
                SendTo(link.TargetHost, link.TargetPort, link.Packet);
                ++link.Tries;
            } else {
                ResetPeerLink(0);
                // The state is written and the timer stopped before the signal, so a handler that
                // calls Login again is not undone when it returns.
                users_[0].UserState = 0;
                StopTimer(0);
                emit StateChange(0);
            }
            return;
        case 2:
            if (users_[0].UserState >= 2) SendServerKeepAlive();
            return;
        default:
            return;
    }
}

// Modes 1 and 2 repeat a hello until it is answered, mode 3 repeats the answered report and mode 4
// the confirmed report. At 200 ms a tick, 100 unanswered hellos take 20 seconds, and the next tick
// falls back to the relay. Modes 3 and 4 simply stop when their repeats run out.
void P2PSocket::PeerLinkTick(int i) {
    PeerLink& link = links_[static_cast<std::size_t>(i)];
    const int mode = linkMode_[static_cast<std::size_t>(i)];
    // The limit is inclusive: 9 allows 10 repeats (Tries 0 to 9), about 2 seconds, and 99 allows
    // 100.
    const int mostRepeats = mode == 4 ? 9 : 99;
    switch (mode) {
        case 1:
        case 2:
            if (link.Pending == 0) {
                StopTimer(i);
            } else if (link.Tries <= 99) {
                SendTo(link.TargetHost, link.TargetPort, link.Packet);
                ++link.Tries;
            } else {
                RelayFallBack(i);
            }
            return;
        case 3:
        case 4:
            if (link.Pending != 0 && link.Tries <= mostRepeats) {
                SendTo(link.TargetHost, link.TargetPort, link.Packet);
                ++link.Tries;
            } else {
                StopTimer(i);
            }
            return;
        default:
            StopTimer(i);
            return;
    }
}

// The server takes over as relay for this peer. From here on SendToPeer wraps what it sends in an
// envelope, because Relayed is set.
void P2PSocket::RelayFallBack(int i) {
    PeerRecord& user = users_[static_cast<std::size_t>(i)];
    user.RelayHost = serverHost_;
    user.RelayPort = serverPort_;
    user.RelayName = dg::ServerRelayName;
    user.Relayed = true;
    user.UserState = 11;
    timeOut_[static_cast<std::size_t>(i)]->SetInterval(PeerLinkInterval);
    StopTimer(i);
    // The relay fields have to be filled in first, since this reads them. The relayed hello goes
    // out once: the link is cleared after it and the timer is already off. The host hears nothing
    // until a relayed hello comes back and OnRelayedHello reports state 14.
    SendRelayedHello(i);
    ResetPeerLink(i);
}

// An existing binding is kept, so replies arrive at the port that earlier datagrams left from.
// With port_ 0 the system picks a free port.
void P2PSocket::EnsureBound() {
    if (winsock1_.state() == QAbstractSocket::BoundState) return;
    winsock1_.bind(QHostAddress::AnyIPv4, static_cast<quint16>(port_));
}

// The server's host name is answered from serverAddress_, so sending to it needs no lookup. While
// that address is unset, or the port is outside 1 to 65,535, there is no endpoint and SendTo drops
// the datagram.
std::optional<dg::Endpoint> P2PSocket::Resolve(const QString& host, std::int32_t port) const {
    if (!host.isEmpty() && host == serverHost_) {
        if (!serverAddress_ || port <= 0 || port > 0xFFFF) return std::nullopt;
        return dg::Endpoint{*serverAddress_, static_cast<std::uint16_t>(port)};
    }
    return dg::EndpointOf(host, port);
}

// Empty while no server is known. The endpoint is built from the same stored address that
// datagrams to the server go to.
std::optional<dg::V4Endpoint> P2PSocket::ServerSource() const {
    if (serverHost_.isEmpty() || !serverAddress_ || serverPort_ <= 0 || serverPort_ > 0xFFFF)
        return std::nullopt;
    return dg::V4EndpointOf(*serverAddress_, static_cast<std::uint16_t>(serverPort_));
}

// A target that does not resolve is skipped without an error, and delivery is not confirmed.
// Whatever must arrive is stored with StoreReliably and repeated by the slot's timer.
void P2PSocket::SendTo(const QString& host, std::int32_t port, const QByteArray& bytes) {
    const std::optional<dg::Endpoint> to = Resolve(host, port);
    if (!to) return;
    EnsureBound();
    winsock1_.writeDatagram(bytes, to->address, to->port);
}

void P2PSocket::SendToServer(const QByteArray& bytes) {
    SendTo(serverHost_, serverPort_, bytes);
}

// Returns the address actually used, direct or relay, so SendPeerHello can store the same target
// for its repeats.
std::pair<QString, std::int32_t> P2PSocket::SendToPeer(int i, const QByteArray& bytes) {
    const PeerRecord& user = users_[static_cast<std::size_t>(i)];
    if (!user.Relayed) {
        SendTo(user.DirectHost, user.DirectPort, bytes);
        return {user.DirectHost, user.DirectPort};
    }
    // The limit applies to the inner bytes, before the envelope is added; exactly 65,536 still
    // passes and direct datagrams are not checked here.
    if (bytes.size() > 0x10000)
        throw TemboError(ErrorKind::Overflow,
                         QStringLiteral("P2PSocket: a relayed datagram holds at most 65,536 bytes"));
    SendTo(user.RelayHost, user.RelayPort, dg::RelayEnvelope(user.UserName, bytes));
    return {user.RelayHost, user.RelayPort};
}

// Each slot holds one packet, so storing a new one ends the repeats of the last and starts the
// count again. Nothing is sent or timed here: the caller sends the first copy, and the slot needs
// its linkMode_ set and its timer running for repeats.
void P2PSocket::StoreReliably(int i, const QString& host, std::int32_t port, const QByteArray& bytes) {
    PeerLink& link = links_[static_cast<std::size_t>(i)];
    link.TargetHost = host;
    link.TargetPort = port;
    link.Packet = bytes;
    link.Tries = 0;
    link.Pending = 1;
}

void P2PSocket::StartTimer(int i) {
    timeOut_[static_cast<std::size_t>(i)]->SetEnabled(true);
}

void P2PSocket::StopTimer(int i) {
    timeOut_[static_cast<std::size_t>(i)]->SetEnabled(false);
}

void P2PSocket::ResetPeerLink(int i) {
    PeerLink& link = links_[static_cast<std::size_t>(i)];
    link.Pending = 0;
    link.Tries = 0;
}

// Brings the slot back to its free state: timer off, record emptied, frame assembly restarted,
// nothing pending and mode 0. It neither sends nor signals, so callers that must tell the server
// or the host do so themselves.
void P2PSocket::ResetPeer(int i) {
    const auto slot = static_cast<std::size_t>(i);
    StopTimer(i);
    users_[slot] = PeerRecord{};
    sourcesStale_ = true;
    frames_[slot].LastSeq = 0;
    frames_[slot].FragmentCount = 0;
    ResetPeerLink(i);
    linkMode_[slot] = 0;
}

// Names are written through here rather than straight into users_, so that the sender table is
// marked for rebuilding.
void P2PSocket::NameSlot(int i, const QByteArray& name) {
    users_[static_cast<std::size_t>(i)].UserName = name;
    sourcesStale_ = true;
}

void P2PSocket::SetDirectAddress(int i, const QString& host, std::int32_t port) {
    PeerRecord& user = users_[static_cast<std::size_t>(i)];
    user.DirectHost = host;
    user.DirectPort = port;
    sourcesStale_ = true;
}

// The search runs downwards, so a peer slot wins over slot 0 when both hold the name. 0 therefore
// means only this user has it and -1 that no slot does; handlers that need a peer reject both.
int P2PSocket::FindPeer(const QByteArray& name) const {
    for (int i = 6; i >= 0; --i)
        if (users_[static_cast<std::size_t>(i)].UserName == name) return i;
    return -1;
}

// A slot that already has the name is reused, so a repeated announcement does not take a second
// one. Otherwise the lowest slot in state 0 is cleared and named: with slot 1 in state 1 and slot
// 2 free, a new name gets slot 2. A result of 0 means all six are taken.
int P2PSocket::FindOrAddPeer(const QByteArray& name) {
    for (int i = 6; i >= 1; --i)
        if (users_[static_cast<std::size_t>(i)].UserName == name) return i;
    for (int i = 1; i <= 6; ++i)
        if (users_[static_cast<std::size_t>(i)].UserState == 0) {
            ResetPeer(i);
            NameSlot(i, name);
            users_[static_cast<std::size_t>(i)].UserState = 1;
            return i;
        }
    return 0;
}

void P2PSocket::SendServerLogin(const QByteArray& name) {
    // Binding comes first because the request carries the local port, which an unbound socket
    // reports as 0.
    EnsureBound();
    SendToServer(dg::Probe());
    const QByteArray request =
        dg::LoginRequest(name, localip().toLatin1(), static_cast<std::uint16_t>(winsock1_.localPort()));
    SendToServer(request);
    // Only the login request is repeated by the timer; the probe before it goes out once.
    StoreReliably(0, serverHost_, serverPort_, request);
    linkMode_[0] = 1;
    StartTimer(0);
}

void P2PSocket::SendServerLogout(const QByteArray& name) {
    if (name.isEmpty()) return;
    // UserExit passes users_[0].UserName itself by reference, and the reset loop below empties it.
    // The notice must be built before the loop, and name must not be used after it.
    const QByteArray notice = dg::LogoutNotice(name);
    SendToServer(notice);
    // The second copy guards against a lost datagram, since resetting slot 0 leaves nothing to
    // repeat it.
    SendToServer(notice);
    users_[0].UserState = 0;
    StopTimer(0);
    // Every slot is free before the host hears of it, so a handler that logs in again keeps its login.
    for (int i = 0; i <= 6; ++i) ResetPeer(i);
    emit StateChange(0);
}

void P2PSocket::SendCallRequest(const QByteArray& name) {
    if (name.isEmpty()) return;
    SendToServer(dg::CallRequest(users_[0].UserName, name));
}

void P2PSocket::SendPeerHello(int i) {
    if (users_[0].UserName.isEmpty()) return;
    const QByteArray hello = dg::Hello(users_[0].UserName);
    const auto [host, port] = SendToPeer(i, hello);
    const PeerRecord& user = users_[static_cast<std::size_t>(i)];
    // The timer resends stored bytes through SendTo, which adds no envelope. A relayed hello is
    // therefore stored already wrapped, so that each repeat matches the first copy.
    StoreReliably(i, host, port, user.Relayed ? dg::RelayEnvelope(user.UserName, hello) : hello);
}

// The envelope is addressed to the peer, while the hello inside carries this user's name and the
// relay's. It is not stored, so it goes out once per call.
void P2PSocket::SendRelayedHello(int i) {
    if (users_[0].UserName.isEmpty()) return;
    const PeerRecord& user = users_[static_cast<std::size_t>(i)];
    SendTo(user.RelayHost, user.RelayPort,
           dg::RelayEnvelope(user.UserName, dg::RelayedHello(users_[0].UserName, user.RelayName)));
}

void P2PSocket::ReportAnsweredToServer(int i) {
    const PeerRecord& user = users_[static_cast<std::size_t>(i)];
    if (user.UserName.isEmpty()) return;
    const QByteArray report = dg::ReportAnswered(users_[0].UserName, user.UserName);
    SendToServer(report);
    // The report goes to the server but sits in the peer's own slot, where it replaces the hello
    // that was being repeated. Slot 0 stays free for the login and keep-alive.
    StoreReliably(i, serverHost_, serverPort_, report);
}

// Goes straight to the peer's direct address even if the slot is marked as relayed, and is not
// kept for repeating.
void P2PSocket::SendPunchAck(int i) {
    if (users_[0].UserName.isEmpty()) return;
    const PeerRecord& user = users_[static_cast<std::size_t>(i)];
    SendTo(user.DirectHost, user.DirectPort, dg::HelloAck(users_[0].UserName));
}

void P2PSocket::ReportConfirmedToServer(int i) {
    const PeerRecord& user = users_[static_cast<std::size_t>(i)];
    if (user.UserName.isEmpty()) return;
    const QByteArray report = dg::ReportConfirmed(users_[0].UserName, user.UserName);
    SendToServer(report);
    // Replaces the packet stored for this slot; OnHelloAck then selects mode 4, which gives it the
    // shorter run of repeats.
    StoreReliably(i, serverHost_, serverPort_, report);
}

void P2PSocket::SendServerKeepAlive() {
    if (users_[0].UserName.isEmpty() || users_[0].UserState < 2) return;
    SendToServer(dg::KeepAlive(users_[0].UserName));
}

// Accepts peer slots only, from 1 to the current user count, and tells the user about a bad one
// with a message instead of throwing. Callers must return when it gives false.
bool P2PSocket::CheckIndex(std::int16_t I) const {
    if (I >= 1 && I <= userCount_) return true;
    ShowMessage(QStringLiteral("用户索引%1异常!!!").arg(I));
    return false;
}

// Accepts all seven slots whatever the user count is, and throws on any other, naming the member
// that was called.
void P2PSocket::CheckSlot(std::int16_t uindex, const char* member) const {
    if (uindex < 0 || uindex > 6)
        throw TemboError(ErrorKind::InvalidValue,
                         QStringLiteral("P2PSocket.%1: no slot %2").arg(member).arg(uindex));
}

void P2PSocket::ShowMessage(const QString& text) const {
    seams_.messages->Show(text, ApplicationTitle, MessageIcon::None);
}

// The pending login is cleared before the same timer is reused for keep-alives every 30 seconds. A
// second acceptance repeats all of this, including the signal. The signal comes last, so a handler
// already sees state 2 and can send calls.
void P2PSocket::OnLoginAccepted() {
    ResetPeerLink(0);
    StopTimer(0);
    users_[0].UserState = 2;
    linkMode_[0] = 2;
    timeOut_[0]->SetInterval(KeepAliveInterval);
    StartTimer(0);
    emit StateChange(2);
}

void P2PSocket::OnPeerAddress(std::uint8_t command, QByteArrayView payload) {
    const std::optional<dg::PeerAddress> peer = dg::ReadPeerAddress(payload);
    if (!peer) return;
    const int slot = FindOrAddPeer(peer->name);
    if (slot == 0) return;
    const auto s = static_cast<std::size_t>(slot);
    // The address has to be in place before SendPeerHello, which sends to it and stores it for the
    // repeats.
    SetDirectAddress(slot, QString::fromLatin1(peer->host), peer->port);
    SendPeerHello(slot);
    // A slot that already has a mode, or has reached state 10, keeps its mode and its timer as
    // they are. The modes 1 and 2 record which of the two commands started the link; PeerLinkTick
    // treats them alike.
    if (linkMode_[s] == 0 && users_[s].UserState < 10) {
        linkMode_[s] = command == dg::cmd::CallInfo ? 1 : 2;
        StartTimer(slot);
    }
}

void P2PSocket::OnRelayedHello(QByteArrayView payload) {
    const std::optional<dg::RelayedHelloFields> hello = dg::ReadRelayedHello(payload);
    if (!hello) return;
    const int slot = FindPeer(hello->name);
    // Our own name coming back names no peer.
    if (slot <= 0) return;
    PeerRecord& user = users_[static_cast<std::size_t>(slot)];
    // When the relay's name matches no slot, the server is taken as the relay. When it does match
    // one, the relay address already in the record is left alone.
    if (FindPeer(hello->relayName) == -1) {
        user.RelayHost = serverHost_;
        user.RelayPort = serverPort_;
    }
    // The peer has been reached through the relay, so the repeated hellos end here; otherwise they
    // would run on to another fall-back.
    StopTimer(slot);
    ResetPeerLink(slot);
    user.RelayName = hello->relayName;
    user.Relayed = true;
    user.UserState = 14;
    emit UserStateChange(static_cast<std::int16_t>(slot), 14);
}

void P2PSocket::OnHello(QByteArrayView payload) {
    const std::optional<QByteArray> name = dg::ReadBareName(payload);
    if (!name) return;
    const int slot = FindPeer(*name);
    if (slot <= 0) return;
    PeerRecord& user = users_[static_cast<std::size_t>(slot)];
    // Only a slot still waiting, in states 1 to 9, takes a hello. Later copies find state 10 and
    // are ignored, as are hellos for a slot already relayed (11 or 14) or acknowledged (15).
    if (user.UserState < 1 || user.UserState > 9) return;
    user.Relayed = false;
    user.UserState = 10;
    StopTimer(slot);
    // This overwrites the stored hello with the report, which mode 3 then repeats. The
    // acknowledgement after it goes out once and leaves the stored report in place.
    ReportAnsweredToServer(slot);
    SendPunchAck(slot);
    linkMode_[static_cast<std::size_t>(slot)] = 3;
    StartTimer(slot);
}

void P2PSocket::OnHelloAck(QByteArrayView payload) {
    const std::optional<QByteArray> name = dg::ReadBareName(payload);
    if (!name) return;
    const int slot = FindPeer(*name);
    // Any named slot in use will do, whatever stage it has reached, so an acknowledgement also
    // takes a slot from 10, 11 or 14 to 15. A free slot or this user's own name is ignored.
    if (slot <= 0 || users_[static_cast<std::size_t>(slot)].UserState <= 0) return;
    StopTimer(slot);
    users_[static_cast<std::size_t>(slot)].UserState = 15;
    ReportConfirmedToServer(slot);
    linkMode_[static_cast<std::size_t>(slot)] = 4;
    StartTimer(slot);
    // The signal comes after all changes to the slot, so a handler may quit or reconnect it
    // without its work being overwritten here.
    emit UserStateChange(static_cast<std::int16_t>(slot), 15);
}

// Here this end serves as the relay for others: the inner bytes go on, without the envelope, to
// the direct address of the slot that has the target's name. An envelope for an unknown name or
// for this user is dropped.
void P2PSocket::OnRelayEnvelope(QByteArrayView payload) {
    const std::optional<dg::EnvelopeFields> envelope = dg::ReadRelayEnvelope(payload);
    if (!envelope) return;
    const int slot = FindPeer(envelope->target);
    if (slot < 1) return;
    const PeerRecord& user = users_[static_cast<std::size_t>(slot)];
    SendTo(user.DirectHost, user.DirectPort, envelope->inner);
}

}  // namespace pellox
