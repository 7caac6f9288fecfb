// The frames of the end of a hand, decoded.
#include "protocol/HandEndCommands.h"

#include <limits>

#include "platform/Gbk.h"
#include "protocol/FrameCodec.h"

namespace tovrak {

namespace {

// Hand-over: the coins (64-bit little-endian) and the cap flag.
constexpr int CoinsAt = 16;
constexpr int CapFlagAt = 25;
// Result line: fields 2 to 54 are bytes 16 to 68; the result text runs from byte 235 up to 254.
constexpr int FieldBytesAt = 16;
// Fields 0 and 1 come from the header's data words, so the byte run starts at field 2.
constexpr int FirstByteField = 2;
constexpr int DataField = 21;
constexpr int ResultTextAt = 235;
// Exclusive end: a lead byte at 254 still takes byte 255, which lies inside the 272-byte frame.
constexpr int ResultTextEnd = 255;
// Ready mark: the account name, one byte per character up to the first 0.
constexpr int AccountAt = 16;
constexpr int AccountBytes = 16;
constexpr std::int16_t ShowMark = 1;

}  // namespace

// Builds the value from byte 23 down to byte 16, so the lowest address ends up as the lowest byte.
// With 100 stored, data1 = 1 gives 100 and data1 = 0 gives -100.
std::int64_t HandOverCoins(const ServerFrame& frame, std::int16_t data1) {
    std::uint64_t bits = 0;
    for (int i = CoinsAt + 7; i >= CoinsAt; --i) bits = bits << 8 | frame[static_cast<std::size_t>(i)];
    const auto coins = static_cast<std::int64_t>(bits);
    if (data1 != 0) return coins;
    // The lowest 64-bit value has no positive counterpart, and negating it would overflow.
    return coins == std::numeric_limits<std::int64_t>::min() ? std::numeric_limits<std::int64_t>::max()
                                                             : -coins;
}

QString ResultTextOf(const ServerFrame& frame) {
    QString text;
    for (int i = ResultTextAt; i < ResultTextEnd;) {
        const std::uint8_t b = frame[static_cast<std::size_t>(i)];
        if (IsLeadByte(b)) {
            const char pair[2] = {static_cast<char>(b),
                                  static_cast<char>(frame[static_cast<std::size_t>(i + 1)])};
            const QString ch = FromAnsi(QByteArrayView(pair, 2));
            // A pair that does not decode to exactly one character becomes one replacement
            // character, so each pair adds one character.
            text += ch.size() == 1 ? ch : QString(QChar::ReplacementCharacter);
            i += 2;
        } else {
            // A NUL stays a character of the text; 0x80 is the code page's "€".
            const char single = static_cast<char>(b);
            text += b < 0x80 ? QString(QChar(b)) : FromAnsi(QByteArrayView(&single, 1));
            ++i;
        }
    }
    // Only spaces are cut. A NUL stops the trimming, so spaces before trailing NULs stay; a text
    // of spaces alone ends up empty.
    qsizetype start = 0, end = text.size();
    while (start < end && text.at(start) == ' ') ++start;
    while (end > start && text.at(end - 1) == ' ') --end;
    return text.sliced(start, end - start);
}

HandOverReport DecodeHandOver(const ServerFrame& frame) {
    const CommandRecord r = DecodeHeader(frame.data());
    return {static_cast<std::uint8_t>(r.Seat & 0xF), HandOverCoins(frame, r.Data[1]), frame[CapFlagAt]};
}

HandResultReport DecodeHandResult(const ServerFrame& frame) {
    const CommandRecord r = DecodeHeader(frame.data());
    HandResultReport line{static_cast<std::uint8_t>(r.Seat & 0xF), {}, ResultTextOf(frame)};
    std::array<std::int32_t, HandResultFields>& fields = line.fields;
    // Command 17 has signed words, so the high part may be negative: 2 and 5 give 517, -1 and 44
    // give -212. The sum is made in 32 bits.
    fields[0] = static_cast<std::int32_t>(r.Data[0]) * 256 + r.Data[1];
    fields[1] = r.Data[3];
    for (int k = FirstByteField; k < HandResultFields; ++k)
        fields[static_cast<std::size_t>(k)] =
            frame[static_cast<std::size_t>(FieldBytesAt + k - FirstByteField)];
    // Must follow the loop, which has just put byte 35 into this field.
    fields[DataField] = r.Data[2];
    return line;
}

ReadyMarkReport DecodeReadyMark(const ServerFrame& frame) {
    const CommandRecord r = DecodeHeader(frame.data());
    ReadyMarkReport mark{r.Data[3] == ShowMark, {}};
    // A mark that is not shown leaves with an empty account.
    if (!mark.shown) return mark;
    // An account of the full 16 bytes has no closing 0, so the count ends the loop.
    for (int i = AccountAt; i < AccountAt + AccountBytes && frame[static_cast<std::size_t>(i)] != 0; ++i)
        mark.account += static_cast<char>(frame[static_cast<std::size_t>(i)]);
    return mark;
}

}  // namespace tovrak
