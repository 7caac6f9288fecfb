// The prize display of a treasure-box round in LbProp: the label laid out for the seats' names and gold, the
// gold counted up step by step, and the final lines, which also go into the chat log and the message box.
#pragma once

#include <QString>
#include <array>
#include <cstdint>

namespace tovrak {

class Client;

// The step that lays the label out; 0 to BoxAnimSteps - 1 count up, BoxAnimSteps shows the final lines.
inline constexpr std::int16_t PrizeLayoutStep = -1;

// A seat's gold as the display counts it: an amount that is not a finite number is 0.
double PrizeGold(double bonus);

// One step of the display (see PrizeLayoutStep), from BoxRecords, PropBonus and BoxAnimSteps.
void ShowBoxResults(Client& c, std::int16_t step);

}  // namespace tovrak
