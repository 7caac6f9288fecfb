// P2PSocket: the peer transport control, an object with no picture whose members and events a host uses to
// exchange frames, the video format and the frame rate with peers over UDP.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QHostAddress>
#include <QObject>
#include <QString>
#include <QUdpSocket>
#include <array>
#include <cstdint>
#include <optional>

#include "tembo/PeerDatagrams.h"
#include "tembo/Pellox.h"
#include "tembo/Seams.h"

namespace pellox {

class LongTimer;

// One slot of the user table: slot 0 is the control's own user, slots 1 to 6 its peers.
struct PeerRecord {
    QByteArray UserName;
    QString DirectHost;
    std::int32_t DirectPort = 0;
    bool Relayed = false;
    QByteArray RelayName;
    QString RelayHost;
    std::int32_t RelayPort = 0;
    std::int16_t FrameSeq = 0;
    std::int16_t UserState = 0;
};

// A datagram that is repeated until its count runs out: link 0 is the server link, link i that of peer i.
struct PeerLink {
    QString TargetHost;
    std::int32_t TargetPort = 0;
    std::int16_t Pending = 0;
    std::int16_t Tries = 0;
    QByteArray Packet;
};

// What a peer's frame in progress has brought so far; fragment indexes 1 to 20 are used.
struct FrameReassembly {
    std::int16_t LastSeq = 0;
    std::int16_t FragmentCount = 0;
    std::int16_t ReceivedCount = 0;
    std::array<QByteArray, 21> Fragments;
    std::array<bool, 21> Received{};
};

// Names are 1 to 16 characters of 7-bit ASCII without a zero: Login and Connect refuse any other name with
// TemboError(InvalidValue), and a datagram that names a user otherwise is dropped. The UDP endpoint is
// IPv4 only. Messages go to the message sink taken at creation; a handler of any event may call the control
// or delete it.
class TEMBO_EXPORT P2PSocket : public QObject {
    Q_OBJECT
public:
    // Takes its clock and message sink from CurrentSeams(). No server, port 0, UserCount 6, every slot free.
    explicit P2PSocket(QObject* parent = nullptr);
    ~P2PSocket() override;

    QString ServerHost() const { return serverHost_; }
    void SetServerHost(const QString& host) { serverHost_ = host; }
    std::int32_t ServerPort() const { return serverPort_; }
    void SetServerPort(std::int32_t port) { serverPort_ = port; }
    QString LocalHostName() const;
    // The endpoint's bound port, or the port last put while it is not bound.
    std::int32_t Port() const;
    // Closes the endpoint and, for a port other than 0, binds it to that port on every local IPv4 address;
    // a port it cannot bind throws TemboError(InvalidValue) and leaves the endpoint closed.
    void SetPort(std::int32_t port);
    // The local IPv4 address the system sends from towards the server, as dotted text.
    QString localip() const;
    // 1 to 6 is stored and resets slots 1 to the new count; any other value shows the message
    // "用户数目超过限制!!!" and changes nothing.
    std::int16_t UserCount() const { return userCount_; }
    void SetUserCount(std::int16_t count);
    // The name in slot I for I from 1 to UserCount; otherwise the index message and an empty text.
    QString UserID(std::int16_t I) const;
    // The state of slot I from 0 to 6; another I throws TemboError(InvalidValue).
    std::int16_t state(std::int16_t I) const;

    // Resolves ServerHost (a name that does not resolve to IPv4 throws TemboError(NotAvailable) and changes
    // nothing) and logs in; an empty ServerHost is taken and nothing is sent then.
    void Login(const QString& UserID);
    std::int16_t UserExit();
    void Connect(std::int16_t I, const QString& UserID);
    void Quit(std::int16_t I);
    void MakeFormat(std::int16_t uindex, const ByteArray& data);
    void MakeRate(std::int16_t uindex, std::int16_t rate);
    void SendFrame(std::int16_t uindex, const ByteArray& data);

    // What the endpoint's arrival does with one datagram from source:port; the socket calls it for each
    // datagram, and tests and the fuzz entry call it directly. It never throws.
    void ReceiveDatagram(QByteArrayView datagram, const QHostAddress& source, std::uint16_t port);

    // The tables, for inspection.
    const PeerRecord& User(int i) const { return users_.at(static_cast<std::size_t>(i)); }
    const PeerLink& Link(int i) const { return links_.at(static_cast<std::size_t>(i)); }
    std::int16_t LinkMode(int i) const { return linkMode_.at(static_cast<std::size_t>(i)); }
    const FrameReassembly& Frames(int i) const { return frames_.at(static_cast<std::size_t>(i)); }
    const LongTimer& TimeOut(int i) const { return *timeOut_.at(static_cast<std::size_t>(i)); }

signals:
    // A whole frame from the peer in slot index, as plain bytes: every byte is the frame.
    void DataArrival(std::int16_t index, const QByteArray& data);
    void StateChange(std::int16_t state);
    void UserStateChange(std::int16_t index, std::int16_t state);
    void FormatChange(std::int16_t index, const pellox::ByteArray& data);
    void RateChange(std::int16_t index, std::int16_t rate);

private:
    void ReadPending();
    void Dispatch(std::uint8_t command, QByteArrayView payload);
    void OnTimeOut(int i);
    void ServerLinkTick();
    void PeerLinkTick(int i);

    // The endpoint, bound to port 0 first when it is not bound.
    void EnsureBound();
    // Sends to host:port unless the address is empty or no IPv4 address; errors are ignored.
    void SendTo(const QString& host, std::int32_t port, const QByteArray& bytes);
    void SendToServer(const QByteArray& bytes);
    // Directly, or in an envelope to the peer's relay, as the slot's Relayed says. Returns where it went.
    std::pair<QString, std::int32_t> SendToPeer(int i, const QByteArray& bytes);
    void StoreReliably(int i, const QString& host, std::int32_t port, const QByteArray& bytes);
    // The server as the source filter compares it: none before a Login resolved it.
    std::optional<datagrams::V4Endpoint> ServerSource() const;
    std::optional<datagrams::Endpoint> Resolve(const QString& host, std::int32_t port) const;
    void StartTimer(int i);
    void StopTimer(int i);

    void ResetPeerLink(int i);
    void ResetPeer(int i);
    void NameSlot(int i, const QByteArray& name);
    void SetDirectAddress(int i, const QString& host, std::int32_t port);
    int FindPeer(const QByteArray& name) const;
    int FindOrAddPeer(const QByteArray& name);
    void SendServerLogin(const QByteArray& name);
    void SendServerLogout(const QByteArray& name);
    void SendCallRequest(const QByteArray& name);
    void SendPeerHello(int i);
    void SendRelayedHello(int i);
    void ReportAnsweredToServer(int i);
    void SendPunchAck(int i);
    void ReportConfirmedToServer(int i);
    void SendServerKeepAlive();
    void RelayFallBack(int i);
    // Shows the index message and returns false for I outside 1 to UserCount.
    bool CheckIndex(std::int16_t I) const;
    void CheckSlot(std::int16_t uindex, const char* member) const;
    void ShowMessage(const QString& text) const;

    void OnLoginAccepted();
    void OnPeerAddress(std::uint8_t command, QByteArrayView payload);
    void OnRelayedHello(QByteArrayView payload);
    void OnHello(QByteArrayView payload);
    void OnHelloAck(QByteArrayView payload);
    void OnRelayEnvelope(QByteArrayView payload);
    void OnFrameFragment(QByteArrayView payload);
    void OnFormatInfo(QByteArrayView payload);
    void OnRateInfo(QByteArrayView payload);

    Seams seams_;
    QString serverHost_;
    std::int32_t serverPort_ = 0;
    std::int32_t port_ = 0;
    std::int16_t userCount_ = 6;
    // ServerHost as the last Login resolved it; none for an empty host.
    std::optional<QHostAddress> serverAddress_;
    // A slot's name and direct address change only through ResetPeer, NameSlot and SetDirectAddress, which
    // mark the source filter's table stale; the next datagram reads it again.
    std::array<PeerRecord, 7> users_;
    std::array<datagrams::UserSource, 7> sources_;
    bool sourcesStale_ = true;
    std::array<PeerLink, 7> links_;
    std::array<std::int16_t, 7> linkMode_{};
    std::array<FrameReassembly, 7> frames_;
    std::array<LongTimer*, 7> timeOut_{};
    QUdpSocket winsock1_;
    QByteArray receiveBuffer_;
    // A read of the socket is handling a datagram.
    bool reading_ = false;
    // A read is posted to the event loop for the datagrams a read left when it reached its cap.
    bool readPosted_ = false;
};

}  // namespace pellox
