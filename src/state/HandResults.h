// The hand's results as the table actions keep them: each seat's result fields from its result line, its
// final score and the session's running total. The score sheet and the props board read them.
#pragma once

#include <QString>
#include <array>
#include <cstdint>

namespace tovrak {

// Fields of one seat's result line.
inline constexpr int HandResultFields = 55;

// A seat's nickname and avatar number (as text), as the profile gave them, for the sheet and its history.
struct SeatAvatar {
    QString Name;
    QString PicIndex;
};

struct HandResults {
    // (relative seat, field). 32-bit: field 0, the stake, is Data(0) x 256 + Data(1), which 16 bits cannot
    // always hold.
    std::array<std::array<std::int32_t, HandResultFields>, 4> HandResult{};
    // The result text of the last result line, trimmed of spaces; shown under each seat that scored.
    QString ResultText;
    // Per relative seat, byte [25] of its hand-over frame while wealth doubling is in force: the score was
    // capped.
    std::array<std::uint8_t, 4> CapFlag{};
    // Per relative seat.
    std::array<double, 4> HandScore{};
    // Per relative seat, the sum of the hand scores since the login; a login starts them again.
    std::array<double, 4> SessionTotal{};
    // Per relative seat, from the player profiles.
    std::array<SeatAvatar, 4> SeatAvatars;
};

}  // namespace tovrak
