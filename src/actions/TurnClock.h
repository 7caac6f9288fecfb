// The turn's clock: the clock picture and its seconds beside the seat whose turn it is, shown, counting down
// and put away together, so a clock never leaves its digits behind.
#pragma once

namespace tovrak {

class Client;

// The digits of the label Number: red in the last five seconds, green before.
inline constexpr unsigned CountdownRed = 0xFF0000;
inline constexpr unsigned CountdownGreen = 0x00FF00;
inline constexpr int CountdownRedFrom = 5;

// The clock at (left, top), its digits beside it; shown or not as it was.
void PlaceClock(Client& c, float left, float top);
// The clock shows CountdownSeconds in green, in front of the table, and the turn count-down starts.
void ShowCountdown(Client& c);
// The clock and its digits are hidden.
void HideClock(Client& c);
// The turn count-down stops and is wound back to the turn limit.
void StopTurnCountdown(Client& c);

}  // namespace tovrak
