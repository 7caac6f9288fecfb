#include "platform/Gbk.h"

#include <gtest/gtest.h>

namespace tovrak {
namespace {

TEST(Gbk, RoundTripAndByteCounts) {
    const QString text = QString::fromUtf8("本游戏需从游戏大厅中启动！abc");
    const QByteArray bytes = ToAnsi(text);
    EXPECT_EQ(bytes.size(), 13 * 2 + 3);
    EXPECT_EQ(FromAnsi(bytes), text);
    EXPECT_EQ(AnsiLength(text), 29);
    EXPECT_EQ(ToAnsi(QString::fromUtf8("你")), QByteArray("\xc4\xe3"));
    EXPECT_EQ(AnsiLength(QString::fromUtf8("请选择一个宝箱打开")), 18);
    EXPECT_EQ(AnsiLength(QString()), 0);
}

TEST(Gbk, MalformedBytesAndUnmappableCharacters) {
    // A lead byte with nothing after it.
    EXPECT_EQ(FromAnsi(QByteArray("ab\xc4")), "ab?");
    // A lead byte followed by a byte that cannot trail it.
    EXPECT_EQ(FromAnsi(QByteArray("\xc4\x0a")), "?");
    EXPECT_EQ(ToAnsi(QString::fromUtf8("a😀b")), QByteArray("a?b"));
}

TEST(Gbk, PrefixNeverSplitsACharacter) {
    const QByteArray b = ToAnsi(QString::fromUtf8("a中b"));  // 61 D6 D0 62
    EXPECT_EQ(WholeCharsPrefix(b, 2).size(), 1);
    EXPECT_EQ(WholeCharsPrefix(b, 3).size(), 3);
    EXPECT_EQ(WholeCharsPrefix(b, 10).size(), 4);
}

TEST(Gbk, FieldsEndAtTheFirstNulOrTheFieldEnd) {
    const std::uint8_t field[6] = {'a', 0xC4, 0xE3, 0, 'x', 'y'};
    EXPECT_EQ(FieldText(field, 6), QString::fromUtf8("a你"));
    EXPECT_EQ(FieldBytes(field, 6), QByteArray("a\xc4\xe3"));
    const std::uint8_t full[3] = {'a', 'b', 'c'};
    EXPECT_EQ(FieldBytes(full, 3), QByteArray("abc"));
    // A field cut after a lead byte.
    EXPECT_EQ(FieldText(field, 2), "a?");
}

}  // namespace
}  // namespace tovrak
