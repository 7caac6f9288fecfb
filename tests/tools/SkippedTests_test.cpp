// The skipped-test log and its summary, as `./dev test` uses them: this test program runs a few cases in a
// child with TOVRAK_SKIPPED_TESTS set, and scripts/skipped-tests.sh sums the log up in one line.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

namespace tovrak {
namespace {

const QString kChildReason = QStringLiteral("runs in the child of LoadedBrowserPane.EngineTestsInAChild");

// Runs this test program with `filter`, logging its skipped cases into `log`; returns its exit code.
int RunLogged(const QString& filter, const QString& log, const QString& runtimeFolder) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtimeFolder);
    // The cases below skip in a plain run: not in the engine's child, no screenshot folder.
    env.remove(QStringLiteral("TOVRAK_ENGINE_CHILD"));
    env.remove(QStringLiteral("TOVRAK_SCREENSHOTS"));
    env.insert(QStringLiteral("TOVRAK_SKIPPED_TESTS"), log);
    QProcess child;
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=") + filter});
    if (!child.waitForFinished(120000)) {
        child.kill();
        child.waitForFinished();
        return -1;
    }
    return child.exitStatus() == QProcess::NormalExit ? child.exitCode() : -1;
}

QString Summary(const QString& log) {
    QProcess script;
    script.start(QStringLiteral(TOVRAK_SOURCE_DIR "/scripts/skipped-tests.sh"), {log});
    if (!script.waitForFinished(30000)) return QStringLiteral("(the script did not end)");
    return QString::fromUtf8(script.readAllStandardOutput());
}

struct SkipCase {
    const char* filter;
    int engineCases;           // how many of the engine's cases the filter takes in, all skipped
    const char* otherReasons;  // the summary's reasons after the engine's, as the script writes them
    int others;
};

const SkipCase kSkipCases[] = {
    // Passed cases leave no line.
    {"ResourcePictureSource.ReadsNamedPicturesFromTheSameFolder", 0, "", 0},
    // The most common reason first; a tie goes by the reason's text.
    {"LoadedBrowserPaneEngine.*:SpriteSurface.ScreenshotOfSortedHands:ResetTableAndBuildWall."
     "ScreenshotOfTheWall:"
     "ResourcePictureSource.ReadsNamedPicturesFromTheSameFolder",
     -1,
     " | 1 × set TOVRAK_SCREENSHOTS to a folder to save the picture"
     " | 1 × set TOVRAK_SCREENSHOTS to a folder to save the pictures",
     2},
};

TEST(SkippedTests, TheRunEndsWithOneLineSayingHowManyCasesSkippedAndWhy) {
    for (const SkipCase& k : kSkipCases) {
        SCOPED_TRACE(k.filter);
        QTemporaryDir dir;
        const QString log = dir.filePath(QStringLiteral("skipped-tests.txt"));
        ASSERT_EQ(RunLogged(QString::fromLatin1(k.filter), log, dir.path()), 0);

        QFile file(log);
        QStringList lines;
        if (file.open(QIODevice::ReadOnly))
            lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        int engine = 0;
        for (const QString& line : lines) {
            const QStringList fields = line.split(QLatin1Char('\t'));
            ASSERT_EQ(fields.size(), 2) << qPrintable(line);
            if (fields[0].startsWith(QLatin1String("LoadedBrowserPaneEngine."))) {
                EXPECT_EQ(fields[1].toStdString(), kChildReason.toStdString());
                ++engine;
            }
        }
        if (k.engineCases >= 0)
            EXPECT_EQ(engine, k.engineCases);
        else
            EXPECT_GT(engine, 2) << "the engine's cases outnumber the others";
        EXPECT_EQ(lines.size(), engine + k.others);

        const QString expected = lines.isEmpty()
                                     ? QStringLiteral("No test case skipped.\n")
                                     : QStringLiteral("Skipped %1 test cases: %2 × %3%4 (each case in %5)\n")
                                           .arg(lines.size())
                                           .arg(engine)
                                           .arg(kChildReason, QString::fromUtf8(k.otherReasons), log);
        EXPECT_EQ(Summary(log).toStdString(), expected.toStdString());
    }
}

}  // namespace
}  // namespace tovrak
