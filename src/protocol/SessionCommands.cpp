// The frames of the session rather than the game, decoded.
#include "protocol/SessionCommands.h"

#include "platform/Gbk.h"
#include "protocol/FrameCodec.h"
#include "protocol/ProfileDecoder.h"

namespace tovrak {

namespace {

constexpr int TimeoutLimitAt = 9;
constexpr int AdPageAt = 16;
constexpr int AdPageBytes = 100;  // [16..115]
constexpr int CoinSignAt = 16;
constexpr int CoinAmountAt = 17;  // 64-bit little-endian [17..24]
constexpr int CoinAccountAt = 25;
constexpr int CoinAccountLast = 41;
// The marker of a command-19 frame that is the plug-in's own traffic, 32-bit big-endian.
constexpr std::uint32_t PluginMarkers[] = {272, 260};

// Each byte is widened before its shift, so a high first byte cannot run into the sign of an int.
// Bytes 0, 0, 1, 16 give 272.
std::uint32_t PluginMarker(const ServerFrame& f) {
    return std::uint32_t{f[FrameAt::PluginMarker]} << 24 | std::uint32_t{f[FrameAt::PluginMarker + 1]} << 16 |
           std::uint32_t{f[FrameAt::PluginMarker + 2]} << 8 | f[FrameAt::PluginMarker + 3];
}

QByteArray CoinAccount(const ServerFrame& f) {
    QByteArray name;
    for (int p = CoinAccountAt; p <= CoinAccountLast;) {
        const std::uint8_t b = f[p];
        if (b == 0) break;
        if (IsLeadByte(b)) {
            name.append(static_cast<char>(b));
            // The trail byte is taken unchecked, so a zero there does not end the name; with a
            // lead byte at [41] it comes from [42], still inside the frame.
            name.append(static_cast<char>(f[p + 1]));
            p += 2;
        } else {
            name.append(static_cast<char>(b));
            ++p;
        }
    }
    return name;
}

}  // namespace

LoginReplyReport DecodeLoginReply(const ServerFrame& frame) {
    const CommandRecord r = DecodeHeader(frame.data());
    // Only the low four bits of word 1 are kept as the turn limit: 0x25 gives 5.
    return {r.Data[3], static_cast<std::int16_t>(r.Data[1] & 15), frame[TimeoutLimitAt],
            QString::fromLatin1(FieldBytes(frame.data() + AdPageAt, AdPageBytes))};
}

ChatReport DecodeChat(const ServerFrame& frame) {
    ChatReport chat;
    const std::uint32_t marker = PluginMarker(frame);
    // The marker is tested before anything is read as chat, since both kinds share command 19. For
    // plug-in traffic the line keeps its defaults.
    for (std::uint32_t m : PluginMarkers) chat.pluginTraffic = chat.pluginTraffic || marker == m;
    if (chat.pluginTraffic) {
        chat.traffic.frame = frame;
        return chat;
    }
    const CommandRecord r = DecodeHeader(frame.data());
    chat.line = {r.Seat, r.Data[0], r.Data[3],
                 FieldText(frame.data() + FrameAt::ChatText, FrameAt::ChatTextBytes)};
    return chat;
}

ReconnectReplyReport DecodeReconnectReply(const ServerFrame& frame) {
    // Every value other than 1 counts as a refusal.
    return {DecodeHeader(frame.data()).Data[3] == 1};
}

PluginTrafficReport DecodePluginTraffic(const ServerFrame& frame) {
    return {frame};
}

CoinsReport DecodeCoins(const ServerFrame& frame) {
    // The amount itself is unsigned and the sign comes from its own byte: 100 with a non-zero [16]
    // gives -100. As a double it is exact up to 2^53.
    const double amount = Unsigned64(frame, CoinAmountAt);
    return {frame[CoinSignAt] != 0 ? -amount : amount, CoinAccount(frame)};
}

Command CommandOf(const ServerFrame& frame) {
    // The cast checks nothing, so a number without a name yields a Command equal to no enumerator.
    return static_cast<Command>(frame[FrameAt::Code]);
}

void KeepSessionStamp(LinkState& link, const ServerFrame& frame) {
    // A reconnect reply leaves both bytes alone, so the stamp kept from an earlier frame survives
    // it.
    if (frame[FrameAt::Code] == ByteOf(Command::ReconnectReply)) return;
    link.SessionBytes[0] = frame[FrameAt::Session];
    link.SessionBytes[1] = frame[FrameAt::Session + 1];
}

}  // namespace tovrak
