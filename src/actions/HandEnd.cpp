// The end of a hand as its frames come: hand-over and coins, the drawn-hand sheet, the result lines and the
// hand-over to the score sheet or the plug-in, and the ready marks.
#include "actions/HandEnd.h"

#include <algorithm>

#include "actions/HandHistory.h"
#include "actions/ScoreSheet.h"
#include "client/Client.h"
#include "client/ResultWindows.h"
#include "client/TableActions.h"
#include "protocol/HoldBack.h"
#include "table/Helpers.h"

namespace tovrak {

namespace {

// The plug-in prepares the hand's sheet: its data of the last hand go first.
void HandSheetToPlugin(Client& c) {
    PropsData& p = c.props;
    p.ScoreShowPending = -1;
    p.SheetState = 1;
    p.PropBonus.fill(0);
    p.PropSheetText.fill(QString());
    for (auto& records : p.BoxRecords) records.fill(QString());
    if (p.Running()) p.PropsPlugin->InitShowEnd();
}

}  // namespace

void SettleHandOver(Client& c, const HandOverReport& handOver, NextHandStep next) {
    const std::int64_t coins = handOver.coins;
    const std::uint8_t capFlag = handOver.capFlag;
    ArmHoldBack(c.link);
    c.link.HoldLeaveFrames = -1;
    const int r = c.table.SeatOfWind(handOver.seat & 0xF);
    c.form.HandSheetPending = 0;
    c.resultWindows->ScoreState(r).Clear();
    c.resultWindows->ScoreState(r + 4).Clear();
    c.table.Seats[static_cast<std::size_t>(r)].HandCoins = coins;
    if (++c.table.SettleFrameCount >= 4) {
        c.table.SettleFrameCount = 0;
        const bool drawn = std::all_of(c.table.Seats.begin(), c.table.Seats.end(),
                                       [](const SeatState& s) { return s.HandCoins == 0; });
        if (drawn) ShowDrawnHandSheet(c, next);
    }
    if (c.table.WealthDoubling != 0) c.results.CapFlag[static_cast<std::size_t>(r)] = capFlag;
    BringBubblesToFront(c.controls);
}

void SettleSeat(Client& c, const HandOverReport& handOver) {
    SettleHandOver(c, handOver, StartNextHandCountdown);
}

void ShowDrawnHandSheet(Client& c, NextHandStep next) {
    ShowSheetSeats(c);
    if (c.props.PropsState < 1) {
        ResultWindows& w = *c.resultWindows;
        c.table.HandInProgress = 0;
        w.HeroNum().AddItem(PadLeft(QString::number(c.table.HandCounter), 12));
        for (int i = 0; i < 4; ++i) {
            w.SetScoreNameColour(i, ColourRed);
            w.ScoreState(i).SetForeColor(ColourBlack);
            w.ScoreState(i).AddItem(QStringLiteral("      黄  庄"));
            w.ScoreState(i + 4).AddItem(QStringLiteral("最终分：0金币"));
            w.HeroGrade(i).AddItem(PadLeft(QStringLiteral("0"), 9) + QStringLiteral("金币"));
        }
        if (!c.modes.AwayMode) w.ShowScore();
        SaveScoreSheet(c.rt, w, c.results, c.table.HandCounter);
        ShowHandOverMessages(c);
        next(c, c.modes.SpecialLaunchMode ? 4 : 15);
    } else {
        c.props.BoxesPlayed = -1;
        HandSheetToPlugin(c);
    }
    c.link.HoldLeaveFrames = 0;
}

void TakeResultLineBy(Client& c, const HandResultReport& line, SheetStep layOut) {
    const int r = c.table.SeatOfWind(line.seat & 0xF);
    c.results.ResultText = line.text;
    c.results.HandResult[static_cast<std::size_t>(r)] = line.fields;
    if (++c.table.ResultFrameCount < 4) return;
    c.table.ResultFrameCount = 0;
    // Only the plug-in's path waits for the score poll: a mailbox left on after props went off would
    // otherwise lay the same sheet out a second time.
    if (c.props.PropsState < 1)
        layOut(c);
    else
        HandSheetToPlugin(c);
}

void TakeResultLine(Client& c, const HandResultReport& line) {
    TakeResultLineBy(c, line, [](Client& client) { client.tableActions->ShowScoreSheet(client); });
}

void ShowReadyMark(Client& c, const ReadyMarkReport& mark) {
    if (!mark.shown) return;
    const QByteArray& account = mark.account;
    for (int r = 0; r < 4; ++r) {
        if (c.controls.Nid[r].Caption().isEmpty()) continue;
        if (c.table.Seats[static_cast<std::size_t>(r)].Name != account) continue;
        c.controls.OK[r].SetVisible(true);
        c.controls.OK[r].BringToFront();
    }
}

}  // namespace tovrak
