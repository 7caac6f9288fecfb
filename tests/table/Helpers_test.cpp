#include "table/Helpers.h"

#include <gtest/gtest.h>

#include <QTimer>

#include "support/TestRuntime.h"

namespace tovrak {
namespace {

TEST(AddWrappedText, WrapsByColumnsOfTheCodePage) {
    struct Case {
        const char* name;
        QString text;
        int width;
        QStringList lines;
    };
    const QString ten = "abcdefghij";
    const Case cases[] = {
        {"eleven single bytes", ten + "k", 10, {" abcdefghij", " k"}},
        {"exactly the width", ten, 10, {" abcdefghij"}},
        {"ends on a double-byte character", "abcdefghi" + QString::fromUtf8("中"), 10,
         {" abcdefghi" + QString::fromUtf8("中")}},
        {"double byte straddles the edge", "abcdefghi" + QString::fromUtf8("中文"), 10,
         {" abcdefghi" + QString::fromUtf8("中"), " " + QString::fromUtf8("文")}},
        {"all double byte", QString::fromUtf8("一二三四五六"), 4,
         {" " + QString::fromUtf8("一二"), " " + QString::fromUtf8("三四"), " " + QString::fromUtf8("五六")}},
        {"width one", "ab" + QString::fromUtf8("中"), 1, {" a", " b", " " + QString::fromUtf8("中")}},
        {"cut at NUL", QString("ab") + QChar(0) + "cd", 10, {" ab"}},
        {"starts with NUL", QString(QChar(0)) + "abc", 10, {}},
        {"empty", "", 10, {}},
    };
    for (const Case& c : cases) {
        PlainListBox list;
        AddWrappedText(list, c.text, c.width);
        EXPECT_EQ(list.items, c.lines) << c.name;
    }
}

TEST(Helpers, IsSingleByteChar) {
    EXPECT_TRUE(IsSingleByteChar("a"));
    EXPECT_TRUE(IsSingleByteChar(" "));
    EXPECT_FALSE(IsSingleByteChar(QString::fromUtf8("你")));
    EXPECT_FALSE(IsSingleByteChar(QString::fromUtf8("，")));
    // Not in the code page: the system's '?' takes one byte.
    EXPECT_TRUE(IsSingleByteChar(QString::fromUtf8("😀")));
}

TEST(Helpers, PadLeft) {
    EXPECT_EQ(PadLeft("ab", 5), "   ab");
    EXPECT_EQ(PadLeft("abcdef", 5), "abcdef");
    EXPECT_EQ(PadLeft("abcde", 5), "abcde");
    EXPECT_EQ(PadLeft(QString::fromUtf8("中文"), 4), "  " + QString::fromUtf8("中文"));
    EXPECT_EQ(PadLeft("", 2), "  ");
}

TEST(Helpers, MinPositiveWealth) {
    struct Case {
        std::array<std::int32_t, 4> values;
        std::int32_t expected;
    };
    for (const Case& c : {Case{{0, 3, 2, 0}, 2}, {{5, 0, 8, 3}, 3}, {{0, 0, 0, 0}, 0}, {{-4, -1, 0, -9}, 0},
                          {{7, -2, 0, 0}, 7}, {{0, 0, 0, 1}, 1}}) {
        TableState t;
        t.WealthBySeat = c.values;
        EXPECT_EQ(MinPositiveWealth(t), c.expected);
    }
}

TEST(Waits, RunOnTheManualClockWithoutRealTime) {
    test::TestRuntime t;
    const auto start = t.clock.NowMs();

    SleepSeconds(t.rt, 0.5f);
    EXPECT_EQ(t.clock.NowMs() - start, 500);

    // A responsive wait lets due timers fire; a blocking sleep does not.
    auto timer = t.clock.CreateTimer();
    int fired = 0;
    timer->OnTimer = [&] { ++fired; };
    timer->SetInterval(100);
    timer->SetEnabled(true);
    SleepSeconds(t.rt, 1.0f);
    EXPECT_EQ(fired, 0);
    WaitSeconds(t.rt, 0.35f);
    EXPECT_GE(fired, 1);

    // Queued events run inside a wait, even one of zero seconds.
    bool ran = false;
    QTimer::singleShot(0, [&] { ran = true; });
    WaitSeconds(t.rt, 0);
    EXPECT_TRUE(ran);
}

TEST(Waits, AWaitAcrossMidnightStillEnds) {
    // 23:59:59.6 on a seconds-since-midnight clock; the monotonic clock has no midnight to trip over.
    test::TestRuntime t;
    test::ManualClock late(86'399'600);
    Runtime rt(late, t.exit, t.boxes, t.random, t.rt.programFolder);
    WaitSeconds(rt, 1.0f);
    EXPECT_EQ(late.NowMs(), 86'400'600);
}

TEST(Waits, AProgramEndInsideAWaitUnwindsTheCaller) {
    test::TestRuntime t;
    auto timer = t.clock.CreateTimer();
    timer->OnTimer = [&] { t.rt.RunEntry([&] { t.rt.EndProgram(); }); };
    timer->SetInterval(50);
    timer->SetEnabled(true);
    EXPECT_THROW(WaitSeconds(t.rt, 2.0f), ProgramEnded);
    EXPECT_EQ(t.exit.codes, std::vector<int>{0});
}

}  // namespace
}  // namespace tovrak
