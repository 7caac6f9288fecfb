// The library's byte array: the spare trailing 0 of the arrays it makes, and the data it reads below a
// host's upper bound.
#include <gtest/gtest.h>

#include <QByteArray>

#include "tembo/Pellox.h"

namespace pellox {
namespace {

// Both the missing array and a host's array without elements have upper bound -1 and count 0, so
// only IsNull() tells them apart. Data() leaves out the last element whoever made the array: a
// host's 1, 2, 3 reads back as 1, 2, while the library's three bytes come back whole because the
// spare 0 follows them.
TEST(ByteArray, UpperBoundAndDataOfEachForm) {
    // Bytes 1 to 44, none of them 0, so the spare 0 behind them cannot pass for data.
    QByteArray format(44, '\0');
    for (int i = 0; i < 44; ++i) format[i] = static_cast<char>(i + 1);
    struct Case {
        const char* what;
        ByteArray array;
        bool null;
        std::int32_t ubound;
        QByteArray elements;
        QByteArray data;
    };
    const Case cases[] = {
        {"no array", ByteArray(), true, -1, QByteArray(), QByteArray()},
        {"library, no data", ByteArray::FromData(QByteArray()), false, 0, QByteArray(1, '\0'), QByteArray()},
        {"library, 3 bytes", ByteArray::FromData("abc"), false, 3, QByteArray("abc", 4), "abc"},
        {"library, a frame format", ByteArray::FromData(format), false, 44, format + QByteArray(1, '\0'),
         format},
        {"host, no elements", ByteArray::FromElements(QByteArray()), false, -1, QByteArray(), QByteArray()},
        {"host, 3 elements", ByteArray::FromElements("\x01\x02\x03"), false, 2, "\x01\x02\x03", "\x01\x02"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.array.IsNull(), c.null);
        EXPECT_EQ(c.array.UBound(), c.ubound);
        EXPECT_EQ(c.array.Count(), c.ubound + 1);
        EXPECT_EQ(c.array.Elements(), c.elements);
        EXPECT_EQ(c.array.Data(), c.data);
    }
}

TEST(ByteArray, TheLibrarysFormIsTheHostsWithTheSpareZero) {
    // The length 3 takes in the literal's closing 0, giving the elements a, b, 0.
    EXPECT_EQ(ByteArray::FromData("ab"), ByteArray::FromElements(QByteArray("ab", 3)));
    EXPECT_FALSE(ByteArray::FromData("ab") == ByteArray::FromElements("ab"));
    // Both have bound -1 and no elements, yet equality keeps null and empty apart.
    EXPECT_FALSE(ByteArray() == ByteArray::FromElements(QByteArray()));
    // The library keeps its own copy of the data.
    QByteArray source("xyz");
    const ByteArray array = ByteArray::FromData(source);
    source[0] = 'q';
    EXPECT_EQ(array.Data(), "xyz");
}

}  // namespace
}  // namespace pellox
