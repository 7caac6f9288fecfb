// tembo_capture run from a shell outside a desktop session, asked for help or given a command line it cannot
// use: it says how it is used, opens no camera, writes no file and leaves no runtime folder behind.
#include <gtest/gtest.h>

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>

namespace tovrak {
namespace {

const QString kCapture = QStringLiteral(TOVRAK_BINARY_DIR "/bin/tembo_capture");

// What a desktop session sets and a shell outside one does not.
const char* const kDesktopVariables[] = {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY", "XDG_RUNTIME_DIR"};

struct CaptureCase {
    const char* args;  // split at spaces
    int exitCode;
    const char* output;  // what standard output contains
    const char* errors;  // what standard error contains; empty: nothing at all
};

const CaptureCase kCaptureCases[] = {
    {"--help", 0, "OUT.bmp", ""},
    {"-h", 0, "[INDEX]", ""},
    {"--help shot.bmp", 0, "first /dev/video* node", ""},
    {"", 2, "", "usage: tembo_capture OUT.bmp [INDEX]"},
    {"--bogus", 2, "", "usage: tembo_capture OUT.bmp [INDEX]"},
    {"shot.bmp first", 2, "", "usage: tembo_capture OUT.bmp [INDEX]"},
    {"shot.bmp -1", 2, "", "usage: tembo_capture OUT.bmp [INDEX]"},
    {"shot.bmp 0 1", 2, "", "usage: tembo_capture OUT.bmp [INDEX]"},
};

TEST(TemboCapture, AskedForHelpOrGivenABadCommandLineItSaysHowItIsUsed) {
    for (const CaptureCase& k : kCaptureCases) {
        SCOPED_TRACE(k.args);
        QTemporaryDir work, tmp;
        ASSERT_TRUE(work.isValid() && tmp.isValid());
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const char* name : kDesktopVariables) env.remove(QString::fromLatin1(name));
        env.insert(QStringLiteral("TMPDIR"), tmp.path());
        QProcess capture;
        capture.setProcessEnvironment(env);
        capture.setWorkingDirectory(work.path());
        capture.start(kCapture, QString::fromLatin1(k.args).split(QLatin1Char(' '), Qt::SkipEmptyParts));
        ASSERT_TRUE(capture.waitForFinished(60000));
        const QString output = QString::fromUtf8(capture.readAllStandardOutput());
        const QString errors = QString::fromUtf8(capture.readAllStandardError());

        EXPECT_EQ(capture.exitCode(), k.exitCode) << qPrintable(output) << qPrintable(errors);
        EXPECT_TRUE(output.contains(QString::fromLatin1(k.output))) << qPrintable(output);
        if (*k.errors == '\0') {
            EXPECT_EQ(errors.toStdString(), "");
        } else {
            EXPECT_TRUE(errors.contains(QString::fromLatin1(k.errors))) << qPrintable(errors);
        }
        EXPECT_EQ(
            QDir(work.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).join(' ').toStdString(), "")
            << "no file written";
        EXPECT_EQ(QDir(tmp.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).join(' ').toStdString(),
                  "")
            << "the runtime folder is gone";
    }
}

}  // namespace
}  // namespace tovrak
