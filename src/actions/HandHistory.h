// The hand-history file: every score sheet of the stay at the table, one INI section per hand, saved from
// the Score window's lists and loaded back into them.
#pragma once

#include <QString>
#include <cstdint>

namespace tovrak {

class Runtime;
class ResultWindows;
struct HandResults;

// "info.DN" in the user's data folder (the program folder is shared and usually not writable).
QString HandHistoryPath(const Runtime& rt);

// Writes Score's lists, their colours and the seats' names and avatar numbers into section "juNum:<hand>".
// Keys already there are overwritten in place; a failed write loses what it would have written.
void SaveScoreSheet(const Runtime& rt, ResultWindows& w, const HandResults& results, std::int32_t hand);
// Puts the saved sheet of the hand back into Score's lists (hand 0: nothing). Names and avatars are not read
// back: the detail lists turn black and the name labels red before the lists are read.
void LoadScoreSheet(const Runtime& rt, ResultWindows& w, std::int32_t hand);

}  // namespace tovrak
