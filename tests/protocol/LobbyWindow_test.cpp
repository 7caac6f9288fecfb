/*
 * Checks the requests the client makes of the lobby's window, restore and minimise, against a
 * lobbysim process in a temporary window folder. A blank lobby title makes a request do nothing, a
 * title without a window ends the program with code 0, and a window that exists is waited for
 * until it answers or the send timeout runs out. Signals freeze, thaw or kill the simulator to
 * bring about the slow, hung and vanished lobby.
 */
#include <signal.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <thread>

#include "client/Client.h"
#include "protocol/LobbyLink.h"
#include "support/LobbySimProcess.h"
#include "support/ProgramClient.h"
#include "support/TestRuntime.h"

namespace tovrak {
namespace {

using test::LobbySimProcess;

class LobbyWindowTest : public ::testing::Test {
protected:
    LobbyWindowTest() : client(trt.rt) {
        client.lobby.windows = WindowLink(WindowFolderFor(runtimeDir.path().toUtf8(), ::geteuid()));
    }

    QTemporaryDir runtimeDir;
    test::TestRuntime trt;
    test::ProgramClient client;
};

// Both requests share one signature, so a test can run the same steps for each of them and use the
// name to tell failures apart.
struct Helper {
    const char* name;
    void (*call)(const LobbyLinkState&, Runtime&);
    const char* logged;  // lobbysim's line for the request
};
const Helper kHelpers[] = {
    {"restore", RestoreLobbyWindow, "got 0x112 0xf120 0x0 restore"},
    {"minimise", MinimizeLobbyWindow, "got 0x112 0xf020 0x0 minimise"},
};

TEST_F(LobbyWindowTest, WithoutALobbyTitleNothingIsNeeded) {
    // A title of spaces counts as no title, just like the empty one.
    for (const char* title : {"", "   "}) {
        client.lobby.LobbyTitle = QString::fromUtf8(title);
        for (const Helper& h : kHelpers) EXPECT_NO_THROW(h.call(client.lobby, client.rt)) << h.name;
    }
    EXPECT_FALSE(trt.Ended());
}

TEST_F(LobbyWindowTest, NoWindowWithTheTitleEndsTheProgram) {
    for (const Helper& h : kHelpers) {
        // A fresh runtime for each helper, so that its list of exit codes holds this one ending
        // and nothing from the round before.
        test::TestRuntime fresh;
        test::ProgramClient c(fresh.rt);
        c.lobby.windows = client.lobby.windows;
        c.lobby.LobbyTitle = QStringLiteral("Darno山庄");
        EXPECT_THROW(h.call(c.lobby, c.rt), ProgramEnded) << h.name;
        EXPECT_EQ(fresh.exit.codes, std::vector<int>{0}) << h.name;
    }
}

TEST_F(LobbyWindowTest, RestoreAndMinimiseReachTheLobbyAndWaitForItsAnswer) {
    LobbySimProcess lobby(runtimeDir.path());
    ASSERT_TRUE(lobby.Start());
    client.lobby.LobbyTitle = QStringLiteral("Darno山庄");
    for (const Helper& h : kHelpers) {
        // The lobby is frozen for a while: the helper must not come back before the lobby has answered.
        ASSERT_EQ(::kill(lobby.Pid(), SIGSTOP), 0);
        // h.call blocks this thread, so another one has to wake the lobby.
        std::thread thaw([pid = lobby.Pid()] {
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
            ::kill(pid, SIGCONT);
        });
        QElapsedTimer elapsed;
        elapsed.start();
        h.call(client.lobby, client.rt);
        const qint64 took = elapsed.elapsed();
        thaw.join();
        // The lobby thaws after 200 ms, but the thread starts before the clock does; the lower
        // limit of 150 leaves room for that gap.
        EXPECT_GE(took, 150) << h.name;
        // The lobby logs the request before it answers, so the line is there by now.
        EXPECT_TRUE(lobby.WaitForLine(QString::fromUtf8(h.logged), 1000)) << h.name;
    }
    EXPECT_FALSE(trt.Ended());
}

TEST_F(LobbyWindowTest, AHungLobbyCostsOneBoundedWaitAndTheClientGoesOn) {
    LobbySimProcess lobby(runtimeDir.path());
    ASSERT_TRUE(lobby.Start());
    client.lobby.LobbyTitle = QStringLiteral("Darno山庄");
    client.lobby.windows.sendTimeoutMs = 300;
    ASSERT_EQ(::kill(lobby.Pid(), SIGSTOP), 0);
    QElapsedTimer elapsed;
    elapsed.start();
    RestoreLobbyWindow(client.lobby, client.rt);
    // The lower limit proves that the wait really took place. A timeout is not treated like a
    // missing window: the program goes on.
    EXPECT_GE(elapsed.elapsed(), 300);
    EXPECT_FALSE(trt.Ended());
    ::kill(lobby.Pid(), SIGCONT);
}

// After start-up the lobby title is known; a lobby that quit or crashed ends the client at the next request.
TEST_F(LobbyWindowTest, ALobbyThatWentAwayEndsTheProgram) {
    for (const bool crash : {false, true}) {
        test::TestRuntime fresh;
        test::ProgramClient c(fresh.rt);
        c.lobby.windows = client.lobby.windows;
        c.lobby.LobbyTitle = QStringLiteral("Darno山庄");
        LobbySimProcess lobby(runtimeDir.path());
        ASSERT_TRUE(lobby.Start());
        // This request has to succeed first. It shows that the lobby was found, so the exception
        // below can only come from its going away.
        MinimizeLobbyWindow(c.lobby, c.rt);
        if (crash) {
            ::kill(lobby.Pid(), SIGKILL);  // leaves its socket file behind
        } else {
            lobby.Command(QStringLiteral("quit"));
        }
        // Without this wait the restore request could still reach a living lobby and be answered.
        ASSERT_TRUE(lobby.WaitForExit());
        EXPECT_THROW(RestoreLobbyWindow(c.lobby, c.rt), ProgramEnded) << "crash " << crash;
        EXPECT_EQ(fresh.exit.codes, std::vector<int>{0});
    }
}

}  // namespace
}  // namespace tovrak
