#include "platform/PictureSource.h"

#include <gtest/gtest.h>

namespace tovrak {
namespace {

TEST(ResourcePictureSource, ReadsEachIdOnceAndReportsMissingOnes) {
    ResourcePictureSource source(QStringLiteral(TOVRAK_FIXTURES "/pictures/"));
    const QImage first = source.Picture(345);
    ASSERT_FALSE(first.isNull());
    EXPECT_EQ(first.size(), QSize(6, 4));
    EXPECT_EQ(first.format(), QImage::Format_ARGB32_Premultiplied);
    EXPECT_EQ(first.pixel(0, 0) & 0xffffff, 0x3070c0u);
    EXPECT_EQ(source.Picture(345).cacheKey(), first.cacheKey());

    EXPECT_TRUE(source.Picture(346).isNull()) << "a file that is no picture";
    EXPECT_TRUE(source.Picture(347).isNull()) << "no file";
    EXPECT_TRUE(source.Picture(-1).isNull());
}

TEST(ResourcePictureSource, ReadsNamedPicturesFromTheSameFolder) {
    ResourcePictureSource source(QStringLiteral(TOVRAK_FIXTURES "/pictures/"));
    const QImage byId = source.Picture(345);
    EXPECT_EQ(source.Picture(QStringLiteral("345")).cacheKey(), byId.cacheKey()) << "one cache for both";
    EXPECT_TRUE(source.Picture(QStringLiteral("no_such_picture")).isNull());
}

}  // namespace
}  // namespace tovrak
