// The peer video datagrams: builders and readers byte for byte, the name rule, the source filter and the
// relay envelope.
#include "tembo/PeerDatagrams.h"

#include <algorithm>

namespace pellox::datagrams {

namespace {

// The low byte goes first whatever the machine's own byte order: 1350, which is 0x0546, is written
// as 46 05. Le16At reads the same order back.
void AppendLe16(QByteArray& out, std::uint16_t value) {
    out.append(static_cast<char>(value & 0xFF));
    out.append(static_cast<char>(value >> 8));
}

// Each byte is made unsigned before the shift and the OR, since a plain char of 0x80 or more may
// be negative and would spread its sign bits over the result. The caller must already know that
// offset + 1 lies inside bytes.
std::uint16_t Le16At(QByteArrayView bytes, qsizetype offset) {
    return static_cast<std::uint16_t>(static_cast<std::uint8_t>(bytes[offset]) |
                                      static_cast<std::uint8_t>(bytes[offset + 1]) << 8);
}

// The builders put the command byte in front, while the readers get a payload that begins after
// it, so an offset in a reader is one less than in the built datagram.
QByteArray Start(std::uint8_t command) {
    return QByteArray(1, static_cast<char>(command));
}

QByteArray WithNameFields(std::uint8_t command, QByteArrayView first, QByteArrayView second) {
    QByteArray out = Start(command);
    out += NameField(first);
    out += NameField(second);
    return out;
}

// The text gets no length and no closing zero; its end is the end of the datagram.
QByteArray WithText(std::uint8_t command, QByteArrayView text) {
    QByteArray out = Start(command);
    out += text;
    return out;
}

// A "name@rest" text split at its first "@"; nullopt without one or when the name does not fit.
std::optional<std::pair<QByteArray, QByteArray>> SplitAt(QByteArrayView payload) {
    const QByteArray text = BareText(payload);
    const qsizetype at = text.indexOf('@');
    if (at < 0) return std::nullopt;
    QByteArray name = text.first(at);
    if (!NameFits(name)) return std::nullopt;
    return std::pair{name, text.sliced(at + 1)};
}

// An IPv4 address in its IPv6-mapped form converts too, and building the result from the 32-bit
// number leaves it in plain IPv4 form.
std::optional<QHostAddress> Ipv4Of(QHostAddress address) {
    bool isV4 = false;
    const quint32 v4 = address.toIPv4Address(&isV4);
    if (!isV4) return std::nullopt;
    return QHostAddress(v4);
}

}  // namespace

// A zero byte is refused because ReadNameField takes the first zero as the end of a name. A name
// may fill the whole field, which then holds no zero at all.
bool NameFits(QByteArrayView name) {
    if (name.isEmpty() || name.size() > NameFieldSize) return false;
    return std::all_of(name.begin(), name.end(), [](char c) {
        const auto b = static_cast<std::uint8_t>(c);
        return b >= 1 && b <= 0x7F;
    });
}

std::optional<QByteArray> NameOf(const QString& name) {
    // The characters are tested before the conversion: toLatin1 replaces what it cannot hold, and
    // the replacement could then pass for a valid name.
    for (const QChar c : name)
        if (c.unicode() == 0 || c.unicode() > 0x7F) return std::nullopt;
    QByteArray bytes = name.toLatin1();
    if (!NameFits(bytes)) return std::nullopt;
    return bytes;
}

// A long name is cut, not refused: of 20 bytes the first 16 are kept, while "ann" is followed by
// 13 zeros. The fixed width is what lets the readers use constant offsets.
QByteArray NameField(QByteArrayView name) {
    QByteArray field = name.first(std::min<qsizetype>(name.size(), NameFieldSize)).toByteArray();
    field.append(NameFieldSize - field.size(), '\0');
    return field;
}

std::optional<QByteArray> ReadNameField(QByteArrayView payload, qsizetype offset) {
    if (offset < 0 || payload.size() < offset + NameFieldSize) return std::nullopt;
    QByteArrayView field = payload.sliced(offset, NameFieldSize);
    const qsizetype zero = field.indexOf('\0');
    // Whatever follows the first zero is ignored. Without a zero the name is the full field.
    if (zero >= 0) field = field.first(zero);
    if (!NameFits(field)) return std::nullopt;
    return field.toByteArray();
}

// Only spaces at the two ends go; spaces inside, tabs and zeros stay. For a payload of spaces
// alone begin meets end and the result is empty.
QByteArray BareText(QByteArrayView payload) {
    qsizetype begin = 0;
    qsizetype end = payload.size();
    while (begin < end && payload[begin] == ' ') ++begin;
    while (end > begin && payload[end - 1] == ' ') --end;
    return payload.sliced(begin, end - begin).toByteArray();
}

QByteArray Probe() {
    return Start(cmd::Probe);
}

QByteArray LoginRequest(QByteArrayView name, QByteArrayView localIp, std::uint16_t localPort) {
    QByteArray out = WithNameFields(cmd::LoginRequest, name, localIp);
    AppendLe16(out, localPort);
    return out;
}

QByteArray LogoutNotice(QByteArrayView name) {
    QByteArray out = Start(cmd::LogoutNotice);
    out += NameField(name);
    // With these zeros the notice is 35 bytes long, the same as a LoginRequest, whose address
    // field and port take up the same 18 bytes.
    out.append(18, '\0');
    return out;
}

QByteArray KeepAlive(QByteArrayView name) {
    return Start(cmd::KeepAlive) + NameField(name);
}

QByteArray CallRequest(QByteArrayView name, QByteArrayView called) {
    return WithNameFields(cmd::CallRequest, name, called);
}

QByteArray ReportAnswered(QByteArrayView name, QByteArrayView peer) {
    return WithNameFields(cmd::ReportAnswered, name, peer);
}

QByteArray ReportConfirmed(QByteArrayView name, QByteArrayView peer) {
    return WithNameFields(cmd::ReportConfirmed, name, peer);
}

QByteArray LoginAccepted() {
    return QByteArray("\x02\x01", 2);
}

QByteArray PeerQuit(QByteArrayView name) {
    return WithText(cmd::PeerQuit, name);
}

QByteArray CallInfo(QByteArrayView text) {
    return WithText(cmd::CallInfo, text);
}

QByteArray IncomingCall(QByteArrayView text) {
    return WithText(cmd::IncomingCall, text);
}

QByteArray CallFailed() {
    // The length is given because the second byte is zero: taken as a C string, the literal would
    // end after its first byte.
    return QByteArray("\x0C\x00", 2);
}

QByteArray Hello(QByteArrayView name) {
    return WithText(cmd::Hello, name);
}

QByteArray HelloAck(QByteArrayView name) {
    return WithText(cmd::HelloAck, name);
}

// "ann" and "bob" become "ann@bob". ReadRelayedHello splits at the first "@", so the order of the
// two names matters.
QByteArray RelayedHello(QByteArrayView name, QByteArrayView relayName) {
    QByteArray out = WithText(cmd::RelayedHello, name);
    out += '@';
    out += relayName;
    return out;
}

QByteArray FrameFragment(std::uint16_t seq, std::uint8_t count, std::uint8_t index, QByteArrayView name,
                         QByteArrayView data) {
    // Made in one allocation: a frame is sent as a burst of these.
    QByteArray out;
    // The 7 bytes are the command, two of seq, count, index and two of data length. With 1350
    // bytes of data the fragment is 7 + 16 + 1350 = 1373 bytes.
    out.reserve(7 + NameFieldSize + data.size());
    out.append(static_cast<char>(cmd::FrameFragment));
    AppendLe16(out, seq);
    out.append(static_cast<char>(count));
    out.append(static_cast<char>(index));
    // The length has 16 bits, so data must not exceed 65,535 bytes; P2PSocket cuts its frames far
    // smaller.
    AppendLe16(out, static_cast<std::uint16_t>(data.size()));
    const QByteArrayView nameBytes = name.first(std::min<qsizetype>(name.size(), NameFieldSize));
    out.append(nameBytes);
    out.append(NameFieldSize - nameBytes.size(), '\0');
    out.append(data);
    return out;
}

QByteArray FormatInfo(QByteArrayView name, QByteArrayView elements) {
    QByteArray out = Start(cmd::FormatInfo) + NameField(name);
    // The count is stored less one, so that 1 to 65,536 elements fit 16 bits: 44 elements are
    // written as 43. No elements would wrap to 65,535, which is why MakeFormat refuses an empty
    // format before it calls this.
    AppendLe16(out, static_cast<std::uint16_t>(elements.size() - 1));
    out += elements;
    return out;
}

QByteArray RateInfo(QByteArrayView name, std::uint8_t rate) {
    QByteArray out = Start(cmd::RateInfo) + NameField(name);
    out.append(static_cast<char>(rate));
    return out;
}

QByteArray RelayEnvelope(QByteArrayView target, QByteArrayView inner) {
    QByteArray out = Start(cmd::RelayEnvelope) + NameField(target);
    // The size is stored less one, as in FormatInfo, so inner must hold 1 to 65,536 bytes. A full
    // fragment of 1373 bytes is written as 1372 and makes an envelope of 1392.
    AppendLe16(out, static_cast<std::uint16_t>(inner.size() - 1));
    out += inner;
    return out;
}

std::optional<LoginRequestFields> ReadLoginRequest(QByteArrayView payload) {
    // Two fields of 16 bytes and a port of 2 make 34; the fixed offsets below rely on this check.
    if (payload.size() < 34) return std::nullopt;
    std::optional<QByteArray> name = ReadNameField(payload, 0);
    if (!name) return std::nullopt;
    // Unlike the name, the address text is not held to the name rule: it may be empty or contain
    // any bytes but zero.
    QByteArrayView ip = payload.sliced(16, NameFieldSize);
    if (const qsizetype zero = ip.indexOf('\0'); zero >= 0) ip = ip.first(zero);
    return LoginRequestFields{*name, ip.toByteArray(), Le16At(payload, 32)};
}

std::optional<QByteArray> ReadFirstName(QByteArrayView payload) {
    return ReadNameField(payload, 0);
}

std::optional<NamePair> ReadNamePair(QByteArrayView payload) {
    std::optional<QByteArray> name = ReadNameField(payload, 0);
    // ReadNameField checks the length itself, so a payload that ends inside the second field gives
    // nullopt here.
    std::optional<QByteArray> other = ReadNameField(payload, NameFieldSize);
    if (!name || !other) return std::nullopt;
    return NamePair{*name, *other};
}

std::optional<QByteArray> ReadBareName(QByteArrayView payload) {
    QByteArray name = BareText(payload);
    if (!NameFits(name)) return std::nullopt;
    return name;
}

std::optional<PeerAddress> ReadPeerAddress(QByteArrayView payload) {
    const auto split = SplitAt(payload);
    if (!split) return std::nullopt;
    const QByteArray& rest = split->second;
    // A second colon would land in the port text and fail the digit test. The host text is not
    // examined and may be empty, and port 0 passes; EndpointOf turns both away.
    const qsizetype colon = rest.indexOf(':');
    if (colon < 0) return std::nullopt;
    const QByteArray portText = rest.sliced(colon + 1);
    // Digits only: no sign, no spaces, nothing after them.
    if (portText.isEmpty() || portText.size() > 5 ||
        !std::all_of(portText.begin(), portText.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    // Five digits are at most 99999, so the conversion cannot overflow an int, and a port such as
    // 70000 is caught by the next test.
    const int port = portText.toInt();
    if (port > 0xFFFF) return std::nullopt;
    return PeerAddress{split->first, rest.first(colon), static_cast<std::uint16_t>(port)};
}

std::optional<RelayedHelloFields> ReadRelayedHello(QByteArrayView payload) {
    const auto split = SplitAt(payload);
    // The part after the "@" is a name as well, so "ann@" is refused for its empty second half.
    if (!split || !NameFits(split->second)) return std::nullopt;
    return RelayedHelloFields{split->first, split->second};
}

std::optional<FragmentFields> ReadFrameFragment(QByteArrayView payload) {
    // The name starts at 6, after seq, count, index and length, and ends at 22, where the data
    // begins.
    if (payload.size() < 22) return std::nullopt;
    std::optional<QByteArray> name = ReadNameField(payload, 6);
    if (!name) return std::nullopt;
    const std::uint16_t length = Le16At(payload, 4);
    // The announced length must be present in full; bytes beyond it are dropped, and a length of 0
    // gives empty data. Seq, count and index are passed on unjudged, and OnFrameFragment tests
    // them.
    if (payload.size() < 22 + qsizetype{length}) return std::nullopt;
    return FragmentFields{Le16At(payload, 0), static_cast<std::uint8_t>(payload[2]),
                          static_cast<std::uint8_t>(payload[3]), *name,
                          payload.sliced(22, length).toByteArray()};
}

std::optional<FormatFields> ReadFormatInfo(QByteArrayView payload) {
    if (payload.size() < 18) return std::nullopt;
    std::optional<QByteArray> name = ReadNameField(payload, 0);
    if (!name) return std::nullopt;
    // The one taken off by FormatInfo is added back in a wider type, since a stored 65,535 means
    // 65,536 and would wrap to 0 in 16 bits.
    const qsizetype count = qsizetype{Le16At(payload, 16)} + 1;
    if (payload.size() < 18 + count) return std::nullopt;
    return FormatFields{*name, payload.sliced(18, count).toByteArray()};
}

std::optional<RateFields> ReadRateInfo(QByteArrayView payload) {
    if (payload.size() < 17) return std::nullopt;
    std::optional<QByteArray> name = ReadNameField(payload, 0);
    if (!name) return std::nullopt;
    return RateFields{*name, static_cast<std::uint8_t>(payload[16])};
}

std::optional<EnvelopeFields> ReadRelayEnvelope(QByteArrayView payload) {
    if (payload.size() < 18) return std::nullopt;
    std::optional<QByteArray> target = ReadNameField(payload, 0);
    if (!target) return std::nullopt;
    const qsizetype count = qsizetype{Le16At(payload, 16)} + 1;
    if (payload.size() < 18 + count) return std::nullopt;
    // The inner bytes still begin with their own command byte, because RelayEnvelope wraps a
    // complete datagram.
    return EnvelopeFields{*target, payload.sliced(18, count).toByteArray()};
}

std::optional<QByteArray> SenderName(std::uint8_t command, QByteArrayView payload) {
    switch (command) {
        case cmd::RelayedHello:
            if (auto fields = ReadRelayedHello(payload)) return fields->name;
            return std::nullopt;
        case cmd::Hello:
        case cmd::HelloAck:
            return ReadBareName(payload);
        case cmd::FrameFragment:
            // Only the name is read, so a fragment can yield a sender here and still be refused by
            // ReadFrameFragment for its length.
            return ReadNameField(payload, 6);
        case cmd::FormatInfo:
        case cmd::RateInfo:
            return ReadNameField(payload, 0);
        default:
            // A relay envelope ends up here too: the name it carries is its target, not its
            // sender.
            return std::nullopt;
    }
}

// The host must be a written-out IPv4 address; no name is looked up, so "localhost" gives nullopt.
std::optional<Endpoint> EndpointOf(const QString& host, std::int32_t port) {
    if (host.isEmpty() || port <= 0 || port > 0xFFFF) return std::nullopt;
    // Every fragment of a frame to or from a peer reads the peer's address text; the text read last on this
    // thread is kept with what it said, so a frame does not parse it again for each fragment.
    thread_local QString lastHost;
    thread_local std::optional<QHostAddress> lastV4;
    // The kept text starts empty and an empty host was turned away above, so the first call on a
    // thread parses. A text that failed is kept as well and is not tried again until another host
    // comes in between.
    if (host != lastHost) {
        QHostAddress address;
        lastV4 = address.setAddress(host) ? Ipv4Of(address) : std::nullopt;
        lastHost = host;
    }
    if (!lastV4) return std::nullopt;
    return Endpoint{*lastV4, static_cast<std::uint16_t>(port)};
}

// As a number, an IPv4 address compares equal whether it arrived plain or in IPv6-mapped form.
std::optional<V4Endpoint> V4EndpointOf(const QHostAddress& address, std::uint16_t port) {
    bool isV4 = false;
    const quint32 v4 = address.toIPv4Address(&isV4);
    if (!isV4) return std::nullopt;
    return V4Endpoint{v4, port};
}

UserSource SourceOf(const UserAddress& user) {
    const std::optional<Endpoint> direct = EndpointOf(user.directHost, user.directPort);
    // A user without a usable direct address gets nullopt, which equals no source, so AcceptSource
    // takes that user's datagrams through the server alone.
    return {user.name, direct ? V4EndpointOf(direct->address, direct->port) : std::nullopt};
}

bool AcceptSource(std::uint8_t command, QByteArrayView payload, const V4Endpoint& source,
                  const std::optional<V4Endpoint>& server, std::span<const UserSource> users) {
    // An unset server equals no source, so without one the commands reserved for the server are
    // all refused.
    const bool fromServer = server == source;
    const auto fromDirect = [&](const UserSource& user) { return user.direct == source; };
    switch (command) {
        case cmd::LoginAccepted:
        case cmd::PeerQuit:
        case cmd::CallInfo:
        case cmd::IncomingCall:
        case cmd::CallFailed:
            return fromServer;
        case cmd::RelayedHello:
        case cmd::Hello:
        case cmd::HelloAck:
        case cmd::FrameFragment:
        case cmd::FormatInfo:
        case cmd::RateInfo: {
            // The server may pass on what peers send, so the name inside is not compared with any
            // address.
            if (fromServer) return true;
            const std::optional<QByteArray> name = SenderName(command, payload);
            if (!name) return false;
            // The search runs from the back and the first match decides: if two users share a
            // name, only the later one's address counts.
            for (auto user = users.rbegin(); user != users.rend(); ++user)
                if (user->name == *name) return fromDirect(*user);
            return false;
        }
        case cmd::RelayEnvelope:
            // The first entry is skipped, as P2PSocket keeps its own user in slot 0; the min keeps
            // the start within an empty span. The envelope names no sender, so the direct address
            // of any other user will do.
            return std::any_of(users.begin() + std::min<std::size_t>(1, users.size()), users.end(),
                               fromDirect);
        default:
            return false;
    }
}

}  // namespace pellox::datagrams
