// The dispatcher's branches for the end of a hand: a seat's hand-over (9), a seat's result line (17) and a
// seat's ready mark (23).
#pragma once

#include <QString>
#include <cstdint>

#include "state/ServerFrame.h"

namespace tovrak {

class Client;

// The branches, each with its frame in FrameBuffer and its header in record.
void OnHandOver(Client& c, CommandRecord& record);    // 9
void OnHandResult(Client& c, CommandRecord& record);  // 17
void OnReadyMark(Client& c, CommandRecord& record);   // 23

// The coins of a hand-over frame: bytes [16..23] as a signed 64-bit number, negated once more when the
// frame's Data(1) is 0 (the negation of the lowest value saturates).
std::int64_t HandOverCoins(const ServerFrame& frame, std::int16_t data1);
// The result text of a result line: bytes from 235 while below 255, a lead byte taking the next one (byte
// 255 included), 0 bytes kept as characters; trimmed of spaces.
QString ResultTextOf(const ServerFrame& frame);

}  // namespace tovrak
