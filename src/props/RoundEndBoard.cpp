// RoundEndBoard: the props variant of the drawn hand's score sheet, over the result windows, the seats'
// coins and the session totals.
#include "props/RoundEndBoard.h"

#include <QStringList>

#include "actions/HandHistory.h"
#include "actions/ScoreSheet.h"
#include "client/Client.h"
#include "client/PropsServices.h"
#include "client/ResultWindows.h"
#include "props/PrizeDisplay.h"
#include "table/Helpers.h"

namespace tovrak {

namespace {

const QString kGold = QStringLiteral("金币");

// The seat's lines of the plug-in, between empty lines, and its gold counted in; both are used up.
void AddPropsLines(Client& c, std::size_t seat) {
    PropsData& p = c.props;
    ListBox& detail = c.resultWindows->ScoreState(static_cast<int>(seat));
    detail.AddItem(QString());
    p.PropSheetItems = p.PropSheetText[seat].split(QLatin1Char('|'));
    for (const QString& item : p.PropSheetItems) detail.AddItem(item);
    detail.AddItem(QString());
    const double gold = PrizeGold(p.PropBonus[seat]);
    c.results.HandScore[seat] += gold;
    c.link.PlayerInfo[seat].Coins += gold;
    c.results.SessionTotal[seat] += gold;
    p.PropBonus[seat] = 0;
    p.PropSheetText[seat].clear();
    for (auto& records : p.BoxRecords) records.fill(QString());
}

}  // namespace

void RoundEndBoard(Client& c) {
    ResultWindows& w = *c.resultWindows;
    HandResults& res = c.results;
    TableState& t = c.table;
    PropsData& p = c.props;

    t.HandInProgress = 0;
    w.HeroNum().AddItem(PadLeft(QString::number(t.HandCounter), 12));
    for (std::size_t seat = 0; seat < 4; ++seat) {
        const int r = static_cast<int>(seat);
        // A colour the last sheet's props lines left would tint this hand's lines.
        w.ScoreState(r).SetForeColor(ColourBlack);
        w.ScoreState(r).AddItem(QStringLiteral("      黄  庄"));
        res.HandScore[seat] = 0;
        if (!p.PropSheetText[seat].isEmpty()) AddPropsLines(c, seat);
        c.controls.Cash[r].SetCaption(NumberText(c.link.PlayerInfo[seat].Coins) + kGold);
        w.ScoreState(r + 4).AddItem(QStringLiteral("最终分：") + NumberText(res.HandScore[seat]) + kGold);
        w.HeroGrade(r).AddItem(PadLeft(NumberText(res.HandScore[seat]), 9) + kGold);
        w.SetHeroTotal(r, NumberText(res.SessionTotal[seat]) + kGold);
    }
    if (!c.modes.AwayMode) w.ShowScore();
    SaveScoreSheet(c.rt, w, res, t.HandCounter);

    if (p.ShutdownAfterSheet) {
        if (p.PropsState > 0) {
            std::int16_t flag = 0;
            c.propsServices->PropsShutdown(c, flag);
        }
        p.SheetState = 0;
    } else {
        p.SheetState = 2;
    }

    ShowHandOverMessages(c);
    StartNextHandCountdown(c, BoardCountdownSeconds);
}

}  // namespace tovrak
