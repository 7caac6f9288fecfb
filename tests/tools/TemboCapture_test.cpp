// tembo_capture run from a shell outside a desktop session, asked for help or given a command line it cannot
// use: it says how it is used, opens no camera, writes no file and leaves no runtime folder behind.
#include <gtest/gtest.h>

#include "support/ToolRun.h"

namespace tovrak {
namespace {

const QString kCapture = QStringLiteral(TOVRAK_BINARY_DIR "/bin/tembo_capture");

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
        const test::ToolRun run(
            kCapture, QString::fromLatin1(k.args).split(QLatin1Char(' '), Qt::SkipEmptyParts), 60000);
        ASSERT_TRUE(run.finished);
        EXPECT_EQ(run.exitCode, k.exitCode) << qPrintable(run.output) << qPrintable(run.errors);
        EXPECT_TRUE(run.output.contains(QString::fromLatin1(k.output))) << qPrintable(run.output);
        if (*k.errors == '\0') {
            EXPECT_EQ(run.errors.toStdString(), "");
        } else {
            EXPECT_TRUE(run.errors.contains(QString::fromLatin1(k.errors))) << qPrintable(run.errors);
        }
        EXPECT_EQ(run.Written(), "") << "no file written";
        EXPECT_EQ(run.LeftInTmp(), "") << "the runtime folder is gone";
    }
}

}  // namespace
}  // namespace tovrak
