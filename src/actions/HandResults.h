// The hand's results as the table actions keep them: each seat's result fields from its result line, and
// each seat's final score. The score sheet and the props board read them; the seat reset clears them.
#pragma once

#include <array>
#include <cstdint>

namespace tovrak {

// Fields of one seat's result line.
inline constexpr int HandResultFields = 55;

struct HandResults {
    // (relative seat, field).
    std::array<std::array<std::int16_t, HandResultFields>, 4> HandResult{};
    // Per relative seat.
    std::array<double, 4> HandScore{};
};

}  // namespace tovrak
