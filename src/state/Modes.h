// The client's modes: observer, the automatic-play launch, automatic play and away, and the turn limit
// they set. Start-up fixes the first three for the run; away mode comes and goes.
#pragma once

#include <QString>
#include <cstdint>

namespace tovrak {

struct ModeState {
    // 16-bit Booleans, -1 true.
    std::int16_t ObserverMode = 0;       // drawing a watched table; fixed at start-up
    std::int16_t SpecialLaunchMode = 0;  // the automatic-play launch (command-line field 11 is 1)
    std::int16_t AutoPlayMode = 0;       // turn time-outs evaluate the hand; on exactly in the launch mode
    std::int16_t AwayMode = 0;           // the player is away: pop-ups hidden, windows minimised

    // Seconds the turn count-down starts from: 8 at start, 0 in the launch mode.
    std::int16_t TurnLimit = 0;
    // The table window's caption in the launch mode (command-line field 13).
    QString CaptionText;
};

// Turn limits at start, and after away mode ends.
inline constexpr std::int16_t DefaultTurnLimit = 8;
inline constexpr std::int16_t LaunchModeTurnLimit = 0;

}  // namespace tovrak
