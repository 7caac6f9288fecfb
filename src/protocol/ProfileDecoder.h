// The player profile as Command::PlayerProfile (20) carries it: where each field lies in the frame,
// ReadPlayerInfo, which decodes the body into one seat's PlayerInfo record, and ReadProfile, which reads the
// whole frame once.
#pragma once

#include <cstdint>

#include "state/PlayerInfo.h"
#include "state/ServerFrame.h"

namespace tovrak {

// Offsets into the 272-byte profile frame, and the widths of its text fields.
namespace ProfileAt {
inline constexpr int Nickname = 16;
inline constexpr int NicknameBytes = 32;
inline constexpr int Face = 48;
inline constexpr int FaceBytes = 16;
inline constexpr int Sex = 64;
inline constexpr int Location = 72;
inline constexpr int LocationBytes = 8;
inline constexpr int Points = 80;  // 64-bit little-endian
inline constexpr int Credit = 88;
inline constexpr int Coins = 96;
inline constexpr int LevelTitle = 112;
inline constexpr int LevelTitleBytes = 16;
inline constexpr int Logins = 152;  // 32-bit little-endian
inline constexpr int Disconnects = 156;
inline constexpr int Losses = 160;
inline constexpr int Wins = 164;
inline constexpr int Account = 168;
inline constexpr int AccountBytes = 16;
inline constexpr int Title = 184;
inline constexpr int TitleBytes = 24;
inline constexpr int Ready = 208;  // 1: the player has pressed ready
inline constexpr int Dialect = 210;
inline constexpr int DialectBytes = 8;
inline constexpr int Variant = 218;
inline constexpr int VariantBytes = 8;
inline constexpr int UserId = 226;  // 64-bit little-endian
inline constexpr int Wealth = 234;  // 32-bit little-endian wealth multiplier, 0 none
inline constexpr int DiceRule = 238;
inline constexpr int PropsSwitch = 255;  // 0: props may run for this player
}  // namespace ProfileAt

// The avatar code when the profile leaves it empty.
inline constexpr char DefaultFace[] = "m1";

// The seat nibble of the own profile before the own wind is known.
inline constexpr std::uint8_t OwnProfileWithoutWind = 15;

// A profile frame read once, as the table takes it.
struct DecodedProfile {
    // The seat byte's low nibble: a wind bit, 0 for a player without a wind yet, or OwnProfileWithoutWind.
    std::uint8_t Seat = 0;
    // The body as ReadPlayerInfo decodes it into an empty record (so VoiceSex is 0); Info.Account holds the
    // account bytes.
    PlayerInfo Info;
    bool Ready = false;  // the ready byte is 1
    // The wealth multiplier as sent, 0 none. One of 2^31 or more lies outside the range the server may
    // send; the table finds that out where it uses the multiplier.
    std::uint32_t Wealth = 0;
    bool DiceRule = false;      // the dice doubling is on
    bool PropsAllowed = false;  // the props switch is 0: props may run for this player
};

// Reads a profile frame whose header seat byte is `seatByte` (only its low nibble counts). Nothing in a frame
// can make it fail.
DecodedProfile ReadProfile(const ServerFrame& frame, std::uint8_t seatByte);
// The same with the frame's own seat byte.
DecodedProfile DecodePlayerProfile(const ServerFrame& frame);

// Replaces every field of the record that the profile carries; VoiceSex, which it does not carry, stays.
// Draws nothing and touches no other state. Nothing in a frame can make it fail.
void ReadPlayerInfo(PlayerInfo& record, const ServerFrame& frame);

// The account name of a profile, raw bytes up to the first zero byte.
QByteArray ProfileAccount(const ServerFrame& frame);

// A signed 32-bit field: the four bytes as two's complement, so a count of 0x80000000 or more is negative.
std::int32_t ProfileCount(const ServerFrame& frame, int offset);
// The 64-bit little-endian amount at offset, in double precision as the amounts are held: exact up to 2^53.
double Unsigned64(const ServerFrame& frame, int offset);

}  // namespace tovrak
