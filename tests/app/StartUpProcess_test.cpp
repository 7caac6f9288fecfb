// The real program started as the lobby starts it: it connects to the game server named on its command line,
// can be found by the lobby, and a second instance ends at once.
#include <unistd.h>

#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include "platform/WindowLink.h"
#include "support/LobbySimProcess.h"
#include "support/TableSimProcess.h"

namespace tovrak {
namespace {

class ClientProcess {
public:
    explicit ClientProcess(const QString& runtimeDir) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtimeDir);
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("SDL_AUDIODRIVER"), QStringLiteral("dummy"));
        process.setProcessEnvironment(env);
        process.setProcessChannelMode(QProcess::MergedChannels);
    }
    ~ClientProcess() {
        if (process.state() != QProcess::NotRunning) {
            process.kill();
            process.waitForFinished(3000);
        }
    }
    void Start(const QString& commandLine) {
        process.start(QStringLiteral(TOVRAK_BINARY_DIR "/bin/tovrak"), {commandLine});
    }
    QProcess process;
};

TEST(StartUpProcess, ConnectsToTheServerAndIsFoundByItsProcessId) {
    QTemporaryDir runtimeDir;
    test::TableSimProcess server(QStringLiteral(TOVRAK_BINARY_DIR "/bin/tablesim"));
    // The server holds the connection long enough to look for the window: without a lobby the client ends
    // once the server closes.
    ASSERT_TRUE(server.Start(QStringLiteral("accept within=20000\nwait 5000\n")));

    ClientProcess client(runtimeDir.path());
    client.Start(QStringLiteral("player1$devkey$127.0.0.1$%1$一号桌$0$").arg(server.Port()));
    ASSERT_TRUE(client.process.waitForStarted(5000));
    const WindowLink link(WindowFolderFor(runtimeDir.path().toUtf8(), ::geteuid()));
    const QString title = QStringLiteral("tovrak-%1").arg(client.process.processId());
    EXPECT_TRUE(test::PumpUntil([&] { return link.FindWindow(title); }, 10000));

    EXPECT_EQ(server.Finish(20000), 0) << qPrintable(server.Output());
    EXPECT_TRUE(server.Output().contains(QStringLiteral("client connected")));
}

TEST(StartUpProcess, ASecondInstanceEndsAtOnce) {
    QTemporaryDir runtimeDir;
    const QString line = QStringLiteral("player1$devkey$127.0.0.1$9$一号桌$3$");  // mode 3: connects nowhere
    ClientProcess first(runtimeDir.path());
    first.Start(line);
    ASSERT_TRUE(first.process.waitForStarted(5000));
    const WindowLink link(WindowFolderFor(runtimeDir.path().toUtf8(), ::geteuid()));
    const QString title = QStringLiteral("tovrak-%1").arg(first.process.processId());
    ASSERT_TRUE(test::PumpUntil([&] { return link.FindWindow(title); }, 10000));

    ClientProcess second(runtimeDir.path());
    second.Start(line);
    ASSERT_TRUE(second.process.waitForFinished(10000));
    EXPECT_EQ(second.process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.process.exitCode(), 0) << second.process.readAll().toStdString();
    EXPECT_EQ(first.process.state(), QProcess::Running);
}

// The arguments hold the key. Between the start and the program's first own code (the loader, and the
// sanitizers' start in their build) they stand in the process list, so what is checked is that they are
// gone before start-up's first visible step, the instance lock, and that only their length is left.
TEST(StartUpProcess, TheKeyLeavesTheProcessListBeforeStartUpAndOnlyItsLengthStays) {
    QTemporaryDir runtimeDir;
    const QString program = QStringLiteral(TOVRAK_BINARY_DIR "/bin/tovrak");
    const QString line = QStringLiteral("player1$s3cr3t-key$127.0.0.1$9$一号桌$3$$0$u$pass-w0rd$");
    ClientProcess client(runtimeDir.path());
    client.Start(line);
    ASSERT_TRUE(client.process.waitForStarted(5000));
    const WindowLink link(WindowFolderFor(runtimeDir.path().toUtf8(), ::geteuid()));
    const QString lockFile = link.Folder() + QStringLiteral("/instance.lock");
    const QString title = QStringLiteral("tovrak-%1").arg(client.process.processId());
    QFile cmdline(QStringLiteral("/proc/%1/cmdline").arg(client.process.processId()));
    QByteArray shown;
    bool secretAfterLock = false;
    ASSERT_TRUE(test::PumpUntil(
        [&] {
            const bool locked = QFile::exists(lockFile);  // before the read, so the read comes after it
            if (!cmdline.open(QIODevice::ReadOnly)) return false;
            shown = cmdline.readAll();
            cmdline.close();
            if (locked && (shown.contains("s3cr3t") || shown.contains("w0rd"))) secretAfterLock = true;
            return locked && link.FindWindow(title);
        },
        10000));
    EXPECT_FALSE(secretAfterLock);
    const QByteArray argument = line.toUtf8();
    EXPECT_EQ(shown, QFile::encodeName(program) + '\0' + QByteArray(argument.size() + 1, '\0'));
}

}  // namespace
}  // namespace tovrak
