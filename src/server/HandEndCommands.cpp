// The dispatcher's branches for the end of a hand: a seat's hand-over (9), a seat's result line (17) and a
// seat's ready mark (23).
#include "server/HandEndCommands.h"

#include <array>
#include <limits>

#include "actions/HandEnd.h"
#include "client/Client.h"
#include "platform/Gbk.h"

namespace tovrak {

namespace {

// Hand-over: the coins (64-bit little-endian) and the cap flag.
constexpr int CoinsAt = 16;
constexpr int CapFlagAt = 25;
// Result line: fields 2 to 54 are bytes 16 to 68; the result text runs from byte 235 up to 254.
constexpr int FieldBytesAt = 16;
constexpr int FirstByteField = 2;
constexpr int DataField = 21;
constexpr int ResultTextAt = 235;
constexpr int ResultTextEnd = 255;
// Ready mark: the account name, one byte per character up to the first 0.
constexpr int AccountAt = 16;
constexpr int AccountBytes = 16;
constexpr std::int16_t ShowMark = 1;

}  // namespace

std::int64_t HandOverCoins(const ServerFrame& frame, std::int16_t data1) {
    std::uint64_t bits = 0;
    for (int i = CoinsAt + 7; i >= CoinsAt; --i) bits = bits << 8 | frame[static_cast<std::size_t>(i)];
    const auto coins = static_cast<std::int64_t>(bits);
    if (data1 != 0) return coins;
    return coins == std::numeric_limits<std::int64_t>::min() ? std::numeric_limits<std::int64_t>::max()
                                                             : -coins;
}

QString ResultTextOf(const ServerFrame& frame) {
    QString text;
    for (int i = ResultTextAt; i < ResultTextEnd;) {
        const std::uint8_t b = frame[static_cast<std::size_t>(i)];
        if (b >= 0x80) {
            const char pair[2] = {static_cast<char>(b),
                                  static_cast<char>(frame[static_cast<std::size_t>(i + 1)])};
            const QString ch = FromAnsi(QByteArrayView(pair, 2));
            text += ch.size() == 1 ? ch : QString(QChar::ReplacementCharacter);
            i += 2;
        } else {
            text += QChar(b);
            ++i;
        }
    }
    qsizetype start = 0, end = text.size();
    while (start < end && text.at(start) == ' ') ++start;
    while (end > start && text.at(end - 1) == ' ') --end;
    return text.sliced(start, end - start);
}

void OnHandOver(Client& c, CommandRecord& record) {
    const ServerFrame& f = c.link.FrameBuffer;
    record.Seat &= 0xF;
    SettleSeat(c, record.Seat, HandOverCoins(f, record.Data[1]), f[CapFlagAt]);
}

void OnHandResult(Client& c, CommandRecord& record) {
    const ServerFrame& f = c.link.FrameBuffer;
    record.Seat &= 0xF;
    std::array<std::int32_t, HandResultFields> fields{};
    fields[0] = static_cast<std::int32_t>(record.Data[0]) * 256 + record.Data[1];
    fields[1] = record.Data[3];
    for (int k = FirstByteField; k < HandResultFields; ++k)
        fields[static_cast<std::size_t>(k)] = f[static_cast<std::size_t>(FieldBytesAt + k - FirstByteField)];
    fields[DataField] = record.Data[2];
    TakeResultLine(c, record.Seat, fields, ResultTextOf(f));
}

void OnReadyMark(Client& c, CommandRecord& record) {
    if (record.Data[3] != ShowMark) return;
    const ServerFrame& f = c.link.FrameBuffer;
    QByteArray account;
    for (int i = AccountAt; i < AccountAt + AccountBytes && f[static_cast<std::size_t>(i)] != 0; ++i)
        account += static_cast<char>(f[static_cast<std::size_t>(i)]);
    ShowReadyMark(c, account);
}

}  // namespace tovrak
