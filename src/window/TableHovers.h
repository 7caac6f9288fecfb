// The table's pointer reactions outside the own hand: the seats' labels that open the player card, the click
// on an avatar that chooses the private chat target, the hover pictures of the warehouse button and the
// imgKoupai pair, the doubling tooltips; and the window's file test.
#pragma once

#include <QString>
#include <cstdint>

namespace tovrak {

class Client;

// Hover pictures, each loaded only when its flag changes: Bank shows GIF 451 under the pointer and 450 again
// once the pointer is over the location strip; imgKoupai(index) loads its hover id, which names no embedded
// picture, so only its flag changes.
void Bank_MouseMove(Client& c);
void imgLocation_MouseMove(Client& c);
void imgKoupai_MouseMove(Client& c, int index);

// While a doubling is in force, its picture's and factor label's tooltips read "骰子加倍 ×" or "财富加倍 ×"
// and the factor label's text; otherwise they keep what they last held.
void DiceDoublingTip(Client& c);
void WealthDoublingTip(Client& c);

// Connects the hover handlers above, and the moves over the seats' avatars, names, coins and levels (which
// go to the table input's Tou_MouseMove with their own arguments), each run as an entry point that ignores
// its own errors; and a left click on an avatar, which goes to the table input's Tou_Click with the
// avatar's relative seat as an entry point of its own.
void InstallHoverEvents(Client& c);

// Is_File_Exist: -1 when the first entry the file system lists for `path` (a file's path, or a pattern with
// * and ? in its last part) is a file named exactly `fileName`, compared with case; else 0.
std::int16_t Is_File_Exist(const QString& path, const QString& fileName);

}  // namespace tovrak
