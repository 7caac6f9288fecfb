// The peer video datagrams: building and reading every datagram that the transport control exchanges with
// the rendezvous server and its peers, the name rule, the source filter and the relay envelope.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QHostAddress>
#include <QString>
#include <cstdint>
#include <optional>
#include <span>

#include "tembo/Pellox.h"

namespace pellox::datagrams {

// Byte 0 of a datagram. One number means one thing towards the server and another coming from it (2 is
// LoginRequest going out and LoginAccepted coming in; 16 is ReportAnswered to the server and HelloAck
// between peers).
namespace cmd {
constexpr std::uint8_t Probe = 1;
constexpr std::uint8_t LoginRequest = 2;
constexpr std::uint8_t LoginAccepted = 2;
constexpr std::uint8_t LogoutNotice = 3;
constexpr std::uint8_t PeerQuit = 3;
constexpr std::uint8_t KeepAlive = 9;
constexpr std::uint8_t CallRequest = 10;
constexpr std::uint8_t CallInfo = 10;
constexpr std::uint8_t IncomingCall = 11;
constexpr std::uint8_t CallFailed = 12;
constexpr std::uint8_t RelayedHello = 14;
constexpr std::uint8_t Hello = 15;
constexpr std::uint8_t HelloAck = 16;
constexpr std::uint8_t ReportAnswered = 16;
constexpr std::uint8_t ReportConfirmed = 18;
constexpr std::uint8_t FrameFragment = 22;
constexpr std::uint8_t FormatInfo = 24;
constexpr std::uint8_t RateInfo = 25;
constexpr std::uint8_t RelayEnvelope = 100;
}  // namespace cmd

constexpr int NameFieldSize = 16;
constexpr int FragmentDataSize = 1350;
// The relay's name when the rendezvous server relays.
inline constexpr char ServerRelayName[] = "SERVER";

// A name fits the name fields when it has 1 to 16 bytes, each from 1 to 0x7F: one byte per character, no
// zero that would end it early, nothing a two-byte code page would read differently.
TEMBO_EXPORT bool NameFits(QByteArrayView name);
// The bytes of a host's name when it fits, else nullopt.
TEMBO_EXPORT std::optional<QByteArray> NameOf(const QString& name);

// A 16-byte name field: the name, then zeros (none for a 16-byte name). The name must fit.
TEMBO_EXPORT QByteArray NameField(QByteArrayView name);
// The name in the 16 bytes at offset: up to the first zero, or all 16. Nullopt when the field runs past the
// end or the name does not fit.
TEMBO_EXPORT std::optional<QByteArray> ReadNameField(QByteArrayView payload, qsizetype offset);
// A bare text payload with its leading and trailing spaces (only spaces) removed.
TEMBO_EXPORT QByteArray BareText(QByteArrayView payload);

// What the control sends to the server.
TEMBO_EXPORT QByteArray Probe();
TEMBO_EXPORT QByteArray LoginRequest(QByteArrayView name, QByteArrayView localIp, std::uint16_t localPort);
TEMBO_EXPORT QByteArray LogoutNotice(QByteArrayView name);
TEMBO_EXPORT QByteArray KeepAlive(QByteArrayView name);
TEMBO_EXPORT QByteArray CallRequest(QByteArrayView name, QByteArrayView called);
TEMBO_EXPORT QByteArray ReportAnswered(QByteArrayView name, QByteArrayView peer);
TEMBO_EXPORT QByteArray ReportConfirmed(QByteArrayView name, QByteArrayView peer);

// What the server sends to the control. text is "name@ip:port".
TEMBO_EXPORT QByteArray LoginAccepted();
TEMBO_EXPORT QByteArray PeerQuit(QByteArrayView name);
TEMBO_EXPORT QByteArray CallInfo(QByteArrayView text);
TEMBO_EXPORT QByteArray IncomingCall(QByteArrayView text);
TEMBO_EXPORT QByteArray CallFailed();

// Between peers.
TEMBO_EXPORT QByteArray Hello(QByteArrayView name);
TEMBO_EXPORT QByteArray HelloAck(QByteArrayView name);
TEMBO_EXPORT QByteArray RelayedHello(QByteArrayView name, QByteArrayView relayName);
// data holds at most 1350 bytes.
TEMBO_EXPORT QByteArray FrameFragment(std::uint16_t seq, std::uint8_t count, std::uint8_t index,
                                      QByteArrayView name, QByteArrayView data);
// elements: the whole array, elements 0 to N; it has 1 to 65,536 elements.
TEMBO_EXPORT QByteArray FormatInfo(QByteArrayView name, QByteArrayView elements);
TEMBO_EXPORT QByteArray RateInfo(QByteArrayView name, std::uint8_t rate);
// inner: the whole datagram, 1 to 65,536 bytes.
TEMBO_EXPORT QByteArray RelayEnvelope(QByteArrayView target, QByteArrayView inner);

// The readers take the payload: the datagram without its command byte. Each gives nullopt for a payload it
// cannot read (too short, a length past the end, a name that does not fit, a text that does not parse).

// LoginRequest, from the server's side.
struct LoginRequestFields {
    QByteArray name;
    QByteArray localIp;
    std::uint16_t localPort = 0;
};
TEMBO_EXPORT std::optional<LoginRequestFields> ReadLoginRequest(QByteArrayView payload);
// The first name field of LogoutNotice, KeepAlive, FormatInfo and RateInfo.
TEMBO_EXPORT std::optional<QByteArray> ReadFirstName(QByteArrayView payload);
// CallRequest, ReportAnswered and ReportConfirmed: the sender's name and the other one.
struct NamePair {
    QByteArray name;
    QByteArray other;
};
TEMBO_EXPORT std::optional<NamePair> ReadNamePair(QByteArrayView payload);

// Hello, HelloAck and PeerQuit: the whole payload, trimmed, as a name.
TEMBO_EXPORT std::optional<QByteArray> ReadBareName(QByteArrayView payload);

// CallInfo and IncomingCall: trimmed; the name before the first "@"; the rest split at its first ":" into
// the address text and a decimal port.
struct PeerAddress {
    QByteArray name;
    QByteArray host;
    std::uint16_t port = 0;
};
TEMBO_EXPORT std::optional<PeerAddress> ReadPeerAddress(QByteArrayView payload);

// RelayedHello: the sender before the first "@", the relay after it.
struct RelayedHelloFields {
    QByteArray name;
    QByteArray relayName;
};
TEMBO_EXPORT std::optional<RelayedHelloFields> ReadRelayedHello(QByteArrayView payload);

struct FragmentFields {
    std::uint16_t seq = 0;
    std::uint8_t count = 0;
    std::uint8_t index = 0;
    QByteArray name;
    QByteArray data;
};
TEMBO_EXPORT std::optional<FragmentFields> ReadFrameFragment(QByteArrayView payload);

struct FormatFields {
    QByteArray name;
    // Elements 0 to N.
    QByteArray elements;
};
TEMBO_EXPORT std::optional<FormatFields> ReadFormatInfo(QByteArrayView payload);

struct RateFields {
    QByteArray name;
    std::uint8_t rate = 0;
};
TEMBO_EXPORT std::optional<RateFields> ReadRateInfo(QByteArrayView payload);

struct EnvelopeFields {
    QByteArray target;
    QByteArray inner;
};
TEMBO_EXPORT std::optional<EnvelopeFields> ReadRelayEnvelope(QByteArrayView payload);

// The user a datagram names as its sender (14, 15, 16, 22, 24, 25), else nullopt.
TEMBO_EXPORT std::optional<QByteArray> SenderName(std::uint8_t command, QByteArrayView payload);

// An address and port a datagram goes to.
struct Endpoint {
    QHostAddress address;
    std::uint16_t port = 0;
};
// The address text and port a server reported for a user; an empty or unreadable text is no address.
TEMBO_EXPORT std::optional<Endpoint> EndpointOf(const QString& host, std::int32_t port);

// An IPv4 address (in host order) and port as numbers, as the source filter compares them: it sees every
// datagram, and an address object copied costs an allocation.
struct V4Endpoint {
    quint32 address = 0;
    std::uint16_t port = 0;
    friend bool operator==(const V4Endpoint&, const V4Endpoint&) = default;
};
// An IPv4 address, or an IPv4-mapped IPv6 one taken as its IPv4, with the port; nullopt for any other.
TEMBO_EXPORT std::optional<V4Endpoint> V4EndpointOf(const QHostAddress& address, std::uint16_t port);

// One slot of the user table as its host keeps it: the address as the server reported it, as text.
struct UserAddress {
    QByteArray name;
    QString directHost;
    std::int32_t directPort = 0;
};

// One slot as the filter reads it: the name, and the direct address read once, none while the text gives
// no IPv4 address.
struct UserSource {
    QByteArray name;
    std::optional<V4Endpoint> direct;
};
TEMBO_EXPORT UserSource SourceOf(const UserAddress& user);

// Whether a datagram from source may be handled: the server's datagrams (2, 3, 10, 11, 12) only from the
// server; one naming a user (14, 15, 16, 22, 24, 25) only from that user's direct address or from the
// server; a RelayEnvelope only from the direct address of one of the users of slots 1 to 6. users holds
// slots 0 to 6; the named user is the highest slot with that name. Anything else is refused.
TEMBO_EXPORT bool AcceptSource(std::uint8_t command, QByteArrayView payload, const V4Endpoint& source,
                               const std::optional<V4Endpoint>& server, std::span<const UserSource> users);

}  // namespace pellox::datagrams
