// The real program at a table over loopback, as the lobby starts it: the login frame goes out byte for
// byte, the accepted reply makes the table active (the lobby hears it), and with the lobby gone the
// server's close ends the program.
#include <unistd.h>

#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include "protocol/LoginFrame.h"
#include "support/ClientProcess.h"
#include "support/LobbySimProcess.h"
#include "support/TableSimProcess.h"

namespace tovrak {
namespace {

TEST(SessionProcess, LogsInBecomesActiveAndEndsWhenTheServerClosesWithoutALobby) {
    QTemporaryDir runtimeDir;
    test::LobbySimProcess lobby(runtimeDir.path());
    ASSERT_TRUE(lobby.Start());  // the lobby's window, titled as the client looks for it after start-up

    QFile script(QStringLiteral(TOVRAK_SOURCE_DIR "/tools/tablesim/scripts/server-close.tss"));
    ASSERT_TRUE(script.open(QIODevice::ReadOnly));
    test::TableSimProcess server(QStringLiteral(TOVRAK_BINARY_DIR "/bin/tablesim"));
    ASSERT_TRUE(server.Start(QString::fromUtf8(script.readAll()))) << qPrintable(server.Output());

    QProcess client;
    ASSERT_TRUE(test::StartClient(client, test::ClientEnvironment(runtimeDir.path()),
                                  test::TableCommandLine(server.Port())));

    // The lobby hears "connected" twice: when the socket connects and when the login is accepted.
    const QString connected = QStringLiteral("got 0x303 0x0 0x0");
    EXPECT_TRUE(test::PumpUntil([&] { return test::CountOf(lobby.Lines(), connected) >= 2; }, 15000))
        << lobby.Lines().join('\n').toStdString();
    EXPECT_GE(test::CountOf(lobby.Lines(), QStringLiteral("got 0x16 0x0 0x0")), 1);  // the connect polls

    // The lobby goes away before the server closes: nothing is left to go back to.
    lobby.Command(QStringLiteral("quit"));
    EXPECT_TRUE(lobby.WaitForExit());
    ASSERT_TRUE(client.waitForFinished(15000)) << client.readAll().toStdString();
    EXPECT_EQ(client.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(client.exitCode(), 0) << client.readAll().toStdString();

    EXPECT_EQ(server.Finish(5000), 0) << qPrintable(server.Output());
    const std::vector<ServerFrame> got = server.Recorded();
    ASSERT_FALSE(got.empty());
    EXPECT_EQ(got[0], BuildLoginFrame("player1", "devkey"));
}

// As root the browser engine would end the whole program once it started with its sandbox on (that only the
// user may switch off): a login reply that names an ad page leaves the pane empty, says so once, and the
// client plays on until the server closes.
TEST(SessionProcess, AsRootAnAdPageLeavesThePaneEmptyAndTheClientGoesOn) {
    if (::geteuid() != 0) GTEST_SKIP() << "only as root does the browser engine refuse to start";
    QTemporaryDir runtimeDir;
    test::TableSimProcess server(QStringLiteral(TOVRAK_BINARY_DIR "/bin/tablesim"));
    ASSERT_TRUE(
        server.Start(QStringLiteral("accept within=20000\n"
                                    "expect 18\n"
                                    "default u8@260=0x12 u8@261=0x34\n"
                                    "send 18 w1=0x1A w3=1 text@16=\"http://127.0.0.1:9/ad.html\"\n"
                                    "ignore 24\n"
                                    "wait 3000\n")))
        << qPrintable(server.Output());

    QProcess client;
    QProcessEnvironment env = test::ClientEnvironment(runtimeDir.path());
    env.remove(QStringLiteral("QTWEBENGINE_DISABLE_SANDBOX"));
    env.remove(QStringLiteral("QTWEBENGINE_CHROMIUM_FLAGS"));
    ASSERT_TRUE(test::StartClient(client, env, test::TableCommandLine(server.Port())));

    EXPECT_EQ(server.Finish(20000), 0) << qPrintable(server.Output());
    ASSERT_TRUE(client.waitForFinished(15000));
    const QString output = QString::fromUtf8(client.readAll());
    EXPECT_EQ(client.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(client.exitCode(), 0) << qPrintable(output);
    EXPECT_EQ(output.count(QStringLiteral("browser pane: ")), 1) << qPrintable(output);
    EXPECT_FALSE(output.contains(QStringLiteral("--no-sandbox"))) << qPrintable(output);
}

}  // namespace
}  // namespace tovrak
