// The prize display of a treasure-box round: the label's layout, the gold counted up step by step with
// halves to even, and the final lines in the label, the chat log and the message box.
#include "props/PrizeDisplay.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "support/PropsTable.h"

namespace tovrak {
namespace {

using test::PropsTable;

// Each name is two Chinese characters, four bytes in GBK. That is the NameWidth of 4 the tests
// expect, and the widths below build on it.
const QString kEast = QStringLiteral("东家");
const QString kSouth = QStringLiteral("南家");

// Seat 0 and seat 2 win 100 and 5 gold over four steps.
struct Prizes : PropsTable {
    // Row 0 of BoxRecords holds the names by seat and row 1 the prize texts. Seats 1 and 3 stay
    // without a name and without gold, so the label has two lines.
    Prizes() {
        PropsData& p = c.props;
        p.BoxRecords[0][0] = kEast;
        p.BoxRecords[0][2] = kSouth;
        p.PropBonus = {100, 0, 5, 0};
        p.BoxAnimSteps = 4;
    }
    QString Label() const { return c.controls.LbProp.Caption(); }
};

TEST(PrizeDisplay, CountsTheGoldUpWithHalvesToEvenAndEndsOnTheAmounts) {
    Prizes t;
    // The layout step has to come first: it measures the widths the later steps pad to, and leaves
    // the caption empty.
    ShowBoxResults(t.c, PrizeLayoutStep);
    EXPECT_EQ(t.c.props.CountUp.NumberWidth, 3);
    EXPECT_EQ(t.c.props.CountUp.NameWidth, 4);
    EXPECT_EQ(t.Label(), QString());
    // Step n shows (n - 1) / 4 of the amount. For 5 gold, step 2 gives 1.25, shown as 1, and step
    // 3 gives 2.5, shown as 2 because the half goes to the even number. Numbers are padded on the
    // left to three digits.
    const QString expected[] = {
        QStringLiteral("东家  0金币\r\n南家  0金币"),
        QStringLiteral("东家 25金币\r\n南家  1金币"),
        QStringLiteral("东家 50金币\r\n南家  2金币"),
    };
    for (std::int16_t step = 1; step <= 3; ++step) {
        ShowBoxResults(t.c, step);
        EXPECT_EQ(t.Label(), expected[step - 1]) << step;
    }
    // The step equal to BoxAnimSteps shows the full amounts, not the next fraction, which would be
    // 75 and 4.
    ShowBoxResults(t.c, 4);
    EXPECT_EQ(t.Label(), QStringLiteral("东家100金币\r\n南家  5金币"));
}

TEST(PrizeDisplay, TheLayoutSizesTheLabelByNamesNumbersAndItems) {
    // A gold line takes 4 bytes of name, 3 digits and 4 bytes of 金币, 11 in all. The long item has
    // 12 bytes, more than the 7 of name and digits, so the width becomes (12 + 4) x 14. Two gold
    // lines are 120 high and each item split off at the bar adds 30.
    struct Case {
        const char* name;
        const char* prizes;  // the second seat's prize text
        float width, height;
    };
    // Names of 4 bytes and 3 digits: 14 x 11 wide unless an item is longer than 7 bytes.
    static const Case cases[] = {
        {"gold only", "", 154, 120},
        {"a short item", "x", 154, 150},
        {"a long item", "金色宝箱一个|y", 14 * 16, 180},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        Prizes t;
        t.c.props.BoxRecords[1][2] = QString::fromUtf8(k.prizes);
        ShowBoxResults(t.c, PrizeLayoutStep);
        const Sprite& label = t.c.controls.LbProp;
        const auto& prompt = t.c.props.BoxLayout.PromptPosition;
        // PromptPosition gives the middle of the top edge, so a wider label grows equally to both
        // sides while its top stays put.
        EXPECT_EQ(label.Rect(), QRectF(prompt[0] - k.width / 2, prompt[1], k.width, k.height));
        EXPECT_TRUE(label.Visible());
        EXPECT_EQ(label.Alignment(), LabelAlignment::Center);
        EXPECT_EQ(label.ForeColor(), QColor(255, 255, 0));
    }
}

TEST(PrizeDisplay, OneLineOfGoldAndTheLabelIsFiftyHigh) {
    Prizes t;
    // Seat 0 still has its name but no prize, so it gets no line and its name does not add to the
    // height.
    t.c.props.PropBonus = {0, 0, 5, 0};
    ShowBoxResults(t.c, PrizeLayoutStep);
    EXPECT_EQ(t.c.controls.LbProp.Height(), 50);
    EXPECT_EQ(t.c.props.CountUp.NumberWidth, 1);
}

TEST(PrizeDisplay, PrizeTextsNegativeAndNonFiniteAmounts) {
    Prizes t;
    PropsData& p = t.c.props;
    p.BoxRecords[0][1] = QStringLiteral("西家");
    p.BoxRecords[0][3] = QStringLiteral("北家");
    // The sign counts as a character, so -30 is as wide as 100. Seat 2's amount is not a number,
    // which drops its line altogether. Seat 3 has items but no gold, so its name is not shown
    // either.
    p.PropBonus = {100, -30, std::numeric_limits<double>::quiet_NaN(), 0};
    p.BoxRecords[1][3] = QStringLiteral("道具卡|喇叭");
    ShowBoxResults(t.c, PrizeLayoutStep);
    EXPECT_EQ(p.CountUp.NumberWidth, 3);
    for (std::int16_t step = 1; step <= 3; ++step) {
        ShowBoxResults(t.c, step);
        // A negative amount stays at 0 until the last step. Ending on this line also proves that
        // the items are held back while the gold is counted.
        EXPECT_TRUE(t.Label().endsWith(QStringLiteral("\r\n西家  0金币"))) << t.Label().toStdString();
        EXPECT_FALSE(t.Label().contains(kSouth));
    }
    ShowBoxResults(t.c, 4);
    const QString final = QStringLiteral("东家100金币\r\n西家-30金币\r\n道具卡\r\n喇叭");
    EXPECT_EQ(t.Label(), final);
    // The message box takes the whole text as one item, while the chat log takes one item for each
    // line, with a space in front. A top index of 3 scrolls the log to the last of the four.
    EXPECT_EQ(t.s.window->lines[0].items, QStringList{final});
    EXPECT_EQ(t.s.chat->talk.items,
              (QStringList{QStringLiteral(" 东家100金币"), QStringLiteral(" 西家-30金币"),
                           QStringLiteral(" 道具卡"), QStringLiteral(" 喇叭")}));
    EXPECT_EQ(t.s.chat->talk.topIndex, 3);
}

TEST(PrizeDisplay, AnAmountTooLargeForAnyIntegerIsShownAsANumber) {
    Prizes t;
    // 1e30 fits no integer type, so the steps before the last must also get by without a
    // conversion to one.
    t.c.props.PropBonus = {1e30, 0, 0, 0};
    ShowBoxResults(t.c, PrizeLayoutStep);
    for (std::int16_t step = 1; step <= 4; ++step) ShowBoxResults(t.c, step);
    EXPECT_EQ(t.Label(), QStringLiteral("东家1e+30金币"));
}

}  // namespace
}  // namespace tovrak
