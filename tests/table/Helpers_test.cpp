/*
 * Checks the text helpers and the search for the lowest positive wealth against inputs with known
 * results. The helpers measure text differently: wrapping counts bytes of the code page, where a
 * Chinese character takes two, while padding counts characters. Wrapped lines are gathered in a
 * PlainListBox and compared as a list.
 */
#include "table/Helpers.h"

#include <gtest/gtest.h>

namespace tovrak {
namespace {

TEST(AddWrappedText, WrapsByColumnsOfTheCodePage) {
    // An expected line starts with one blank that the width does not count. A double-byte
    // character stays whole, so a line can pass the width by one byte: nine letters and 中 make 11
    // bytes at width 10.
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
        {"ends on a double-byte character",
         "abcdefghi" + QString::fromUtf8("中"),
         10,
         {" abcdefghi" + QString::fromUtf8("中")}},
        {"double byte straddles the edge",
         "abcdefghi" + QString::fromUtf8("中文"),
         10,
         {" abcdefghi" + QString::fromUtf8("中"), " " + QString::fromUtf8("文")}},
        {"all double byte",
         QString::fromUtf8("一二三四五六"),
         4,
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
    // Two characters at width 4 get two blanks, although they already take four bytes in the code
    // page.
    EXPECT_EQ(PadLeft(QString::fromUtf8("中文"), 4), "  " + QString::fromUtf8("中文"));
    EXPECT_EQ(PadLeft("", 2), "  ");
}

TEST(Helpers, MinPositiveWealth) {
    // Zero and negative entries are skipped, and 0 is returned when nothing positive is left: {7,
    // -2, 0, 0} gives 7.
    struct Case {
        std::array<std::int32_t, 4> values;
        std::int32_t expected;
    };
    for (const Case& c : {Case{{0, 3, 2, 0}, 2},
                          {{5, 0, 8, 3}, 3},
                          {{0, 0, 0, 0}, 0},
                          {{-4, -1, 0, -9}, 0},
                          {{7, -2, 0, 0}, 7},
                          {{0, 0, 0, 1}, 1}}) {
        TableState t;
        t.WealthBySeat = c.values;
        EXPECT_EQ(MinPositiveWealth(t), c.expected);
    }
}

}  // namespace
}  // namespace tovrak
