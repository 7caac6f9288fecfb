// The demo host run as a person would run it without a display: it joins its sender and receiver through
// its own rendezvoussim on 127.0.0.1 and writes what both windows show once frames have arrived.
#include <gtest/gtest.h>

#include <signal.h>

#include <QDeadlineTimer>
#include <QDir>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

namespace pellox::test {
namespace {

TEST(TemboDemo, WritesTheReceiversPictureOfTheSyntheticSource) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString shot = dir.filePath(QStringLiteral("demo.png"));
    QProcess demo;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    demo.setProcessEnvironment(env);
    demo.start(QStringLiteral(TEMBODEMO_PROGRAM), {QStringLiteral("--screenshot"), shot});
    ASSERT_TRUE(demo.waitForFinished(60'000)) << "the demo did not end";
    ASSERT_EQ(demo.exitCode(), 0) << demo.readAllStandardError().toStdString();

    const QImage picture(shot);
    ASSERT_FALSE(picture.isNull());
    // The receiver's half shows the source's colour bars: many colours, not one fill.
    const QImage receiver = picture.copy(picture.width() / 2, 0, picture.width() / 2, picture.height());
    QSet<QRgb> colours;
    for (int y = 0; y < receiver.height(); y += 4)
        for (int x = 0; x < receiver.width(); x += 4) colours.insert(receiver.pixel(x, y));
    EXPECT_GT(colours.size(), 20);
}

// What a desktop session sets and a shell outside one does not.
const char* const kDesktopVariables[] = {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY", "XDG_RUNTIME_DIR"};

// Started from a shell outside a desktop session (no display, no platform asked for, no runtime folder), it
// runs offscreen, writes its screenshot to tembodemo.png where it was started, and says nothing on standard
// error.
TEST(TemboDemo, WithoutADisplayRunsOffscreenAndQuietly) {
    QTemporaryDir work;
    ASSERT_TRUE(work.isValid());
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name : kDesktopVariables) env.remove(QString::fromLatin1(name));
    QProcess demo;
    demo.setProcessEnvironment(env);
    demo.setWorkingDirectory(work.path());
    demo.start(QStringLiteral(TEMBODEMO_PROGRAM), QStringList());
    ASSERT_TRUE(demo.waitForFinished(60'000)) << "the demo did not end";
    const QString errors = QString::fromUtf8(demo.readAllStandardError());
    EXPECT_EQ(demo.exitCode(), 0) << qPrintable(errors);
    EXPECT_EQ(errors.toStdString(), "");
    EXPECT_FALSE(QImage(work.filePath(QStringLiteral("tembodemo.png"))).isNull());
}

// The sockets a process holds: the demo's rendezvous server and its two transport controls are open once it
// waits for frames.
int SocketCount(qint64 pid) {
    int sockets = 0;
    const QDir fds(QStringLiteral("/proc/%1/fd").arg(pid));
    for (const QFileInfo& fd : fds.entryInfoList(QDir::System | QDir::NoDotAndDotDot))
        if (fd.symLinkTarget().contains(QLatin1String("socket:["))) ++sockets;
    return sockets;
}

struct KillCase {
    int signal;
    bool waiting;  // killed once it waits for frames, else as soon as its runtime folder is there
};

const KillCase kKillCases[] = {{SIGTERM, false}, {SIGINT, false}, {SIGTERM, true}, {SIGINT, true}};

// Killed (a kill, Ctrl+C) on its way up or while it waits for frames, the demo takes down the runtime folder
// it made for itself (none was set), writes no screenshot, and ends as killed by that signal.
TEST(TemboDemo, KilledItLeavesNoRuntimeFolderBehind) {
    for (const KillCase& k : kKillCases) {
        SCOPED_TRACE(testing::Message() << "signal " << k.signal << (k.waiting ? ", waiting" : ", starting"));
        QTemporaryDir work, tmp;
        ASSERT_TRUE(work.isValid() && tmp.isValid());
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const char* name : kDesktopVariables) env.remove(QString::fromLatin1(name));
        env.insert(QStringLiteral("TMPDIR"), tmp.path());
        QProcess demo;
        demo.setProcessEnvironment(env);
        demo.setWorkingDirectory(work.path());
        // More frames than it can wait for: it runs until the signal.
        demo.start(QStringLiteral(TEMBODEMO_PROGRAM), {QStringLiteral("--frames"), QStringLiteral("100000")});
        ASSERT_TRUE(demo.waitForStarted());
        const QDir runtime(tmp.path());
        const QDeadlineTimer deadline(30'000);
        auto ready = [&] {
            if (runtime.isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot)) return false;
            return !k.waiting || SocketCount(demo.processId()) >= 3;
        };
        while (!ready() && !deadline.hasExpired() && demo.state() == QProcess::Running) QThread::msleep(10);
        ASSERT_TRUE(ready()) << "the demo did not come up";
        ASSERT_EQ(kill(static_cast<pid_t>(demo.processId()), k.signal), 0);
        ASSERT_TRUE(demo.waitForFinished(20'000)) << "the signal did not end the demo";
        EXPECT_EQ(demo.exitStatus(), QProcess::CrashExit);
        EXPECT_EQ(demo.exitCode(), k.signal);
        EXPECT_EQ(runtime.entryList(QDir::AllEntries | QDir::NoDotAndDotDot).join(' ').toStdString(), "")
            << "the runtime folder is gone";
        EXPECT_FALSE(QFile::exists(work.filePath(QStringLiteral("tembodemo.png"))));
    }
}

}  // namespace
}  // namespace pellox::test
