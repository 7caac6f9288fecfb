// What a press or a double click in the Hero window's lists does: one row selected in all five lists, and
// the sheet of that row's hand shown again.
#include "actions/HeroRows.h"

#include "actions/HandHistory.h"

namespace tovrak {

namespace {

ListBox& HeroList(ResultWindows& w, int list) {
    return list == HeroNumList ? w.HeroNum() : w.HeroGrade(list);
}

}  // namespace

void SyncHeroRows(ResultWindows& w, int fromList) {
    const int row = HeroList(w, fromList).ListIndex();
    for (int j = 0; j < 4; ++j)
        if (j != fromList) w.HeroGrade(j).SetListIndex(row);
    if (fromList != HeroNumList) w.HeroNum().SetListIndex(row);
}

void ShowHandOfRow(const Runtime& rt, ResultWindows& w, int fromList) {
    const int hand = HeroList(w, fromList).ListIndex() + 1;
    LoadScoreSheet(rt, w, hand);
    w.ShowScore();
}

}  // namespace tovrak
