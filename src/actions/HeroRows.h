// What a press or a double click in the Hero window's lists does: one row selected in all five lists, and
// the sheet of that row's hand shown again.
#pragma once

#include "client/ResultWindows.h"

namespace tovrak {

class Runtime;

// Hero's lists that a press or a double click can come from.
inline constexpr int HeroNumList = -1;  // Num; 0 to 3 are Grade(0) to Grade(3)

// A press in a Hero list selects its row in all five.
void SyncHeroRows(ResultWindows& w, int fromList);
// A double click in a Hero list: the sheet of the selected row's hand (none selected: hand 0, which loads
// nothing) into Score, which is shown.
void ShowHandOfRow(const Runtime& rt, ResultWindows& w, int fromList);

}  // namespace tovrak
