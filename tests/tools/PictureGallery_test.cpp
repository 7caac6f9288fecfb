// picture_gallery run as a person runs it from a shell outside a desktop session: no display, no runtime
// folder, in a folder of its own. It says nothing on standard error unless something is wrong, writes only
// the sheet it is asked for, and leaves no runtime folder behind.
#include <gtest/gtest.h>

#include <QImage>

#include "support/ToolRun.h"

namespace tovrak {
namespace {

const QString kGallery = QStringLiteral(TOVRAK_BINARY_DIR "/bin/picture_gallery");

struct GalleryCase {
    const char* args;  // split at spaces
    int exitCode;
    const char* output;   // what standard output contains
    const char* errors;   // what standard error contains; empty: nothing at all
    const char* written;  // the one file in the working folder afterwards, or empty for none
};

const GalleryCase kGalleryCases[] = {
    {"--help", 0, "--scale <N>", "", ""},
    {"-h", 0, "OUT.png", "", ""},
    {"--bogus", 2, "", "usage: picture_gallery OUT.png", ""},
    {"--scale 0 sheet.png", 2, "", "usage: picture_gallery OUT.png", ""},
    {"a.png b.png", 2, "", "usage: picture_gallery OUT.png", ""},
    {"sheet.png --width 600", 0, "sheet.png: ", "", "sheet.png"},
};

TEST(PictureGallery, WithoutADesktopItDoesWhatItIsAskedQuietly) {
    for (const GalleryCase& k : kGalleryCases) {
        SCOPED_TRACE(k.args);
        const test::ToolRun run(kGallery, QString::fromLatin1(k.args).split(QLatin1Char(' ')), 120000);
        ASSERT_TRUE(run.finished);
        EXPECT_EQ(run.exitCode, k.exitCode) << qPrintable(run.errors);
        EXPECT_TRUE(run.output.contains(QString::fromLatin1(k.output))) << qPrintable(run.output);
        if (*k.errors == '\0') {
            EXPECT_EQ(run.errors.toStdString(), "");
        } else {
            EXPECT_TRUE(run.errors.contains(QString::fromLatin1(k.errors))) << qPrintable(run.errors);
        }
        EXPECT_EQ(run.Written(), k.written);
        if (*k.written) {
            EXPECT_EQ(QImage(run.work.filePath(QString::fromLatin1(k.written))).width(), 600);
        }
        EXPECT_EQ(run.LeftInTmp(), "") << "the runtime folder is gone";
    }
}

}  // namespace
}  // namespace tovrak
