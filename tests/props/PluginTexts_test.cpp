// The plug-in's system lines (chat log and two-line message box) and floating texts (LbProp, timed by
// TimerProp), with every number of the plug-in checked.
#include "props/PluginTexts.h"

#include <gtest/gtest.h>

#include <QColor>
#include <cmath>
#include <limits>

#include "platform/Gbk.h"
#include "support/PropsTable.h"

namespace tovrak {
namespace {

using test::PropsTable;

// Joins the items of one message line with '/', so a text split over several items would show a
// slash and fail the comparison.
QString Line(const PropsTable& t, int line) {
    return t.s.window->lines[static_cast<std::size_t>(line)].items.join(QLatin1Char('/'));
}

// The lines fill from the top; once both are taken, the older one drops out and the newer moves
// up, so A, B, C leaves B above C.
TEST(PluginTexts, TheMessageBoxKeepsTheLastTwoLinesOneItemEach) {
    PropsTable t;
    t.c.propsServices->AddSystemMessage(t.c, QStringLiteral("A"));
    EXPECT_EQ(Line(t, 0), QStringLiteral("A"));
    EXPECT_EQ(Line(t, 1), QString());
    t.c.propsServices->AddSystemMessage(t.c, QStringLiteral("B"));
    EXPECT_EQ(Line(t, 0), QStringLiteral("A"));
    EXPECT_EQ(Line(t, 1), QStringLiteral("B"));
    t.c.propsServices->AddSystemMessage(t.c, QStringLiteral("C"));
    EXPECT_EQ(Line(t, 0), QStringLiteral("B"));
    EXPECT_EQ(Line(t, 1), QStringLiteral("C"));
}

TEST(PluginTexts, ALongSystemLineIsWholeInTheLogAndCutInTheBox) {
    PropsTable t;
    QString text;
    for (int i = 0; i < 30; ++i) text += QStringLiteral("宝箱");  // 60 characters, 120 GBK bytes
    ASSERT_EQ(text.size(), 60);
    t.c.propsServices->AddSystemMessage(t.c, text);

    const PlainListBox& log = t.s.chat->talk;
    ASSERT_GT(log.ListCount(), 2);
    QString joined;
    for (const QString& line : log.items) {
        // Each line of the log starts with one space as an indent. It is cut off again before
        // joining, so the comparison below shows that wrapping lost or doubled no character.
        EXPECT_TRUE(line.startsWith(QLatin1Char(' '))) << line.toStdString();
        // The limit counts GBK bytes: one for the indent, the columns, and one more because a
        // two-byte character may cross the last column.
        EXPECT_LE(AnsiLength(line), 1 + PropsLogColumns + 1) << line.toStdString();
        joined += line.mid(1);
    }
    EXPECT_EQ(joined, text);
    // The log is scrolled so that the newest line is at the top index.
    EXPECT_EQ(log.topIndex, log.ListCount() - 1);
    // The box is cut by characters, not bytes: 45 of the 60 remain, which is 90 GBK bytes.
    EXPECT_EQ(Line(t, 0), text.left(45));
}

TEST(PluginTexts, AFloatingTextTakesItsPlaceAndLookAndGoesAfterItsEvents) {
    PropsTable t;
    Sprite& label = t.c.controls.LbProp;
    // The rectangle comes as width, height, left, top, so {200, 40, 300, 250} becomes a label at
    // (300, 250) of 200 by 40. The style is interval, number of events, font size, colour with red
    // in the low byte, and alignment, where 0 is left, 1 right and 2 centred.
    t.c.propsServices->ShowFloatingText(t.c, QStringLiteral("恭喜发财"), {200, 40, 300, 250},
                                        {50, 40, 16, 0x0000FF, 1});
    EXPECT_EQ(label.Rect(), QRectF(300, 250, 200, 40));
    EXPECT_EQ(label.Font().pointSizeF(), 16);
    EXPECT_EQ(label.ForeColor(), QColor(255, 0, 0));  // &HFF is red
    EXPECT_EQ(label.Alignment(), LabelAlignment::Right);
    EXPECT_EQ(label.Caption(), QStringLiteral("恭喜发财"));
    EXPECT_TRUE(label.Visible());
    const SpriteLayer& pic1 = t.c.controls.Pic1;
    // The text is raised above all other sprites of the layer.
    EXPECT_EQ(pic1.ZOrderOf(label), pic1.SpriteCount() - 1);
    EXPECT_EQ(t.c.timers.TimerProp->Interval(), 50);
    EXPECT_TRUE(t.c.timers.TimerProp->Enabled());

    // 39 of the 40 events leave the text standing; the fortieth, at 2000 ms, hides it, empties the
    // caption and stops the timer.
    t.Pass(39 * 50);
    EXPECT_TRUE(label.Visible());
    EXPECT_EQ(t.c.props.FloatTextTick, 39);
    t.Pass(50);
    EXPECT_FALSE(label.Visible());
    EXPECT_EQ(label.Caption(), QString());
    EXPECT_EQ(t.c.props.FloatTextOn, 0);
    EXPECT_FALSE(t.c.timers.TimerProp->Enabled());
}

// Box animation and floating text share TimerProp, and the animation has priority: its ten events
// advance BoxAnimStep and leave FloatTextTick at 0.
TEST(PluginTexts, TheFloatingTextIsNotCountedWhileBoxesOpen) {
    PropsTable t;
    PropsData& p = t.c.props;
    t.c.propsServices->ShowFloatingText(t.c, QStringLiteral("x"), {100, 30, 10, 10}, {50, 4, 12, 0, 2});
    p.BoxAnimOn = -1;
    // Far more steps than the ten events below, so the animation cannot finish by itself during
    // the test.
    p.BoxAnimSteps = 1000;
    t.Pass(10 * 50);
    EXPECT_EQ(p.FloatTextTick, 0);
    EXPECT_EQ(p.BoxAnimStep, 10);
    p.BoxAnimOn = 0;
    // The text still gets its full four events after the pause, because none were used up while
    // the boxes were opening.
    t.Pass(4 * 50);
    EXPECT_EQ(p.FloatTextOn, 0);
    EXPECT_FALSE(t.c.controls.LbProp.Visible());
}

// The rect and style are handed over as they stand, and the style may be short or empty. The
// remaining fields are the state expected afterwards, including the label's look when nothing is
// shown.
struct StyleCase {
    const char* name;
    std::vector<double> rect;
    std::vector<std::int32_t> style;
    bool shown;
    qreal fontSize;
    QColor colour;
    LabelAlignment alignment;
    bool timed;
};

TEST(PluginTexts, ThePluginsNumbersFallBackWhereTheyCannotBeUsed) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // The label starts as designed: 12 points, yellow, centred.
    const QColor yellow(255, 255, 0);
    // Each style number falls back by itself: font size 0 keeps 12 points but the timing still
    // holds. A zero interval or repeat shows the text untimed. 0x1000000 is one above the largest
    // 24-bit colour, so the label stays yellow. Alignment 7 becomes left instead of keeping the
    // designed centring. A negative size or a NaN in the rectangle is different: then no text is
    // shown and no timer starts.
    static const StyleCase cases[] = {
        {"whole style",
         {100, 30, 5, 6},
         {50, 3, 20, 0x00FF00, 0},
         true,
         20,
         QColor(0, 255, 0),
         LabelAlignment::Left,
         true},
        {"no style", {100, 30, 5, 6}, {}, true, 12, yellow, LabelAlignment::Center, false},
        {"timing only", {100, 30, 5, 6}, {50, 3}, true, 12, yellow, LabelAlignment::Center, true},
        {"repeat 0", {100, 30, 5, 6}, {50, 0, 14}, true, 14, yellow, LabelAlignment::Center, false},
        {"interval 0", {100, 30, 5, 6}, {0, 3}, true, 12, yellow, LabelAlignment::Center, false},
        {"font size 0", {100, 30, 5, 6}, {50, 3, 0}, true, 12, yellow, LabelAlignment::Center, true},
        {"colour too large",
         {100, 30, 5, 6},
         {50, 3, 12, 0x1000000},
         true,
         12,
         yellow,
         LabelAlignment::Center,
         true},
        {"negative colour", {100, 30, 5, 6}, {50, 3, 12, -1}, true, 12, yellow, LabelAlignment::Center, true},
        {"alignment 2",
         {100, 30, 5, 6},
         {50, 3, 12, 0xFFFFFF, 2},
         true,
         12,
         QColor(255, 255, 255),
         LabelAlignment::Center,
         true},
        {"alignment 7",
         {100, 30, 5, 6},
         {50, 3, 12, 0xFF0000, 7},
         true,
         12,
         QColor(0, 0, 255),
         LabelAlignment::Left,
         true},
        {"negative width", {-1, 30, 5, 6}, {50, 3}, false, 12, yellow, LabelAlignment::Center, false},
        {"negative height", {100, -30, 5, 6}, {50, 3}, false, 12, yellow, LabelAlignment::Center, false},
        {"not a number", {100, 30, nan, 6}, {50, 3}, false, 12, yellow, LabelAlignment::Center, false},
    };
    for (const StyleCase& k : cases) {
        SCOPED_TRACE(k.name);
        // A new table for each case brings back the designed label, so no look carries over from
        // the case before.
        PropsTable t;
        Sprite& label = t.c.controls.LbProp;
        t.c.propsServices->ShowFloatingText(t.c, QStringLiteral("text"), k.rect, k.style);
        EXPECT_EQ(label.Visible(), k.shown);
        EXPECT_EQ(label.Caption(), k.shown ? QStringLiteral("text") : QString());
        EXPECT_EQ(label.Font().pointSizeF(), k.fontSize);
        EXPECT_EQ(label.ForeColor(), k.colour);
        EXPECT_EQ(label.Alignment(), k.alignment);
        EXPECT_EQ(t.c.timers.TimerProp->Enabled(), k.timed);
        EXPECT_EQ(t.c.props.FloatTextOn, k.timed ? -1 : 0);
    }
}

TEST(PluginTexts, AnUntimedTextStaysUntilTheLabelIsUsedAgain) {
    PropsTable t;
    t.c.propsServices->ShowFloatingText(t.c, QStringLiteral("stays"), {100, 30, 5, 6}, {0, 0});
    // A full minute is 1200 events at 50 ms, so a timer started by mistake would have had ample
    // time to remove the text.
    t.Pass(60'000);
    EXPECT_TRUE(t.c.controls.LbProp.Visible());
    EXPECT_EQ(t.c.controls.LbProp.Caption(), QStringLiteral("stays"));
}

}  // namespace
}  // namespace tovrak
