// The frames that end the table or change it between hands, decoded.
#include "protocol/DepartureCommands.h"

#include "platform/Gbk.h"
#include "platform/Runtime.h"
#include "protocol/FrameCodec.h"

namespace tovrak {

namespace {

constexpr int WealthAt = 16;
// Command 21: [8] = 1 means the name's first byte comes one higher than its code.
constexpr int NameShiftedAt = 8;
constexpr int NameAt = 16, NameEnd = 32;
// Command 22: the notice text from [16]; a character starting below 216 is read whole.
constexpr int NoticeAt = 16, NoticeEnd = 216;

std::uint32_t LittleEndian32(const ServerFrame& f, int at) {
    return static_cast<std::uint32_t>(f[at]) | static_cast<std::uint32_t>(f[at + 1]) << 8 |
           static_cast<std::uint32_t>(f[at + 2]) << 16 | static_cast<std::uint32_t>(f[at + 3]) << 24;
}

}  // namespace

TableStatusReport DecodeTableStatus(const ServerFrame& frame) {
    const CommandRecord record = DecodeHeader(frame.data());
    TableStatusReport r;
    r.seat = record.Seat;
    r.option = static_cast<std::uint8_t>(record.Data[1]);
    r.banner = static_cast<std::uint8_t>(record.Data[2]);
    r.status = static_cast<std::uint8_t>(record.Data[3]);
    r.wealth = LittleEndian32(frame, WealthAt);
    r.tableId = LittleEndian32(frame, FrameAt::TableId);
    return r;
}

PlayerLeftReport DecodePlayerLeft(const ServerFrame& f) {
    PlayerLeftReport left;
    const bool shifted = f[NameShiftedAt] == 1;
    if (shifted && f[NameAt] == 0) throw RuntimeError("command 21: a name byte below 0");
    for (int i = NameAt; i < NameEnd && f[i] != 0; ++i)
        left.name.append(static_cast<char>(i == NameAt && shifted ? f[i] - 1 : f[i]));
    left.quickCountdown = DecodeHeader(f.data()).Data[1] == 1;
    return left;
}

KickOrNoticeReport DecodeKickOrNotice(const ServerFrame& f) {
    QByteArray bytes;
    for (int i = NoticeAt; i < NoticeEnd && f[i] != 0; ++i) {
        bytes.append(static_cast<char>(f[i]));
        // A lead byte takes the next one with it, even from past the text's last place.
        if (IsLeadByte(f[i])) bytes.append(static_cast<char>(f[++i]));
    }
    return {FromAnsi(bytes)};
}

}  // namespace tovrak
