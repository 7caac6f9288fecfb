// The real program in connection mode 5, as the lobby starts it, through Debian's microsocks: the login
// frame reaches the server byte for byte through the tunnel and the lobby hears that the client is connected.
#include <gtest/gtest.h>

#include <QProcess>
#include <QTemporaryDir>

#include "protocol/LoginFrame.h"
#include "support/ClientProcess.h"
#include "support/LobbySimProcess.h"
#include "support/MicrosocksProcess.h"
#include "support/TableSimProcess.h"

namespace tovrak {
namespace {

TEST(ProxyProcess, LogsInThroughMicrosocks) {
    QTemporaryDir runtimeDir;
    test::LobbySimProcess lobby(runtimeDir.path());
    ASSERT_TRUE(lobby.Start());
    test::MicrosocksProcess proxy;
    ASSERT_TRUE(proxy.Start(QStringLiteral("tovrak"), QStringLiteral("s3cret"))) << qPrintable(proxy.Error());
    test::TableSimProcess server(QStringLiteral(TOVRAK_BINARY_DIR "/bin/tablesim"));
    ASSERT_TRUE(
        server.Start(QStringLiteral("accept within=20000\n"
                                    "expect 18\n"
                                    "default u8@260=0x12 u8@261=0x34\n"
                                    "send 18 w1=0x1A w3=1\n"
                                    "ignore 24\n"
                                    "wait 2000\n")))
        << qPrintable(server.Output());

    QProcess client;
    ASSERT_TRUE(
        test::StartClient(client, test::ClientEnvironment(runtimeDir.path()),
                          QStringLiteral("player1$devkey$127.0.0.1$%1$一号桌$5$127.0.0.1$%2$tovrak$s3cret$")
                              .arg(server.Port())
                              .arg(proxy.Port())));

    // "Connected" when the tunnel opens and again when the login is accepted.
    const QString connected = QStringLiteral("got 0x303 0x0 0x0");
    EXPECT_TRUE(test::PumpUntil([&] { return lobby.Lines().count(connected) >= 2; }, 15000))
        << lobby.Lines().join('\n').toStdString();

    // Without the lobby, the server's close ends the program.
    lobby.Command(QStringLiteral("quit"));
    EXPECT_TRUE(lobby.WaitForExit());
    EXPECT_EQ(server.Finish(15000), 0) << qPrintable(server.Output());
    ASSERT_TRUE(client.waitForFinished(15000)) << client.readAll().toStdString();
    EXPECT_EQ(client.exitCode(), 0) << client.readAll().toStdString();
    const std::vector<ServerFrame> got = server.Recorded();
    ASSERT_FALSE(got.empty());
    EXPECT_EQ(got[0], BuildLoginFrame("player1", "devkey"));
}

}  // namespace
}  // namespace tovrak
