// The drawn hand's board while the props plug-in runs: the result windows filled with the drawn-hand
// lines and the plug-in's lines and gold, the sheet saved, and the count-down to the next hand.
#pragma once

#include <cstdint>

namespace tovrak {

class Client;

// Seconds of the ready count-down the board starts.
inline constexpr std::int16_t BoardCountdownSeconds = 15;

// Fills Score and Hero for the drawn hand, adds each seat's gold of the box round together with its sheet
// lines (once: both are emptied), shows Score unless the player is away, saves the sheet, shuts the plug-in
// down when the table closes after the sheet, and starts the ready count-down. (Props never run for an
// observer, whose command line has no props fields.)
void RoundEndBoard(Client& c);

}  // namespace tovrak
