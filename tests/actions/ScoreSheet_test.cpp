/*
 * Checks how the results of a hand become the score sheet. Each seat's result fields are turned
 * into pattern lines by ListScorePatterns, and ShowScoreSheet adds stake, subtotal, doublings,
 * totals and props lines, then settles coins and counts, writes the hand history and starts the
 * countdown to the next hand. The windows are plain objects whose lists can be read: lists 0 to 3
 * hold the seats' details, 4 to 7 their final lines. The fixture supplies a finished hand with
 * equal seats, and a test changes only the fields it is about. Because the sheet changes totals,
 * coins and props as it is shown, showing it twice settles twice.
 */
#include "actions/ScoreSheet.h"

#include <gtest/gtest.h>

#include <QFile>

#include "actions/HandHistory.h"
#include "actions/PlainTableActions.h"
#include "client/ResultWindows.h"
#include "client/WindowServices.h"
#include "observer/WatchedHand.h"
#include "platform/Gbk.h"
#include "support/ListItems.h"
#include "support/RecordingProps.h"
#include "support/TurnTable.h"
#include "table/IniFile.h"

namespace tovrak {
namespace {

using namespace ResultField;

QString U(const char* utf8) {
    return QString::fromUtf8(utf8);
}

// Lines joined by "|", with {2}, {4} and {6} for runs of spaces and {-} for a line of 26 hyphens.
QString Expand(const char* pattern) {
    // {30} is a line of 30 hyphens, whereas {3} is three spaces; the closing brace keeps the two
    // apart.
    QString s = U(pattern);
    s.replace("{-}", QString(26, '-'));
    s.replace("{30}", QString(30, '-'));
    s.replace("{6}", QString(6, ' '));
    s.replace("{3}", QString(3, ' '));
    s.replace("{4}", QString(4, ' '));
    s.replace("{2}", QString(2, ' '));
    return s;
}

// Empty lines show up as neighbouring bars, so the patterns check the number of blank lines as
// well as the text.
QString Joined(ListBox& list) {
    return test::ListItems(list).join('|');
}

// Seats by relative seat, the player at East: 0 East (8), 1 South (4), 2 West (2), 3 North (1).
constexpr std::uint8_t kWinds[4] = {8, 4, 2, 1};

// The arrays are indexed by relative seat, while robbed and liable hold a wind value: 4 there
// means the seat whose wind is 4, which is seat 1.
struct PatternCase {
    const char* name;
    int winner;
    std::array<std::int32_t, 4> patternBits;
    std::array<std::int32_t, 4> howEnded;
    std::array<std::int32_t, 4> robbed;
    std::array<std::int32_t, 4> liable;
    std::array<std::int32_t, 4> dealer;
    std::array<std::int32_t, 4> gangOpen;
    int seat;              // the list checked
    const char* expected;  // its lines
};

// The last line follows HowEnded: 1 gives 点炮, 2 自摸, 3 吃炮, and 0 and 4 a single space. Pattern
// lines have fixed slots, and a slot without a pattern mostly stays as an empty line, so a text in
// the wrong place fails as surely as a missing one.
const PatternCase kPatternCases[] = {
    {"plain win of the winner",
     0,
     {0x40, 0, 0, 0},
     {2, 0, 0, 0},
     {},
     {},
     {},
     {},
     0,
     "|||屁胡{2}|||||{6}|{2}|{-}|自摸"},
    {"pure suit with the plain-win slot",
     0,
     {0x48, 0, 0, 0},
     {3, 1, 0, 0},
     {},
     {},
     {},
     {},
     0,
     "清一色(拉子){2}× 8||||||||{6}|{2}|{-}|吃炮"},
    {"no patterns: five lines",
     0,
     {0x40, 0, 0, 0},
     {3, 1, 0, 0},
     {},
     {},
     {},
     {},
     1,
     "|||||||{6}|{6}|{2}|{-}|点炮"},
    {"single wait and all pungs without a plain-win slot",
     0,
     {0x30, 0x30, 0, 0},
     {2, 0, 0, 0},
     {},
     {},
     {},
     {},
     1,
     "|||大吊车{2}× 4|碰碰胡(拉子){2}× 8|||{6}|{6}|{2}|{-}| "},
    {"&H80 acts like &H70",
     1,
     {0, 0x80, 0, 0},
     {0, 2, 0, 0},
     {},
     {},
     {},
     {},
     1,
     "||||大吊车{2}× 4|碰碰胡(拉子){2}× 8|||{6}|{2}|{-}|自摸"},
    {"honours and mixed suit",
     0,
     {0x46, 0, 0, 0},
     {2, 0, 0, 0},
     {},
     {},
     {},
     {},
     0,
     "|混一色(拉子){2}× 8|风一色(拉子){2}× 8||||||{6}|{2}|{-}|自摸"},
    {"the winner who robbed the left seat's gang",
     0,
     {0, 0, 0, 0},
     {3, 0, 0, 0},
     {4, 0, 0, 0},
     {},
     {},
     {},
     0,
     "|||||抢杠胡 × 3 |||{6}|{2}|{-}|吃炮"},
    {"the robbed seat's line",
     0,
     {0, 0, 0, 0},
     {3, 0, 0, 0},
     {4, 0, 0, 0},
     {},
     {},
     {},
     1,
     "|||||被抢杠|||{6}|{6}|{2}|{-}| "},
    {"seat 2 names seat 1 liable: seat 1 gets the line",
     0,
     {},
     {2, 0, 0, 0},
     {},
     {0, 0, 4, 0},
     {},
     {},
     1,
     "|||||||包牌|{6}|{6}|{2}|{-}| "},
    {"seat 2 names seat 1 liable: seat 2 gets no blank",
     0,
     {},
     {2, 0, 0, 0},
     {},
     {0, 0, 4, 0},
     {},
     {},
     2,
     "||||||{6}|{6}|{2}|{-}| "},
    {"the dealer who is the winner",
     0,
     {},
     {2, 0, 0, 0},
     {},
     {},
     {1, 0, 0, 0},
     {},
     0,
     "|||||||{6}|{2}|{-}|自摸"},
    {"a dealer who is not", 0, {}, {2, 0, 0, 0}, {}, {}, {0, 1, 0, 0}, {}, 1, "|||||||庄家|{6}|{2}|{-}| "},
    {"gang open for the winner",
     0,
     {},
     {2, 0, 0, 0},
     {},
     {},
     {},
     {1, 1, 0, 0},
     0,
     "|||||||杠开{2}×4|{2}|{-}|自摸"},
    {"gang open for another seat gives no line",
     0,
     {},
     {2, 0, 0, 0},
     {},
     {},
     {},
     {1, 1, 0, 0},
     1,
     "|||||||{6}|{2}|{-}| "},
    {"how it ended 4 is one space", 0, {}, {2, 0, 0, 4}, {}, {}, {}, {}, 3, "|||||||{6}|{6}|{2}|{-}| "},
};

TEST(ListScorePatterns, EachCaseGivesThePartsLines) {
    for (const PatternCase& pc : kPatternCases) {
        SCOPED_TRACE(pc.name);
        HandResults results;
        // Fields not set by a case stay zero, and results and windows are new for each one, so no
        // line comes from the case before.
        for (std::size_t r = 0; r < 4; ++r) {
            auto& f = results.HandResult[r];
            f[PatternBits] = pc.patternBits[r];
            f[HowEnded] = pc.howEnded[r];
            f[RobbedSeatWind] = pc.robbed[r];
            f[LiableSeatWind] = pc.liable[r];
            f[DealerFlag] = pc.dealer[r];
            f[GangOpenFlag] = pc.gangOpen[r];
        }
        PlainResultWindows w;
        // The player's own wind goes in so that the winds in the fields can be turned into
        // relative seats.
        ListScorePatterns(w, results, kWinds[0], pc.winner);
        EXPECT_EQ(Joined(w.ScoreState(pc.seat)), Expand(pc.expected));
    }
}

TEST(ListScorePatterns, TheLiablePassAddsTheCounterLineToTheNamedSeat) {
    HandResults results;
    // Seat 3 names wind 2, which is seat 2. The named seat gets the line, and the seat that names
    // it ends up one line shorter than an uninvolved one.
    results.HandResult[3][CounterLiableSeatWind] = kWinds[2];
    PlainResultWindows w;
    ListScorePatterns(w, results, kWinds[0], 0);
    EXPECT_TRUE(Joined(w.ScoreState(2)).contains(U("被反包牌")));
    EXPECT_EQ(w.ScoreState(3).ListCount(), w.ScoreState(1).ListCount() - 1);
}

TEST(SheetWinner, NoHuAnnouncedTakesTheFirstSeatThatWonElseNone) {
    HandResults results;
    EXPECT_EQ(SheetWinner(2, results), 2);
    // A seat from 0 to 3 is taken as given; -1, and 7 further down, make the function search the
    // results.
    EXPECT_EQ(SheetWinner(-1, results), -1);
    results.HandResult[3][HowEnded] = 3;
    // Seat 1 comes first but has 1, the discarder's mark, so the search passes it and finds seat
    // 3.
    results.HandResult[1][HowEnded] = 1;
    EXPECT_EQ(SheetWinner(-1, results), 3);
    EXPECT_EQ(SheetWinner(7, results), 3);
}

TEST(NumberText, ShortestDecimalForm) {
    EXPECT_EQ(NumberText(0), "0");
    EXPECT_EQ(NumberText(-100), "-100");
    // One more than a signed 32-bit number can hold; it must neither wrap nor switch to an
    // exponent.
    EXPECT_EQ(NumberText(2147483648.0), "2147483648");
    EXPECT_EQ(NumberText(2.5), "2.5");
    // The largest unsigned 64-bit value: too long for plain digits, so it is shown with 15
    // significant digits and an exponent.
    EXPECT_EQ(NumberText(18446744073709551615.0), "1.84467440737096e+19");
}

// A laid-out table at the end of a hand, the sheet laid out by the real table actions.
class ScoreSheetTest : public ::testing::Test {
protected:
    ScoreSheetTest() {
        c.tableActions = std::make_unique<PlainTableActions>();
        auto w = std::make_unique<PlainResultWindows>();
        // Taken before ownership passes to the client; it stays valid as long as the client keeps
        // these windows.
        windows = w.get();
        c.resultWindows = std::move(w);
        // The hand number names the history section, so the tests that read the file look under
        // juNum:5.
        c.table.HandCounter = 5;
        c.table.HandInProgress = -1;
        c.table.Winner = 0;
        const char* names[4] = {"东家", "南家", "西家", "北家"};
        for (std::size_t r = 0; r < 4; ++r) {
            // The avatars are 0, 5, 10 and 15, different for each seat so that a mix-up would
            // show.
            c.results.SeatAvatars[r] = {U(names[r]), QString::number(r * 5)};
            c.link.PlayerInfo[r].Coins = 1000;
            c.link.PlayerInfo[r].Points = 50;
            auto& f = c.results.HandResult[r];
            f[Stake] = 100;
            // Currency 1 is shown as 金币.
            f[Currency] = 1;
        }
    }

    // A result line carries its score as eight separate bytes, lowest first, with the sign in a
    // field of its own: 1 for plus, 2 for minus. 5000 is 0x1388, so the first two bytes are 0x88
    // and 0x13 and the rest are 0.
    void Score(int r, std::uint64_t magnitude, int sign) {
        auto& f = c.results.HandResult[static_cast<std::size_t>(r)];
        for (int k = 0; k < 8; ++k)
            f[static_cast<std::size_t>(ScoreBytes + k)] =
                static_cast<std::int32_t>((magnitude >> (8 * k)) & 0xFF);
        f[ScoreSign] = sign;
    }

    // Each seat's coins for the hand, and the same as its result line's score.
    void Settle(const std::int64_t (&coins)[4]) {
        // The two amounts feed different lines: HandCoins the subtotal, the score bytes the totals
        // and the settlement. A golden case needs them to agree, so -1200 is stored as such in one
        // and as 1200 with sign 2 in the other.
        for (int r = 0; r < 4; ++r) {
            c.table.Seats[static_cast<std::size_t>(r)].HandCoins = coins[r];
            Score(r, static_cast<std::uint64_t>(coins[r] < 0 ? -coins[r] : coins[r]), coins[r] < 0 ? 2 : 1);
        }
    }

    // The final lines, the Hero grades and totals and the coins beside the seats, per seat.
    void ExpectStandings(const char* const (&finals)[4], const char* const (&grades)[4],
                         const char* const (&totals)[4], const char* const (&cash)[4]) {
        for (int r = 0; r < 4; ++r) {
            const auto u = static_cast<std::size_t>(r);
            // Lists 4 to 7 hold one final line each, so seat r is found at r + 4.
            EXPECT_EQ(windows->scoreState[u + 4].items, QStringList{U(finals[r])}) << r;
            EXPECT_EQ(windows->heroGrade[u].items, QStringList{U(grades[r])}) << r;
            EXPECT_EQ(windows->heroTotals[u], U(totals[r])) << r;
            EXPECT_EQ(c.controls.Cash[r].Caption(), U(cash[r])) << r;
        }
    }

    // Declared before c, which refers to the client inside it; members are set up in the order of
    // declaration.
    test::TurnTable tt;
    Client& c = tt.client;
    // Not owned; the client's resultWindows holds the object.
    PlainResultWindows* windows = nullptr;
};

TEST_F(ScoreSheetTest, ScoresCoinsPointsAndCountsFollowTheResultLines) {
    Score(0, 1, 1);
    Score(1, 1, 2);
    Score(2, 5000, 2);
    Score(3, 0, 0);
    c.results.HandResult[0][HowEnded] = 2;
    // Together with the loss of 5000 against 1000 coins this tries the lower ends: the coins stop
    // at 0 and the points come out at 1.
    c.link.PlayerInfo[2].Points = 10;
    // Already the largest value the counter can hold; one more would overflow, so it has to stay.
    c.link.PlayerInfo[3].Losses = std::numeric_limits<std::int32_t>::max();
    ShowScoreSheet(c);
    // The hand score keeps the full -5000 although only 1000 coins could be taken.
    EXPECT_EQ(c.results.HandScore, (std::array<double, 4>{1, -1, -5000, 0}));
    EXPECT_EQ(c.results.SessionTotal, (std::array<double, 4>{1, -1, -5000, 0}));
    EXPECT_EQ(c.link.PlayerInfo[0].Coins, 1001);
    EXPECT_EQ(c.link.PlayerInfo[2].Coins, 0);
    EXPECT_EQ(c.link.PlayerInfo[2].Points, 1);
    EXPECT_EQ(c.link.PlayerInfo[0].Wins, 1);
    EXPECT_EQ(c.link.PlayerInfo[1].Losses, 1);
    EXPECT_EQ(c.link.PlayerInfo[3].Losses, std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(windows->heroTotals[1], U("-1金币"));
    // Number and padding take nine characters: four spaces before -5000.
    EXPECT_EQ(windows->heroGrade[2].List(0), U("    -5000金币"));
    EXPECT_EQ(windows->heroNum.List(0), QString(11, ' ') + "5");
    EXPECT_EQ(c.controls.Cash[2].Caption(), U("0金币"));
    EXPECT_EQ(windows->scoreNameColours[0], ColourBlue);
}

struct SubtotalCase {
    const char* name;
    std::int64_t coins;
    const char* wealthText;
    std::int32_t wealthDoubling;
    const char* dice;
    std::uint8_t diceDoubling;
    const char* expected;  // the subtotal line, "" for none
};

// The subtotal is the hand's coins divided by the factors whose doubling is on. The factor is the
// text, not the doubling value: 1000 / (2 × 3) = 166.67 gives 167, though the wealth doubling is
// 10. Halves go to the even number, so 5 / 2 gives 2, and &H10 counts as 16, so 64 gives 4.
const SubtotalCase kSubtotals[] = {
    {"wealth and dice", 1000, "2", 10, "3", 1, "小计:167金币"},
    {"wealth alone, halves to even", 5, "2", 10, "3", 0, "小计:2金币"},
    {"dice alone", -900, "", 0, "3", 1, "小计:-300金币"},
    {"hexadecimal factor", 64, "&H10", 1, "", 0, "小计:4金币"},
    {"a zero factor gives no line", 64, "0", 1, "", 0, ""},
    {"a factor that is no number gives no line", 64, "", 0, "x", 1, ""},
    {"no doubling", 64, "2", 0, "3", 0, ""},
};

TEST_F(ScoreSheetTest, TheSubtotalLine) {
    for (const SubtotalCase& sc : kSubtotals) {
        SCOPED_TRACE(sc.name);
        // All cases run on one fixture, so the lists are emptied first; a line left by an earlier
        // case would otherwise answer the search.
        for (int k = 0; k < 8; ++k) windows->ScoreState(k).Clear();
        // All seats get the same coins, so any one detail list would do for the check.
        for (auto& s : c.table.Seats) s.HandCoins = sc.coins;
        c.table.WealthText = U(sc.wealthText);
        c.table.WealthDoubling = sc.wealthDoubling;
        c.controls.lblDifen.SetCaption(U(sc.dice));
        c.table.DiceDoubling = sc.diceDoubling;
        ShowScoreSheet(c);
        const QString detail = Joined(windows->ScoreState(1));
        if (*sc.expected)
            EXPECT_TRUE(detail.contains("|" + U(sc.expected) + "|")) << detail.toStdString();
        else
            EXPECT_FALSE(detail.contains(U("小计"))) << detail.toStdString();
        // The doubling lines depend on the flags alone. They appear even where a zero or
        // unreadable factor leaves out the subtotal.
        EXPECT_EQ(detail.contains(U("骰子加倍 ×")), sc.diceDoubling != 0);
        EXPECT_EQ(detail.contains(U("财富加倍 ×")), sc.wealthDoubling != 0);
    }
}

TEST_F(ScoreSheetTest, ANoCoinHandHasNoSubtotalOrDoublingLines) {
    // Both doublings are on with proper factors, so only the missing coins can keep the lines
    // away. It is the whole hand that counts: in the golden hand below, a seat with 0 coins still
    // gets its subtotal because others have some.
    c.table.WealthText = "2";
    c.table.WealthDoubling = 2;
    c.table.DiceDoubling = 1;
    c.controls.lblDifen.SetCaption("3");
    ShowScoreSheet(c);
    const QString detail = Joined(windows->ScoreState(0));
    EXPECT_FALSE(detail.contains(U("小计")));
    EXPECT_FALSE(detail.contains(U("加倍")));
    EXPECT_TRUE(detail.contains(U("胡牌总分：0金币")));
    EXPECT_TRUE(detail.contains(U("最终分：0金币")));
}

TEST_F(ScoreSheetTest, UnitWordsFollowTheCurrencyButTheSubtotalAlwaysSaysCoins) {
    c.results.HandResult[1][Currency] = 2;
    // The low byte is 1, and the seat is shown in coins like one with plain 1.
    c.results.HandResult[2][Currency] = 0x101;
    for (auto& s : c.table.Seats) s.HandCoins = 10;
    c.controls.lblDifen.SetCaption("2");
    c.table.DiceDoubling = 1;
    Score(1, 10, 1);
    ShowScoreSheet(c);
    EXPECT_TRUE(Joined(windows->ScoreState(1)).contains(U("胡牌总分：10金条")));
    // 10 coins over the dice factor 2; the word stays 金币 although this seat's totals are in the
    // other unit.
    EXPECT_TRUE(Joined(windows->ScoreState(1)).contains(U("小计:5金币")));
    EXPECT_EQ(windows->ScoreState(5).List(0), U("最终分：10金条"));
    EXPECT_EQ(windows->heroGrade[1].List(0), U("       10金条"));
    EXPECT_EQ(windows->ScoreState(6).List(0), U("最终分：0金币"));
}

TEST_F(ScoreSheetTest, AlignmentBlanksPutEveryTotalOnTheSameRow) {
    // Detail lists of 10, 12, 10 and 11 lines at the count: the winner (seat 0) has no dealer line, a
    // subtotal and doubling lines make up the rest.
    const QString total = U("胡牌总分：");
    // No score or coins are set, so the lists differ only through the seats' roles, and the
    // padding has to make up the difference.
    ShowScoreSheet(c);
    std::array<int, 4> rows{};
    for (int r = 0; r < 4; ++r) {
        ListBox& list = windows->ScoreState(r);
        for (int i = 0; i < list.ListCount(); ++i)
            if (list.List(i).startsWith(total)) rows[static_cast<std::size_t>(r)] = i;
    }
    EXPECT_EQ(rows[0], rows[1]);
    EXPECT_EQ(rows[1], rows[2]);
    EXPECT_EQ(rows[2], rows[3]);
}

TEST_F(ScoreSheetTest, PropsLinesColourTheListAndCountTheBonus) {
    Score(1, 100, 1);
    // A line may end in eight digits that give the list's colour, here 255 for red; they are cut
    // off before the line is shown. The other two are too short to carry them and stay whole. The
    // bars separate lines.
    c.props.PropSheetText[1] = U("宝箱奖励00000255|plain|short");
    c.props.PropBonus[1] = 50;
    c.props.BoxRecords[0][2] = "x";
    ShowScoreSheet(c);
    const QString detail = Joined(windows->ScoreState(1));
    // The detail list keeps the score without the bonus, 100, while the separate final line, the
    // session total and the coins take 100 + 50.
    EXPECT_TRUE(detail.endsWith(U("最终分：100金币||宝箱奖励|plain|short|"))) << detail.toStdString();
    EXPECT_EQ(windows->ScoreState(1).ForeColor(), ColourRed);
    EXPECT_EQ(windows->ScoreState(5).List(0), U("最终分：150金币"));
    EXPECT_EQ(c.results.SessionTotal[1], 150);
    EXPECT_EQ(c.link.PlayerInfo[1].Coins, 1150);
    // Text and bonus are used up by the sheet, so the next hand can't count them again.
    EXPECT_EQ(c.props.PropBonus[1], 0);
    EXPECT_TRUE(c.props.PropSheetText[1].isEmpty());
    EXPECT_TRUE(c.props.BoxRecords[0][2].isEmpty());
}

TEST_F(ScoreSheetTest, LevelTitlesComeFromTheDoubleBytePairs) {
    const QByteArray title = ToAnsi(U("雀圣"));
    auto& f = c.results.HandResult[2];
    // One byte goes into each field. The two characters take two bytes each in the code page, so
    // four fields are filled and the zeros after them add nothing to the title.
    for (int i = 0; i < title.size(); ++i)
        f[static_cast<std::size_t>(LevelTitleBytes + i)] = static_cast<std::uint8_t>(title[i]);
    c.results.HandResult[3][LevelTitleBytes] = 0xFF;
    c.results.HandResult[3][LevelTitleBytes + 1] = 0xFF;
    ShowScoreSheet(c);
    EXPECT_EQ(c.link.PlayerInfo[2].LevelTitle, U("雀圣"));
    EXPECT_EQ(c.controls.Level[2].Caption(), U("雀圣"));
    // A pair that is no character of the code page (0xFF is no lead byte: two bytes of their own): one
    // stand-in character.
    EXPECT_EQ(c.link.PlayerInfo[3].LevelTitle, QString(QChar::ReplacementCharacter));
    EXPECT_EQ(c.link.PlayerInfo[3].LevelTitle.size(), 1);
    // All-zero title bytes give an empty title, not a string of null characters.
    EXPECT_EQ(c.link.PlayerInfo[0].LevelTitle, "");
}

TEST_F(ScoreSheetTest, ResultTextOnlyUnderAPositiveScoreAndCappedUnderWealthDoubling) {
    Score(0, 10, 1);
    // Sign 2 makes this a loss of 10, so the result text must be missing here although the amount
    // equals the winner's.
    Score(1, 10, 2);
    c.results.ResultText = U("自摸清一色");
    c.results.CapFlag = {0, 1, 0, 0};
    // The cap line is tried under wealth doubling; seat 1 has the cap mark, seat 0 has none and
    // shows a single space there.
    c.table.WealthDoubling = 3;
    ShowScoreSheet(c);
    EXPECT_TRUE(
        Joined(windows->ScoreState(0)).contains(U("|自摸清一色|{4}| |").replace("{4}", QString(4, ' '))));
    EXPECT_FALSE(Joined(windows->ScoreState(1)).contains(U("自摸清一色")));
    EXPECT_TRUE(Joined(windows->ScoreState(1)).contains(U("|封顶|")));
}

TEST_F(ScoreSheetTest, AfterTheSheetTheHandIsOverAndTheCountdownRuns) {
    // These flags start out set, so the zeros checked below can only come from the sheet.
    c.link.HoldLeaveFrames = -1;
    c.scheduler.TaskFlag[Task::TurnCountdown] = -1;
    c.form.ButtonFlags[CommandButton::Start] = -1;
    c.form.NewHandResetDone = -1;
    ShowScoreSheet(c);
    EXPECT_TRUE(windows->scoreVisible);
    EXPECT_EQ(c.table.HandInProgress, 0);
    EXPECT_EQ(c.link.HoldLeaveFrames, 0);
    EXPECT_EQ(c.scheduler.TaskFlag[Task::TurnCountdown], 0);
    EXPECT_EQ(c.scheduler.TaskFlag[Task::ReadyCountdown], -1);
    EXPECT_EQ(c.scheduler.CountdownSeconds, 15);
    EXPECT_EQ(c.controls.Number.Caption(), "15");
    EXPECT_TRUE(c.controls.Time_Img.Visible());
    EXPECT_EQ(c.form.ButtonFlags[CommandButton::Start], 0);
    EXPECT_EQ(c.form.NewHandResetDone, 0);
    EXPECT_EQ(c.window->Sysmsg(0).List(0), U("请点击【继续】按钮继续游戏！"));
    EXPECT_EQ(c.window->Sysmsg(1).List(0), U("游戏将在15秒内开始"));
    EXPECT_EQ(c.props.SheetState, 2);
    EXPECT_EQ(windows->scoreNames[1], U("南家"));
    // Seat 2 was given avatar 10 by the fixture.
    EXPECT_EQ(windows->scoreAvatars[2], c.pictures.AvatarImageIds(10));
    classIniFile file{HandHistoryPath(c.rt)};
    // The key is matched as text, so the spaces inside the brackets belong to it.
    EXPECT_EQ(file.GetIniKey("juNum:5", "name( 3 )"), U("北家"));
}

TEST_F(ScoreSheetTest, MinimisedObserverAndAutoPlayForms) {
    auto& plain = static_cast<PlainWindowServices&>(*c.window);
    plain.minimized = true;
    // Auto play shortens the countdown from 15 seconds to 3.
    c.modes.AutoPlayMode = -1;
    ShowScoreSheet(c);
    EXPECT_FALSE(windows->scoreVisible);
    EXPECT_EQ(c.scheduler.CountdownSeconds, 3);
    // A minimised window hides the sheet, but the hand still goes into the history.
    EXPECT_TRUE(QFile::exists(HandHistoryPath(c.rt)));

    // A watched table's sheet starts no count-down.
    plain.minimized = false;
    // Cleared because the first sheet set it; the check after the watched sheet would otherwise
    // see the old value.
    c.scheduler.TaskFlag[Task::ReadyCountdown] = 0;
    ShowWatchedScoreSheet(c);
    EXPECT_TRUE(windows->scoreVisible);
    EXPECT_EQ(c.scheduler.TaskFlag[Task::ReadyCountdown], 0);
}

TEST_F(ScoreSheetTest, AnAvatarOutOfRangeShowsAvatarZero) {
    // One avatar number is out of range and the other is no number at all; both fall back to 0
    // instead of failing.
    c.results.SeatAvatars[1].PicIndex = "25";
    c.results.SeatAvatars[2].PicIndex = "";
    ShowScoreSheet(c);
    EXPECT_EQ(windows->scoreAvatars[1], c.pictures.AvatarImageIds(0));
    EXPECT_EQ(windows->scoreAvatars[2], c.pictures.AvatarImageIds(0));
}

TEST_F(ScoreSheetTest, ShutdownAfterSheetShutsThePluginDownOnce) {
    auto plugin = std::make_unique<test::RecordingPropsPlugin>();
    // Keeps the plugin's record within reach after its owner has moved into the client.
    test::RecordingPropsPlugin& p = *plugin;
    c.props.PropsPlugin = std::move(plugin);
    c.props.PropsState = PropsStates::Running;
    c.props.ShutdownAfterSheet = -1;
    ShowScoreSheet(c);
    EXPECT_EQ(p.initExit.size(), 1u);
    // An ordinary sheet leaves 2 here; the shutdown sets it back to 0.
    EXPECT_EQ(c.props.SheetState, 0);
    EXPECT_EQ(c.props.PropsState, PropsStates::NotRunning);
}

TEST_F(ScoreSheetTest, NoWinnerTakesTheFirstSeatThatWonAndLeavesWinnerAlone) {
    c.table.Winner = -1;
    c.results.HandResult[2][HowEnded] = 2;
    c.results.HandResult[2][PatternBits] = 0x40;
    ShowScoreSheet(c);
    // The seat found serves the sheet only. The pattern lines treat seat 2 as the winner, while
    // the table goes on saying that nobody announced a win.
    EXPECT_EQ(c.table.Winner, -1);
    EXPECT_TRUE(Joined(windows->ScoreState(2)).contains(U("屁胡")));
}

// A win on a discard under wealth doubling: West (seat 2) wins with a pure suit on South's (seat 1) discard,
// South is capped, the player (seat 0) deals, and West has a treasure-box block.
TEST_F(ScoreSheetTest, GoldenWinOnADiscardWithACappedLoserAndAPropsBlock) {
    // The amounts add up to 0. With the wealth factor 2 the subtotals are half of them: 800, -600
    // and 0.
    const std::int64_t coins[4] = {0, -1200, 1600, -400};
    Settle(coins);
    auto& hr = c.results.HandResult;
    c.table.Winner = 2;
    hr[2][HowEnded] = 3;
    hr[1][HowEnded] = 1;
    hr[2][PatternBits] = 0x48;
    hr[0][DealerFlag] = 1;
    c.results.CapFlag = {0, 1, 0, 0};
    c.table.WealthDoubling = 2;
    c.table.WealthText = "2";
    c.results.ResultText = U("清一色 吃炮");
    c.props.PropSheetText[2] = U("宝箱奖励 +200金币00000255");
    // The bonus lies outside the hand's score: the detail list ends with 1600, the final line
    // shows 1800.
    c.props.PropBonus[2] = 200;
    ShowScoreSheet(c);

    // The starting coins are those before the settlement, so every seat shows 1000 here while the
    // captions beside the seats already show the new amounts.
    const char* head = "{3}房间底金:{2}100|初始金币:1000| |";
    EXPECT_EQ(
        Joined(windows->ScoreState(2)),
        Expand(head) + Expand("清一色(拉子){2}× 8||||||||{6}|{2}|{-}|吃炮|{30}| |小计:800金币||财富加倍 ×2|"
                              "胡牌总分：1600金币||清一色 吃炮|{4}| |最终分：1600金币||宝箱奖励 +200金币|"));
    EXPECT_EQ(Joined(windows->ScoreState(1)),
              Expand(head) + Expand("|||||||{6}|{6}|{2}|{-}|点炮|{30}| |小计:-600金币||财富加倍 ×2|"
                                    "胡牌总分：-1200金币||{4}|封顶|{4}|最终分：-1200金币"));
    EXPECT_EQ(Joined(windows->ScoreState(0)),
              Expand(head) + Expand("|||||||庄家|{6}|{2}|{-}| |{30}| |小计:0金币||财富加倍 ×2|"
                                    "胡牌总分：0金币||{4}| |{4}|最终分：0金币"));
    EXPECT_EQ(windows->ScoreState(2).ForeColor(), ColourRed);
    EXPECT_EQ(windows->ScoreState(1).ForeColor(), ColourBlack);
    const char* finals[4] = {"最终分：0金币", "最终分：-1200金币", "最终分：1800金币", "最终分：-400金币"};
    const char* grades[4] = {"        0金币", "    -1200金币", "     1800金币", "     -400金币"};
    const char* totals[4] = {"0金币", "-1200金币", "1800金币", "-400金币"};
    // From 1000 each: 1000 - 1200 stops at 0, 1000 + 1600 + 200 makes 2800, and 1000 - 400 leaves
    // 600.
    const char* cash[4] = {"1000金币", "0金币", "2800金币", "600金币"};
    ExpectStandings(finals, grades, totals, cash);
    EXPECT_EQ(windows->heroNum.items, QStringList{QString(11, ' ') + "5"});
    EXPECT_EQ(windows->scoreNameColours[2], ColourBlue);
}

// A self-drawn win under dice and wealth doubling: South (seat 1) wins on its own draw with a plain hand,
// each other seat pays 600, the player (seat 0) deals; the dice doubled by 2, the wealth by 2. Every total
// stands on the same row, and the history keeps the lines as shown.
TEST_F(ScoreSheetTest, GoldenSelfDrawnWinUnderDiceAndWealthDoubling) {
    const std::int64_t coins[4] = {-600, 1800, -600, -600};
    Settle(coins);
    auto& hr = c.results.HandResult;
    c.table.Winner = 1;
    hr[1][HowEnded] = 2;
    hr[1][PatternBits] = 0x40;
    hr[0][DealerFlag] = 1;
    // This only switches the dice doubling on; the factor is the caption set in the next line.
    c.table.DiceDoubling = 1;
    c.controls.lblDifen.SetCaption("2");
    c.table.WealthDoubling = 2;
    c.table.WealthText = "2";
    c.results.ResultText = U("自摸 屁胡");
    ShowScoreSheet(c);

    const char* head = "{3}房间底金:{2}100|初始金币:1000| |";
    // The same for the three losers: each lost 600, and 600 / (2 × 2) makes the subtotal -150. The
    // winner's is 1800 / 4 = 450.
    const char* doubling =
        "|{30}| |小计:-150金币|骰子加倍 ×2||财富加倍 ×2|胡牌总分：-600金币||{4}| |{4}|最终分：-600金币";
    EXPECT_EQ(
        Joined(windows->ScoreState(1)),
        Expand(head) + Expand("|||屁胡{2}|||||{6}|{2}|{-}|自摸|{30}| |小计:450金币|骰子加倍 ×2||财富加倍 ×2|"
                              "胡牌总分：1800金币||自摸 屁胡|{4}| |最终分：1800金币"));
    EXPECT_EQ(Joined(windows->ScoreState(0)),
              Expand(head) + Expand("|||||||庄家|{6}|{2}|{-}| ") + Expand(doubling));
    EXPECT_EQ(Joined(windows->ScoreState(2)),
              Expand(head) + Expand("|||||||{6}|{6}|{2}|{-}| ") + Expand(doubling));
    EXPECT_EQ(Joined(windows->ScoreState(3)), Joined(windows->ScoreState(2)));
    // Three head lines, twelve pattern lines and six from the hyphens to the wealth doubling come
    // first, which puts the total at index 21.
    for (int r = 0; r < 4; ++r)
        EXPECT_EQ(windows->ScoreState(r).List(21), U("胡牌总分：") + NumberText(coins[r]) + U("金币")) << r;

    const char* finals[4] = {"最终分：-600金币", "最终分：1800金币", "最终分：-600金币", "最终分：-600金币"};
    const char* grades[4] = {"     -600金币", "     1800金币", "     -600金币", "     -600金币"};
    const char* totals[4] = {"-600金币", "1800金币", "-600金币", "-600金币"};
    const char* cash[4] = {"400金币", "2800金币", "400金币", "400金币"};
    ExpectStandings(finals, grades, totals, cash);
    EXPECT_EQ(windows->scoreNameColours[1], ColourBlue);
    EXPECT_EQ(windows->scoreNameColours[0], ColourBlack);

    // The history keeps the lines as the sheet shows them, under the hand's number.
    classIniFile file{HandHistoryPath(c.rt)};
    EXPECT_EQ(file.GetIniKey("juNum:5", "count( 1 )( 21 )"), U("胡牌总分：1800金币"));
    // The first number is the list and the second the line: list 5 is seat 1's final line, and a
    // list's first line is 0.
    EXPECT_EQ(file.GetIniKey("juNum:5", "count( 5 )( 0 )"), U("最终分：1800金币"));
    EXPECT_EQ(file.GetIniKey("juNum:5", "name( 1 )"), U("南家"));
}

}  // namespace
}  // namespace tovrak
