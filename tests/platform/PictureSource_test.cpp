/*
 * Looks pictures up by number and by name in a fixture folder and checks what comes back. A found
 * picture is decoded once and handed out again from one cache, which shows in QImage::cacheKey(),
 * equal for copies that share their pixels. A picture that can't be had is a null image, and the
 * last test runs a table of such lookups with a message handler in place to show that nothing is
 * logged.
 */
#include "platform/PictureSource.h"

#include <gtest/gtest.h>

#include <QStringList>

namespace tovrak {
namespace {

TEST(ResourcePictureSource, ReadsEachIdOnceAndReportsMissingOnes) {
    ResourcePictureSource source(QStringLiteral(TOVRAK_FIXTURES "/pictures/"));
    const QImage first = source.Picture(345);
    ASSERT_FALSE(first.isNull());
    EXPECT_EQ(first.size(), QSize(6, 4));
    EXPECT_EQ(first.format(), QImage::Format_ARGB32_Premultiplied);
    // The mask drops the alpha byte, leaving red 0x30, green 0x70 and blue 0xc0 to compare.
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

struct MissingPicture {
    const char* folder;  // null: the program's artwork
    int id;              // -1: look `name` up instead
    const char* name;
};

const MissingPicture kMissingPictures[] = {
    // The pair of pictures the id tables name that the artwork has no file for.
    {nullptr, 411, ""},
    {nullptr, 413, ""},
    {nullptr, -1, "no_such_picture"},
    {TOVRAK_FIXTURES "/pictures/", 347, ""},
    {TOVRAK_FIXTURES "/no_such_folder/", 345, ""},
};

QStringList& Logged() {
    static QStringList lines;
    return lines;
}

TEST(ResourcePictureSource, AMissingPictureIsANullImageAndNothingIsLogged) {
    for (const MissingPicture& m : kMissingPictures) {
        SCOPED_TRACE(testing::Message() << (m.folder ? m.folder : ":/pictures/") << " " << m.id << m.name);
        ResourcePictureSource source =
            m.folder ? ResourcePictureSource(QString::fromUtf8(m.folder)) : ResourcePictureSource();
        // The list is static and outlives a row of the table, so without this one row's lines
        // would count against the next.
        Logged().clear();
        const QtMessageHandler before = qInstallMessageHandler(
            [](QtMsgType, const QMessageLogContext&, const QString& line) { Logged() << line; });
        const QImage first = m.id >= 0 ? source.Picture(m.id) : source.Picture(QString::fromUtf8(m.name));
        // Asked a second time because a miss must stay null and quiet on a repeated lookup too.
        const QImage again = m.id >= 0 ? source.Picture(m.id) : source.Picture(QString::fromUtf8(m.name));
        qInstallMessageHandler(before);
        EXPECT_TRUE(first.isNull());
        EXPECT_TRUE(again.isNull());
        EXPECT_EQ(Logged().join(QLatin1Char('\n')).toStdString(), "");
    }
}

}  // namespace
}  // namespace tovrak
