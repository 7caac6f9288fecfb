// The frames of the end of a hand, decoded: a seat's hand-over (9), a seat's result line (17) and a seat's
// ready mark (23).
#pragma once

#include <QByteArray>
#include <QString>
#include <array>
#include <cstdint>

#include "state/HandResults.h"
#include "state/ServerFrame.h"

namespace tovrak {

// The hand-over of the seat of wind bit `seat`: its coins for the hand and the cap flag byte [25].
struct HandOverReport {
    std::uint8_t seat = 0;
    std::int64_t coins = 0;
    std::uint8_t capFlag = 0;
};

// The result line of the seat of wind bit `seat`: its fields and the result text.
struct HandResultReport {
    std::uint8_t seat = 0;
    std::array<std::int32_t, HandResultFields> fields{};
    QString text;
};

// A ready mark for the seat whose account is `account` (raw bytes), shown only when `shown`.
struct ReadyMarkReport {
    bool shown = false;
    QByteArray account;
};

HandOverReport DecodeHandOver(const ServerFrame& frame);
HandResultReport DecodeHandResult(const ServerFrame& frame);
ReadyMarkReport DecodeReadyMark(const ServerFrame& frame);

// The coins of a hand-over frame: bytes [16..23] as a signed 64-bit number, negated once more when the
// frame's Data(1) is 0 (the negation of the lowest value saturates).
std::int64_t HandOverCoins(const ServerFrame& frame, std::int16_t data1);

// The result text of a result line: bytes from 235 while below 255, a lead byte taking the next one (byte
// 255 included), 0 bytes kept as characters; trimmed of spaces.
QString ResultTextOf(const ServerFrame& frame);

}  // namespace tovrak
