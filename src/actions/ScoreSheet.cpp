// The score sheet: ListScorePatterns and ShowScoreSheet over the result lines, the seats' standings and the
// Score and Hero windows, and the end-of-hand steps the drawn hand shares with it.
#include "actions/ScoreSheet.h"

#include <QColor>
#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <optional>

#include "actions/HandHistory.h"
#include "actions/TurnClock.h"
#include "client/Client.h"
#include "client/PropsServices.h"
#include "client/ResultWindows.h"
#include "client/WindowServices.h"
#include "platform/Gbk.h"
#include "state/HandResults.h"
#include "table/Helpers.h"

namespace tovrak {

namespace {

using Fields = std::array<std::int32_t, HandResultFields>;

const QString kEmpty;
const QString kOneSpace = QStringLiteral(" ");
const QString kTwoSpaces = QStringLiteral("  ");
const QString kFourSpaces = QStringLiteral("    ");
const QString kSixSpaces = QStringLiteral("      ");

// The unit word of a seat: its currency's low byte 1 is coins, anything else gold bars.
QString UnitWord(const Fields& f) {
    return (f[ResultField::Currency] & 0xFF) == 1 ? QStringLiteral("金币") : QStringLiteral("金条");
}

// A factor or colour text as a number: decimal digits, or "&H" and hexadecimal digits; nullopt otherwise.
std::optional<double> TextNumber(const QString& text) {
    const QString t = text.trimmed();
    // "&H0000FF" gives 255; "&H" with no digits after it fails the conversion and gives nullopt.
    if (t.startsWith(QStringLiteral("&H"), Qt::CaseInsensitive)) {
        bool ok = false;
        const qulonglong v = t.mid(2).toULongLong(&ok, 16);
        return ok ? std::optional<double>(static_cast<double>(v)) : std::nullopt;
    }
    bool ok = false;
    const double v = t.toDouble(&ok);
    return ok && std::isfinite(v) ? std::optional<double>(v) : std::nullopt;
}

// A factor as the subtotal divides by it: a whole number (halves to even) above 0, or nullopt.
std::optional<double> Factor(const QString& text) {
    const auto v = TextNumber(text);
    if (!v) return std::nullopt;
    // "2.5" becomes 2 and "3.5" becomes 4, while "0.5" becomes 0 and so is no factor; this also
    // keeps zero out of the divisors.
    const double whole = std::nearbyint(*v);
    return whole > 0 ? std::optional<double>(whole) : std::nullopt;
}

std::int64_t RoundToInt64(double v) {
    // As a double this literal is 2^63, one more than the largest int64, so the comparison must
    // include equality: casting 2^63 itself would be undefined.
    constexpr double limit = 9223372036854775807.0;
    if (v >= limit) return std::numeric_limits<std::int64_t>::max();
    if (v <= -limit) return std::numeric_limits<std::int64_t>::min();
    return static_cast<std::int64_t>(std::nearbyint(v));
}

// The subtotal line of a seat, or nullopt where none applies.
std::optional<QString> SubtotalLine(const Client& c, bool noCoin, std::int64_t handCoins) {
    if (noCoin) return std::nullopt;
    const TableState& t = c.table;
    const QString& dice = c.controls.lblDifen.Caption();
    std::optional<double> quotient;
    // The wealth factor divides first and the dice factor after it: 240 coins with wealth 4 and
    // dice 3 give 60, then 20. With dice doubling alone the same hand gives 80. A factor in use
    // that is no positive number drops the whole line instead of being skipped. Rounding waits
    // until the end, so the intermediate quotient keeps its fraction.
    if (!t.WealthText.isEmpty() && t.WealthDoubling != 0) {
        const auto w = Factor(t.WealthText);
        if (!w) return std::nullopt;
        quotient = static_cast<double>(handCoins) / *w;
        if (t.DiceDoubling != 0) {
            const auto d = Factor(dice);
            if (!d) return std::nullopt;
            *quotient /= *d;
        }
    } else if (!dice.isEmpty() && t.DiceDoubling != 0) {
        const auto d = Factor(dice);
        if (!d) return std::nullopt;
        quotient = static_cast<double>(handCoins) / *d;
    }
    if (!quotient) return std::nullopt;
    return QStringLiteral("小计:") + QString::number(RoundToInt64(*quotient)) + QStringLiteral("金币");
}

// The level title of the double-byte pairs of fields 31 to 46, up to the first pair that starts with 0.
QString LevelTitleOf(const Fields& f) {
    QString title;
    // Sixteen fields make at most eight characters. Only the low byte of each field counts.
    for (int k = ResultField::LevelTitleBytes; k + 1 <= ResultField::LevelTitleBytes + 15; k += 2) {
        const auto first = static_cast<char>(f[static_cast<std::size_t>(k)] & 0xFF);
        if (first == 0) break;
        const char pair[2] = {first, static_cast<char>(f[static_cast<std::size_t>(k + 1)] & 0xFF)};
        const QString ch = FromAnsi(QByteArrayView(pair, 2));
        // Each pair is decoded on its own and must give exactly one character. A pair that does
        // not, such as two ASCII letters, becomes one replacement character and leaves the
        // following pairs aligned.
        title += ch.size() == 1 ? ch : QString(QChar::ReplacementCharacter);
    }
    return title;
}

// The score's magnitude lies in eight fields, lowest byte first, and its sign in a separate field
// where 2 means negative. Bytes 44, 1 and then zeros give 1 * 256 + 44 = 300, or -300 with sign 2.
// The loop runs from the highest byte down.
double HandScoreOf(const Fields& f) {
    double v = 0;
    for (int k = ResultField::ScoreBytes + 7; k >= ResultField::ScoreBytes; --k)
        v = v * 256 + (f[static_cast<std::size_t>(k)] & 0xFF);
    return f[ResultField::ScoreSign] == 2 ? -v : v;
}

// The count stops at the largest 32-bit value, since adding to it would overflow.
std::int32_t AddCount(std::int32_t count) {
    return count == std::numeric_limits<std::int32_t>::max() ? count : count + 1;
}

// The props side's lines of a seat, with its treasure-box bonus counted in.
void AddPropsLines(Client& c, int r) {
    PropsData& p = c.props;
    const auto u = static_cast<std::size_t>(r);
    ListBox& detail = c.resultWindows->ScoreState(r);
    const QStringList items = p.PropSheetText[u].split(QLatin1Char('|'));
    detail.AddItem(kEmpty);
    for (const QString& item : items) {
        // The last eight characters of an item are its colour: "abc&H0000FF" shows "abc" after
        // setting colour 255. An item whose ending is no number is shown whole. A number outside 0
        // to FFFFFF leaves the colour as it was, but is still cut off.
        const auto colour = TextNumber(item.right(8));
        if (!colour) {
            detail.AddItem(item);
            continue;
        }
        const double whole = std::nearbyint(*colour);
        if (whole >= 0 && whole <= 0xFFFFFF) detail.SetForeColor(static_cast<std::int32_t>(whole));
        detail.AddItem(item.size() >= 8 ? item.left(item.size() - 8) : item);
    }
    detail.AddItem(kEmpty);
    // The bonus goes into the hand's score, the coins and the session total together, then is
    // zeroed so that a later sheet cannot count it again. The caller writes the cash label and the
    // Hero entries after this call, so they include it.
    c.results.HandScore[u] += p.PropBonus[u];
    c.link.PlayerInfo[u].Coins += p.PropBonus[u];
    c.results.SessionTotal[u] += p.PropBonus[u];
    p.PropBonus[u] = 0;
    p.PropSheetText[u].clear();
    for (auto& records : p.BoxRecords) records.fill(QString());
}

}  // namespace

// Whole numbers below 10^15 are written as integers, which avoids exponents such as 1e+06. Others
// get up to 15 significant digits, so 2.5 stays "2.5" and 10^15 becomes "1e+15".
QString NumberText(double value) {
    if (value == std::trunc(value) && std::fabs(value) < 1e15)
        return QString::number(static_cast<std::int64_t>(value));
    return QString::number(value, 'g', 15);
}

// A winner outside 0 to 3 is looked up in the results: the first seat whose HowEnded is above 1,
// that is a win by self-draw or on a discard. The result is -1 when no seat won, and callers must
// allow for that.
int SheetWinner(int winner, const HandResults& results) {
    if (winner >= 0 && winner <= 3) return winner;
    for (int r = 0; r < 4; ++r)
        if (results.HandResult[static_cast<std::size_t>(r)][ResultField::HowEnded] > 1) return r;
    return -1;
}

// Each section is finished for all four seats before the next begins, because a section may also
// write into another seat's list, and that line must land among the lines of its own section. The
// lists can still end with different lengths; LayOutScoreSheet evens them out afterwards.
void ListScorePatterns(ResultWindows& w, const HandResults& results, std::uint8_t ownWind, int winner) {
    const auto& hr = results.HandResult;
    const std::int32_t p = winner >= 0 ? hr[static_cast<std::size_t>(winner)][ResultField::PatternBits] : 0;
    // True only for the value 64: bit 64 set and no other pattern. It is taken from the winner's
    // bits and applies to whichever seat is being listed.
    const bool plainWin = p / 16 == 4 && p % 16 == 0;
    // The result fields name seats by wind, while the lists are indexed by relative seat.
    auto seatOf = [ownWind](std::int32_t wind) {
        return RelativeSeat(ownWind, static_cast<std::uint8_t>(wind));
    };
    auto field = [&hr](int r, int k) { return hr[static_cast<std::size_t>(r)][static_cast<std::size_t>(k)]; };

    for (int r = 0; r < 4; ++r) {
        ListBox& own = w.ScoreState(r);
        // The bits are peeled off from the highest down, each half separately. For 88, low is 8
        // and high is 5: the × 8 line of bit 8, two blanks, a blank for bit 64 because the win is
        // not plain, a blank for bit 32, then the line of bit 16.
        std::int32_t low = field(r, ResultField::PatternBits) % 16;
        std::int32_t high = field(r, ResultField::PatternBits) / 16;
        if (low >= 8) {
            own.AddItem(QStringLiteral("清一色(拉子)  × 8"));
            low -= 8;
        } else {
            own.AddItem(kEmpty);
        }
        if (low >= 4) {
            own.AddItem(QStringLiteral("混一色(拉子)  × 8"));
            low -= 4;
        } else {
            own.AddItem(kEmpty);
        }
        own.AddItem(low >= 2 ? QStringLiteral("风一色(拉子)  × 8") : kEmpty);
        // Without bit 64 this step adds no line at all, not even a blank, so such a seat's list is
        // one line shorter.
        if (high >= 4) {
            own.AddItem(plainWin ? QStringLiteral("屁胡  ") : kEmpty);
            high -= 4;
        }
        if (high >= 2) {
            own.AddItem(QStringLiteral("大吊车  × 4"));
            high -= 2;
        } else {
            own.AddItem(kEmpty);
        }
        own.AddItem(high >= 1 ? QStringLiteral("碰碰胡(拉子)  × 8") : kEmpty);
    }
    for (int r = 0; r < 4; ++r) {
        const std::int32_t robbed = field(r, ResultField::RobbedSeatWind);
        // The seat that robbed the gang gets the factor, and the seat named in its field gets the
        // matching line; the others get nothing here.
        if (robbed > 0) {
            w.ScoreState(r).AddItem(QStringLiteral("抢杠胡 × 3 "));
            w.ScoreState(seatOf(robbed)).AddItem(QStringLiteral("被抢杠"));
        }
    }
    for (int r = 0; r < 4; ++r) {
        const std::int32_t liable = field(r, ResultField::LiableSeatWind);
        // The line goes to the liable seat's list, not to the list of the seat whose record names
        // it; a seat that names none gets a blank in its own.
        if (liable != 0)
            w.ScoreState(seatOf(liable)).AddItem(QStringLiteral("包牌"));
        else
            w.ScoreState(r).AddItem(kEmpty);
        const std::int32_t counter = field(r, ResultField::CounterLiableSeatWind);
        if (counter != 0)
            w.ScoreState(seatOf(counter)).AddItem(QStringLiteral("被反包牌"));
        else
            w.ScoreState(r).AddItem(kEmpty);
    }
    for (int r = 0; r < 4; ++r) {
        // The winner gets no dealer line. With winner -1 no seat is skipped.
        if (r == winner) continue;
        w.ScoreState(r).AddItem(field(r, ResultField::DealerFlag) == 0 ? kSixSpaces : QStringLiteral("庄家"));
    }
    for (int r = 0; r < 4; ++r) {
        if (field(r, ResultField::GangOpenFlag) == 0)
            w.ScoreState(r).AddItem(kSixSpaces);
        else if (r == winner)
            w.ScoreState(r).AddItem(QStringLiteral("杠开  ×4"));
    }
    for (int r = 0; r < 4; ++r) {
        w.ScoreState(r).AddItem(kTwoSpaces);
        w.ScoreState(r).AddItem(QString(26, QLatin1Char('-')));
    }
    for (int r = 0; r < 4; ++r) {
        switch (field(r, ResultField::HowEnded)) {
            case 1:
                w.ScoreState(r).AddItem(QStringLiteral("点炮"));
                break;
            case 2:
                w.ScoreState(r).AddItem(QStringLiteral("自摸"));
                break;
            case 3:
                w.ScoreState(r).AddItem(QStringLiteral("吃炮"));
                break;
            default:
                w.ScoreState(r).AddItem(kOneSpace);
                break;
        }
    }
}

void ShowHandOverMessages(Client& c) {
    ListBox& line0 = c.window->Sysmsg(0);
    line0.Clear();
    line0.AddItem(QStringLiteral("请点击【继续】按钮继续游戏！"));
    c.form.ButtonFlags[CommandButton::Start] = 0;
    c.form.NewHandResetDone = 0;
    ListBox& line1 = c.window->Sysmsg(1);
    line1.Clear();
    line1.AddItem(QStringLiteral("游戏将在15秒内开始"));
}

void StartNextHandCountdown(Client& c, std::int16_t seconds) {
    SchedulerState& s = c.scheduler;
    s.Arm(Task::ReadyCountdown);
    // The stamp and the number of seconds are recorded together, so the countdown has its start
    // and its length.
    s.ReadyStamp = c.rt.clock.NowMs();
    s.CountdownSeconds = seconds;
    TableControls& w = c.controls;
    w.Number.SetCaption(QString::number(seconds));
    w.Number.SetForeColor(QColor::fromRgb(CountdownGreen));
    w.Time_Img.SetVisible(true);
    // The picture is raised first and the number after it, so the digits lie above the picture.
    w.Time_Img.BringToFront();
    w.Number.SetVisible(true);
    w.Number.BringToFront();
}

void ShowSheetSeats(Client& c) {
    for (int r = 0; r < 4; ++r) {
        const SeatAvatar& a = c.results.SeatAvatars[static_cast<std::size_t>(r)];
        bool ok = false;
        int n = a.PicIndex.trimmed().toInt(&ok);
        // Twenty avatars, 0 to 19: " 7 " gives 7, while "25", a negative number or text that is no
        // number gives avatar 0.
        if (!ok || n < 0 || n > 19) n = 0;
        c.resultWindows->SetScoreAvatar(r, c.pictures.AvatarImageIds(n));
        c.resultWindows->SetScoreName(r, a.Name);
    }
}

// The order of the passes matters: scores are decoded first, the opening coins are listed before
// the score is added to them, and the padding comes last, when the longest list is known. The
// scores are added to running totals, so this must run once per hand.
void LayOutScoreSheet(Client& c, NextHandStep next) {
    ResultWindows& w = *c.resultWindows;
    HandResults& res = c.results;
    TableState& t = c.table;
    auto& hr = res.HandResult;
    const int winner = SheetWinner(t.Winner, res);

    bool noCoin = true;
    // Stays true only if all four seats have 0 hand coins; the subtotal and the doubling lines are
    // then left out for everyone.
    for (int r = 0; r < 4; ++r) noCoin = noCoin && t.Seats[static_cast<std::size_t>(r)].HandCoins == 0;
    int maxCount = -1;
    std::array<int, 4> count{};

    for (int r = 0; r < 4; ++r)
        if (hr[static_cast<std::size_t>(r)][ResultField::HowEnded] > 1) w.SetScoreNameColour(r, ColourBlue);
    for (int r = 0; r < 4; ++r) {
        const auto u = static_cast<std::size_t>(r);
        res.HandScore[u] = HandScoreOf(hr[u]);
        res.SessionTotal[u] += res.HandScore[u];
        c.link.PlayerInfo[u].LevelTitle = LevelTitleOf(hr[u]);
        c.controls.Level[r].SetCaption(c.link.PlayerInfo[u].LevelTitle);
    }
    w.HeroNum().AddItem(PadLeft(QString::number(t.HandCounter), 12));
    for (int r = 0; r < 4; ++r) {
        const auto u = static_cast<std::size_t>(r);
        ListBox& detail = w.ScoreState(r);
        detail.AddItem(QStringLiteral("   房间底金:  ") + QString::number(hr[u][ResultField::Stake]));
        // Shows the coins before this hand, so this pass must stay ahead of the one that adds
        // HandScore.
        detail.AddItem(QStringLiteral("初始金币:") + NumberText(c.link.PlayerInfo[u].Coins));
        detail.AddItem(kOneSpace);
    }
    ListScorePatterns(w, res, t.Own().Wind, winner);
    for (int r = 0; r < 4; ++r) w.ScoreState(r).AddItem(QString(30, QLatin1Char('-')));
    for (int r = 0; r < 4; ++r) w.ScoreState(r).AddItem(kOneSpace);

    for (int r = 0; r < 4; ++r) {
        const auto u = static_cast<std::size_t>(r);
        PlayerInfo& info = c.link.PlayerInfo[u];
        ListBox& detail = w.ScoreState(r);
        info.Coins += res.HandScore[u];
        // Coins stop at 0: 300 coins and a score of -500 leave 0.
        if (info.Coins < 0) info.Coins = 0;
        if (hr[u][ResultField::HowEnded] > 1)
            info.Wins = AddCount(info.Wins);
        else
            info.Losses = AddCount(info.Losses);
        info.Points += res.HandScore[u];
        // Points that fall below 0 become 1, unlike coins, which become 0; exactly 0 points stay
        // 0.
        if (info.Points < 0) info.Points = 1;
        if (auto line = SubtotalLine(c, noCoin, t.Seats[u].HandCoins)) detail.AddItem(*line);
        if (t.DiceDoubling != 0 && !noCoin)
            detail.AddItem(QStringLiteral("骰子加倍 ×") + c.controls.lblDifen.Caption());
        if (t.WealthDoubling != 0 && !noCoin) detail.AddItem(QStringLiteral("财富加倍 ×") + t.WealthText);
        // Taken just before the total line is added, so it is that line's index. The padding below
        // relies on this, so nothing may be inserted above it in between.
        count[u] = detail.ListCount();
        maxCount = std::max(maxCount, count[u]);
        detail.AddItem(QStringLiteral("胡牌总分：") + QString::number(t.Seats[u].HandCoins) +
                       UnitWord(hr[u]));
        detail.AddItem(kEmpty);
    }
    for (int r = 0; r < 4; ++r) {
        const auto u = static_cast<std::size_t>(r);
        ListBox& detail = w.ScoreState(r);
        if (res.HandScore[u] > 0) detail.AddItem(res.ResultText);
        detail.AddItem(kFourSpaces);
        // The cap is named only while wealth doubling is in play, even if the seat's flag is set.
        detail.AddItem(res.CapFlag[u] != 0 && t.WealthDoubling != 0 ? QStringLiteral("封顶") : kOneSpace);
    }
    for (int r = 0; r < 4; ++r) {
        const auto u = static_cast<std::size_t>(r);
        ListBox& detail = w.ScoreState(r);
        const QString unit = UnitWord(hr[u]);
        if (r != winner) detail.AddItem(kFourSpaces);
        // Written before the props bonus is added, so this line shows the score of the hand alone;
        // the lines and labels after AddPropsLines show the score with the bonus.
        detail.AddItem(QStringLiteral("最终分：") + NumberText(res.HandScore[u]) + unit);
        detail.SetForeColor(ColourBlack);
        if (!c.props.PropSheetText[u].isEmpty()) AddPropsLines(c, r);
        c.controls.Cash[r].SetCaption(NumberText(c.link.PlayerInfo[u].Coins) + unit);
        w.ScoreState(r + 4).AddItem(QStringLiteral("最终分：") + NumberText(res.HandScore[u]) + unit);
        w.HeroGrade(r).AddItem(PadLeft(NumberText(res.HandScore[u]), 9) + unit);
        w.SetHeroTotal(r, NumberText(res.SessionTotal[u]) + unit);
        // Brings the total lines of all four lists to the same row. With counts of 20 and 23, the
        // first list gets 4 blanks and the second 1, so both totals end at index 24. The blanks go
        // in above the line that precedes the total, which stays directly over it.
        for (int j = 0; j <= maxCount - count[u]; ++j) detail.InsertItem(kEmpty, count[u] + j - 1);
    }
    ShowSheetSeats(c);
    // A minimized table keeps the sheet from opening; the sheet is still filled, saved and
    // followed by the next step.
    if (!c.window->Minimized()) w.ShowScore();

    ShowHandOverMessages(c);
    t.HandInProgress = 0;
    c.scheduler.TaskFlag[Task::TurnCountdown] = 0;
    c.link.HoldLeaveFrames = 0;
    // The caller chooses what follows the sheet; ShowScoreSheet passes the countdown. It gets 3
    // seconds in auto play and 15 otherwise.
    next(c, c.modes.AutoPlayMode ? 3 : 15);
    // Saved only now, when the lists hold their props lines and padding and the results include
    // the bonuses.
    SaveScoreSheet(c.rt, w, res, t.HandCounter);

    PropsData& p = c.props;
    // A props shutdown put off until the sheet runs last, because the sheet above still reads the
    // props texts and bonuses. It is called only while PropsState is above 0, and SheetState
    // returns to 0 either way.
    if (p.ShutdownAfterSheet) {
        if (p.PropsState > 0) {
            std::int16_t flag = 0;
            c.propsServices->PropsShutdown(c, flag);
        }
        p.SheetState = 0;
    } else {
        p.SheetState = 2;
    }
}

void ShowScoreSheet(Client& c) {
    LayOutScoreSheet(c, StartNextHandCountdown);
}

}  // namespace tovrak
