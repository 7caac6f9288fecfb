// The real program between a lobby and a table over loopback: the lobby sends it away from the table between
// hands (the leave frame reaches the server, the lobby hears the client is free), then calls it back (the
// client connects again and logs in with its login frame, and the login reply makes the table active).
#include <unistd.h>

#include <gtest/gtest.h>

#include <QProcess>
#include <QTemporaryDir>

#include "protocol/LoginFrame.h"
#include "support/ClientProcess.h"
#include "support/LobbySimProcess.h"
#include "support/TableSimProcess.h"

namespace tovrak {
namespace {

TEST(LeaveProcess, TheLobbySendsTheClientAwayAndCallsItBack) {
    QTemporaryDir runtimeDir;
    test::LobbySimProcess lobby(runtimeDir.path());
    ASSERT_TRUE(lobby.Start());

    test::TableSimProcess server(QStringLiteral(TOVRAK_BINARY_DIR "/bin/tablesim"));
    ASSERT_TRUE(
        server.Start(QStringLiteral("accept within=20000\n"
                                    "expect 18\n"
                                    "default u8@260=0x12 u8@261=0x34\n"
                                    "send 18 w1=0x1A w3=1\n"
                                    "ignore 24\n"
                                    "send 19 seat=8 text@16=\"hello\"\n"
                                    "send 19 seat=8 text@16=\"still here\"\n"
                                    "expect 16 w3=0 u8@260=0 u8@261=0 within=20000\n"
                                    "accept within=20000\n"
                                    "expect 18\n"
                                    "send 18 w1=0x1A w3=1\n"
                                    "wait 1500\n")))
        << qPrintable(server.Output());

    QProcess client;
    ASSERT_TRUE(test::StartClient(client, test::ClientEnvironment(runtimeDir.path()),
                                  test::TableCommandLine(server.Port())));
    const QString title = QStringLiteral("tovrak-%1").arg(client.processId());

    // Logged in: "connected" once for the socket and once for the login.
    const QString connected = QStringLiteral("got 0x303 0x0 0x0");
    ASSERT_TRUE(test::PumpUntil([&] { return test::CountOf(lobby.Lines(), connected) >= 2; }, 15000))
        << lobby.Lines().join('\n').toStdString();

    lobby.Command(QStringLiteral("post 0x303 ") + title);
    EXPECT_TRUE(lobby.WaitForLine(QStringLiteral("got 0x400 0x0 0x0"), 10000))
        << lobby.Lines().join('\n').toStdString();

    lobby.Command(QStringLiteral("post 0x16 ") + title);
    EXPECT_TRUE(test::PumpUntil([&] { return test::CountOf(lobby.Lines(), connected) >= 4; }, 15000))
        << lobby.Lines().join('\n').toStdString();

    EXPECT_EQ(server.Finish(20000), 0) << qPrintable(server.Output());
    const std::vector<ServerFrame> got = server.Recorded();
    ASSERT_GE(got.size(), 3u) << qPrintable(server.Output());
    const ServerFrame login = BuildLoginFrame("player1", "devkey");
    ServerFrame leave{};
    leave[3] = 16;
    EXPECT_EQ(got[0], login);
    EXPECT_EQ(got[1], leave);
    EXPECT_EQ(got[2], login);

    client.kill();
    client.waitForFinished(5000);
}

}  // namespace
}  // namespace tovrak
