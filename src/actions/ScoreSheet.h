// The end-of-hand score sheet: the pattern lines of each seat, the sheet laid out from the four result lines
// into the Score and Hero windows with the seats' new standings, and what every end of a hand shares with
// the drawn hand (the message lines, the next-hand count-down, the seats' avatars on the sheet).
#pragma once

#include <QString>
#include <cstdint>

namespace tovrak {

class Client;
class ResultWindows;
struct HandResults;
struct SeatAvatar;

// HandResult fields by name.
namespace ResultField {
inline constexpr int Stake = 0;
inline constexpr int Currency = 1;
inline constexpr int PatternBits = 4;
inline constexpr int HowEnded = 8;
inline constexpr int RobbedSeatWind = 10;
inline constexpr int LiableSeatWind = 13;
inline constexpr int CounterLiableSeatWind = 15;
inline constexpr int DealerFlag = 17;
inline constexpr int GangOpenFlag = 20;
inline constexpr int ScoreBytes = 22;  // to 29, lowest byte first
inline constexpr int ScoreSign = 30;
inline constexpr int LevelTitleBytes = 31;  // to 46
}  // namespace ResultField

// The winner the sheet goes by: Winner when it names a seat; otherwise (no hu announced, as after a
// reconnect) the first seat whose result line says it won, else -1.
int SheetWinner(int winner, const HandResults& results);

// The middle block of each seat's detail list, from the result lines; `winner` as SheetWinner gives it
// (its pattern byte counts as 0 when there is none). ownWind turns the lines' wind bits into seats.
void ListScorePatterns(ResultWindows& w, const HandResults& results, std::uint8_t ownWind, int winner);

// What follows a hand's sheet at a table, with the seconds a player's count-down to the next hand would
// start from: StartNextHandCountdown at a player's table; a watched table starts none.
using NextHandStep = void (*)(Client& c, std::int16_t seconds);

// Lays out the hand's sheet from the four result lines, updates the seats' standings, shows the sheet
// unless the table window is minimised, takes the next-hand step and saves the sheet.
void LayOutScoreSheet(Client& c, NextHandStep next);
// At a player's table, with the next-hand count-down.
void ShowScoreSheet(Client& c);

// The two message lines after a hand: press continue, the game starts within 15 seconds.
void ShowHandOverMessages(Client& c);
// The ready count-down of `seconds`, shown in green on the clock.
void StartNextHandCountdown(Client& c, std::int16_t seconds);
// Score.Tou and Score.ID of every seat from the seats' avatars (an avatar number outside 0 to 19 shows
// avatar 0).
void ShowSheetSeats(Client& c);

// A number as the sheet shows it: the shortest decimal form, no decimal point for whole numbers.
QString NumberText(double value);

}  // namespace tovrak
