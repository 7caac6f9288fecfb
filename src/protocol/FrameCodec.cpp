// The frame codec: packing command records into the send ring, taking frames off the receive ring and
// decoding their headers, and the ring bookkeeping between the socket and the rest of the client.
#include "protocol/FrameCodec.h"

#include <QDebug>
#include <algorithm>
#include <array>

#include "platform/Gbk.h"
#include "platform/Runtime.h"
#include "protocol/Commands.h"
#include "state/SchedulerState.h"

namespace tovrak {

namespace {

// Chat lines are cut to this many characters before they are packed.
constexpr int MaxChatChars = 100;

// Signed 16-bit words: the hand reveal and the result lines carry negative values.
bool HasSignedWords(int code) {
    return code == CodeOf(Command::RevealHand) || code == CodeOf(Command::HandResult);
}

// Appends a whole frame at SendWrite; the caller has checked the room.
void AppendToSendRing(LinkState& link, const ServerFrame& frame) {
    // SendWrite stays a multiple of the frame size, so the frame lies in one piece.
    std::copy(frame.begin(), frame.end(), link.SendRing.begin() + link.SendWrite);
    link.SendWrite = (link.SendWrite + FrameSize) % RingSize;
}

bool AppendFrame(LinkState& link, SchedulerState& scheduler, const ServerFrame& frame) {
    // The send task arms itself again on a full ring too, so what is queued keeps draining.
    scheduler.Arm(Task::Send);
    if (link.SendUnread() + FrameSize > RingCapacity) {
        qWarning("tovrak: send ring full (%d frames waiting); frame of command %d dropped",
                 link.SendUnread() / FrameSize, frame[FrameAt::Code]);
        return false;
    }
    AppendToSendRing(link, frame);
    return true;
}

}  // namespace

void ResetNetBuffers(LinkState& link) {
    link.ReceiveRead = 0;
    link.ReceiveWrite = 0;
    link.SendRead = 0;
    link.SendWrite = 0;
}

void DropQueuedFrames(LinkState& link) {
    const std::int32_t partial = link.ReceiveUnread() % FrameSize;
    std::array<std::uint8_t, FrameSize> head{};
    for (std::int32_t i = 0; i < partial; ++i)
        head[static_cast<std::size_t>(i)] = link.ReceiveRing[static_cast<std::size_t>(
            (link.ReceiveWrite + RingSize - partial + i) % RingSize)];
    ResetNetBuffers(link);
    std::copy_n(head.begin(), partial, link.ReceiveRing.begin());
    link.ReceiveWrite = partial;
}

void DropPartialFrame(LinkState& link) {
    const std::int32_t partial = link.ReceiveUnread() % FrameSize;
    link.ReceiveWrite = (link.ReceiveWrite + RingSize - partial) % RingSize;
}

bool AppendReceivedBytes(LinkState& link, QByteArrayView bytes) {
    if (link.ReceiveUnread() + bytes.size() > RingCapacity) return false;
    // At most two pieces: up to the end of the ring, and the rest from its start.
    const auto size = static_cast<std::int32_t>(bytes.size());
    const std::int32_t first = std::min(size, RingSize - link.ReceiveWrite);
    const auto* from = reinterpret_cast<const std::uint8_t*>(bytes.data());
    std::copy_n(from, first, link.ReceiveRing.begin() + link.ReceiveWrite);
    std::copy_n(from + first, size - first, link.ReceiveRing.begin());
    link.ReceiveWrite = (link.ReceiveWrite + size) % RingSize;
    return true;
}

CommandRecord DecodeHeader(const std::uint8_t* frame) {
    CommandRecord r;
    r.Code = frame[FrameAt::Code];
    r.A = frame[FrameAt::A];
    r.Seat = frame[FrameAt::Seat] & 15;
    r.B = frame[FrameAt::B];
    for (int k = 0; k < 4; ++k) {
        const std::uint8_t hi = frame[FrameAt::Data + 2 * k];
        const std::uint8_t lo = frame[FrameAt::Data + 2 * k + 1];
        r.Data[k] = HasSignedWords(r.Code)
                        ? static_cast<std::int16_t>(static_cast<std::uint16_t>(hi << 8 | lo))
                        : static_cast<std::int16_t>(lo);
    }
    return r;
}

const ServerFrame& ReadFrame(LinkState& link) {
    if (link.ReceiveUnread() < FrameSize) throw RuntimeError("ReadFrame without a whole frame waiting");
    const std::int32_t s = link.ReceiveRead;
    std::copy_n(link.ReceiveRing.begin() + s, FrameSize, link.FrameBuffer.begin());
    link.RxCommand = DecodeHeader(link.FrameBuffer.data());
    link.ReceiveRead = (s + FrameSize) % RingSize;
    return link.FrameBuffer;
}

ServerFrame PackRecord(CommandRecord& record) {
    ServerFrame f{};
    f[FrameAt::CodeHigh] = static_cast<std::uint8_t>(static_cast<std::uint16_t>(record.Code) >> 8);
    f[FrameAt::Code] = static_cast<std::uint8_t>(record.Code & 255);
    f[FrameAt::A] = record.A;
    f[FrameAt::Seat] = record.Seat;
    f[FrameAt::B] = record.B;
    for (int k = 0; k < 4; ++k) {
        std::uint8_t signBit = 0;
        if (record.Data[k] < 0) {
            // The caller's word loses its sign bit; the frame gets the same 16 bits back.
            record.Data[k] = static_cast<std::int16_t>(record.Data[k] & 0x7FFF);
            signBit = 0x80;
        }
        f[FrameAt::Data + 2 * k] = static_cast<std::uint8_t>((record.Data[k] >> 8) | signBit);
        f[FrameAt::Data + 2 * k + 1] = static_cast<std::uint8_t>(record.Data[k] & 255);
    }
    return f;
}

bool QueueFrame(LinkState& link, SchedulerState& scheduler, ServerFrame& frame) {
    frame[FrameAt::Session] = link.SessionBytes[0];
    frame[FrameAt::Session + 1] = link.SessionBytes[1];
    return AppendFrame(link, scheduler, frame);
}

bool SendCmd(LinkState& link, SchedulerState& scheduler, CommandRecord& record, std::uint8_t actionExtra) {
    ServerFrame f = PackRecord(record);
    if (record.Code == CodeOf(Command::ChatLine)) {
        if (link.OutgoingChat.isEmpty()) return false;
        const QByteArray text = ToAnsi(link.OutgoingChat.left(MaxChatChars));
        // 100 characters take at most 200 bytes, [16..215]; the bound only guards the arithmetic.
        const auto n = std::min<qsizetype>(text.size(), FrameAt::ChatTextBytes);
        std::copy_n(text.constData(), n, f.begin() + FrameAt::ChatText);
        link.OutgoingChat.clear();
    }
    if (record.Code == CodeOf(Command::ActionRequest)) f[FrameAt::Body + 1] = actionExtra;
    return QueueFrame(link, scheduler, f);
}

bool TakeSendFrame(LinkState& link, ServerFrame& frame) {
    if (link.SendUnread() < FrameSize) return false;
    std::copy_n(link.SendRing.begin() + link.SendRead, FrameSize, frame.begin());
    link.SendRead = (link.SendRead + FrameSize) % RingSize;
    return true;
}

ServerFrame LeaveFrame(std::uint8_t ownWind) {
    ServerFrame frame{};
    frame[FrameAt::Code] = ByteOf(Command::Leave);
    frame[FrameAt::Seat] = ownWind;
    return frame;
}

}  // namespace tovrak
