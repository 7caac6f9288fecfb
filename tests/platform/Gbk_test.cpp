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

// Lead bytes are 0x81 to 0xFE; 0x80 is "€" on its own and 0xFF no character.
TEST(Gbk, TheBytesOutsideTheLeadRangeStandAlone) {
    EXPECT_FALSE(IsLeadByte(0x7F));
    EXPECT_FALSE(IsLeadByte(0x80));
    EXPECT_TRUE(IsLeadByte(0x81));
    EXPECT_TRUE(IsLeadByte(0xFE));
    EXPECT_FALSE(IsLeadByte(0xFF));

    struct Case {
        QByteArray bytes;
        const char* text;  // UTF-8
        qsizetype prefixOf2;
    };
    const Case cases[] = {
        {QByteArray("\x80"), "€", 1},           {QByteArray("a\x80"), "a€", 2},
        {QByteArray("\x80\xc3\xfe"), "€摸", 1},  // the pair after it stays whole
        {QByteArray("\x80\x80"), "€€", 2},      {QByteArray("\xff\x61"), "?a", 2},
        {QByteArray("\x81\x40"), "丂", 2},  // the first pair of the code page
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(FromAnsi(c.bytes), QString::fromUtf8(c.text));
        EXPECT_EQ(WholeCharsPrefix(c.bytes, 2).size(), c.prefixOf2);
    }
    EXPECT_EQ(ToAnsi(QString::fromUtf8("€摸")), QByteArray("\x80\xc3\xfe"));
    EXPECT_EQ(AnsiLength(QString::fromUtf8("a€")), 2);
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
