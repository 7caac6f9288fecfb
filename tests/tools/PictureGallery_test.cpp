// picture_gallery run as a person runs it from a shell outside a desktop session: no display, no runtime
// folder, in a folder of its own. It says nothing on standard error unless something is wrong, writes only
// the sheet it is asked for, and leaves no runtime folder behind.
#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

namespace tovrak {
namespace {

const QString kGallery = QStringLiteral(TOVRAK_BINARY_DIR "/bin/picture_gallery");

// What a desktop session sets and a shell outside one does not.
const char* const kDesktopVariables[] = {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY", "XDG_RUNTIME_DIR"};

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
        QTemporaryDir work, tmp;
        ASSERT_TRUE(work.isValid() && tmp.isValid());
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const char* name : kDesktopVariables) env.remove(QString::fromLatin1(name));
        env.insert(QStringLiteral("TMPDIR"), tmp.path());
        QProcess gallery;
        gallery.setProcessEnvironment(env);
        gallery.setWorkingDirectory(work.path());
        gallery.start(kGallery, QString::fromLatin1(k.args).split(QLatin1Char(' ')));
        ASSERT_TRUE(gallery.waitForFinished(120000));
        const QString output = QString::fromUtf8(gallery.readAllStandardOutput());
        const QString errors = QString::fromUtf8(gallery.readAllStandardError());

        EXPECT_EQ(gallery.exitCode(), k.exitCode) << qPrintable(errors);
        EXPECT_TRUE(output.contains(QString::fromLatin1(k.output))) << qPrintable(output);
        if (*k.errors == '\0') {
            EXPECT_EQ(errors.toStdString(), "");
        } else {
            EXPECT_TRUE(errors.contains(QString::fromLatin1(k.errors))) << qPrintable(errors);
        }
        const QStringList files = QDir(work.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
        EXPECT_EQ(files.join(QLatin1Char(' ')).toStdString(), k.written);
        if (*k.written) {
            EXPECT_EQ(QImage(work.filePath(QString::fromLatin1(k.written))).width(), 600);
        }
        EXPECT_EQ(QDir(tmp.path())
                      .entryList(QDir::AllEntries | QDir::NoDotAndDotDot)
                      .join(QLatin1Char(' '))
                      .toStdString(),
                  "")
            << "the runtime folder is gone";
    }
}

}  // namespace
}  // namespace tovrak
