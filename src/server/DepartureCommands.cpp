// The branches of TableStatus (16), PlayerLeft (21) and KickOrNotice (22): each decodes its frame and hands
// the table's departures effect typed values.
#include "server/DepartureCommands.h"

#include "actions/TableDepartures.h"
#include "client/Client.h"
#include "client/Waits.h"
#include "platform/Gbk.h"

namespace tovrak {

namespace {

// Command 16 waits a second, handling events, before it looks at the frame.
constexpr int StatusDelayMs = 1000;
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

void OnTableStatus(Client& c, CommandRecord& record) {
    const ServerFrame& f = c.link.FrameBuffer;
    TableStatusReport r;
    r.seat = record.Seat;
    r.option = static_cast<std::uint8_t>(record.Data[1]);
    r.banner = static_cast<std::uint8_t>(record.Data[2]);
    r.status = static_cast<std::uint8_t>(record.Data[3]);
    r.wealth = LittleEndian32(f, WealthAt);
    r.tableId = LittleEndian32(f, FrameAt::TableId);
    // Events run inside the wait (a click on the exit dialog, a lobby message that leaves the table); the
    // status then acts on the table as they left it.
    DelayMs(c.rt, StatusDelayMs);
    ShowTableStatus(c, r);
}

void OnPlayerLeft(Client& c, CommandRecord& record) {
    const ServerFrame& f = c.link.FrameBuffer;
    QByteArray name;
    const bool shifted = f[NameShiftedAt] == 1;
    if (shifted && f[NameAt] == 0) throw RuntimeError("command 21: a name byte below 0");
    for (int i = NameAt; i < NameEnd && f[i] != 0; ++i)
        name.append(static_cast<char>(i == NameAt && shifted ? f[i] - 1 : f[i]));
    PlayerLeavesTable(c, name, record.Data[1] == 1);
}

void OnKickOrNotice(Client& c, CommandRecord&) {
    const ServerFrame& f = c.link.FrameBuffer;
    QByteArray bytes;
    for (int i = NoticeAt; i < NoticeEnd && f[i] != 0; ++i) {
        bytes.append(static_cast<char>(f[i]));
        // A lead byte takes the next one with it, even from past the text's last place.
        if (IsLeadByte(f[i])) bytes.append(static_cast<char>(f[++i]));
    }
    ShowServerNotice(c, FromAnsi(bytes));
}

}  // namespace tovrak
