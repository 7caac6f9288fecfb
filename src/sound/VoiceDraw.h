// The random draw of the seats' voices: a voice number per seat, no number twice while free ones remain,
// and the variant each number gives in the regional and the standard voice set.
#pragma once

#include <array>

#include "platform/Runtime.h"

namespace tovrak {

// Voice variants by drawn number: six female and five male numbers per set.
inline constexpr const char* RegionalFemaleVariants[6] = {"10", "20", "30", "40", "20", "20"};
inline constexpr const char* RegionalMaleVariants[5] = {"10", "20", "30", "40", "30"};
// The standard set holds three variants of each voice.
inline constexpr const char* StandardFemaleVariants[6] = {"10", "20", "30", "10", "20", "30"};
inline constexpr const char* StandardMaleVariants[5] = {"10", "30", "30", "10", "30"};

// Draws a voice number below `count` (Int(Rnd x count)) for one seat; a number already in `used` gives the
// lowest free one instead (and stays when none is free). The number is marked used.
int DrawVoice(Random& random, std::array<bool, 6>& used, int count);

}  // namespace tovrak
