/*
 * Checks the message link between the client and the lobby in both directions, with windows found
 * by their titles. The fixture gives the client a window folder under a temporary directory; a
 * lobbysim process, or a second WindowLink on the same folder, then plays the lobby. Messages go
 * through LobbyWindowProc to a recording handler, and the tests compare its list of calls.
 * Listening has to start first, because a title can be found only while the client listens under
 * it.
 */
#include <unistd.h>

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "client/Client.h"
#include "protocol/LobbyLink.h"
#include "support/LobbySimProcess.h"
#include "support/ProgramClient.h"
#include "support/RecordingLobbyHandler.h"
#include "support/TestRuntime.h"
#include "window/LobbyMessages.h"

namespace tovrak {
namespace {

using test::LobbySimProcess;
using test::PumpUntil;
using Call = test::RecordingLobbyHandler::Call;

class LobbyLinkTest : public ::testing::Test {
protected:
    LobbyLinkTest() : client(trt.rt) {
        // The folder is derived from this test's own directory and the effective user id, so
        // windows of other tests or of a running client are not found here.
        client.lobby.windows = WindowLink(WindowFolderFor(runtimeDir.path().toUtf8(), ::geteuid()));
        auto h = std::make_unique<test::RecordingLobbyHandler>();
        // Taken before the move: afterwards client.lobbyMessages owns the handler, and this
        // pointer is good only as long as that object lives.
        handler = h.get();
        client.lobbyMessages = std::move(h);
    }

    // Declaration order matters: client is built on trt.rt, so trt must come before it, and the
    // directory, being first, is removed last.
    QTemporaryDir runtimeDir;
    test::TestRuntime trt;
    test::ProgramClient client;
    test::RecordingLobbyHandler* handler;
};

TEST_F(LobbyLinkTest, TheLobbysMessagesReachTheWindowProcedureInOrder) {
    QString error;
    ASSERT_TRUE(ListenForLobby(client.lobby, LobbyWindowProc(client), QStringLiteral("麻将桌 3"), &error))
        << error.toStdString();
    EXPECT_EQ(OwnWindowTitle(), QStringLiteral("tovrak-%1").arg(::getpid()));

    LobbySimProcess lobby(runtimeDir.path());
    ASSERT_TRUE(lobby.Start({QStringLiteral("--client"), OwnWindowTitle()}));
    for (const char* m : {"0x16", "0x303", "0x400", "0x465"}) lobby.Command(QStringLiteral("post %1").arg(m));
    ASSERT_TRUE(PumpUntil([&] { return handler->calls.size() == 4; }));
    // The same window, found by its caption (order holds per title, so this one goes after the others).
    lobby.Command(QStringLiteral("post 0x465 麻将桌 3"));
    // No window has this caption, so this post must add no call: five are expected below, not six.
    lobby.Command(QStringLiteral("post 0x16 麻将桌 4"));
    ASSERT_TRUE(lobby.WaitForLine(QStringLiteral("no window 麻将桌 4")));
    ASSERT_TRUE(PumpUntil([&] { return handler->calls.size() == 5; }));
    EXPECT_EQ(handler->calls,
              (std::vector<Call>{{0x16, 0, 0}, {0x303, 0, 0}, {0x400, 0, 0}, {0x465, 0, 0}, {0x465, 0, 0}}));
    EXPECT_TRUE(lobby.HasLine(QStringLiteral("posted 0x303 to %1").arg(OwnWindowTitle())));
}

TEST_F(LobbyLinkTest, TheCaptionListenerFollowsTheCaption) {
    const WindowLink& link = client.lobby.windows;
    ASSERT_TRUE(ListenForLobby(client.lobby, LobbyWindowProc(client), QString()));
    EXPECT_TRUE(link.FindWindow(OwnWindowTitle()));
    ASSERT_TRUE(SetListenCaption(client.lobby, LobbyWindowProc(client), QStringLiteral("Tolvan 1")));
    EXPECT_TRUE(link.FindWindow(QStringLiteral("Tolvan 1")));
    ASSERT_TRUE(SetListenCaption(client.lobby, LobbyWindowProc(client), QStringLiteral("Tolvan 2")));
    EXPECT_FALSE(link.FindWindow(QStringLiteral("Tolvan 1")));
    EXPECT_TRUE(link.FindWindow(QStringLiteral("Tolvan 2")));
    // An empty caption drops the second title only; the window stays reachable under its own title
    // until StopListeningForLobby.
    ASSERT_TRUE(SetListenCaption(client.lobby, LobbyWindowProc(client), QString()));
    EXPECT_FALSE(link.FindWindow(QStringLiteral("Tolvan 2")));
    EXPECT_TRUE(link.FindWindow(OwnWindowTitle()));
    StopListeningForLobby(client.lobby);
    EXPECT_FALSE(link.FindWindow(OwnWindowTitle()));
}

// The window procedure runs as an entry point: when it ends the program, the sender still gets its answer
// and nothing escapes into the event loop.
TEST_F(LobbyLinkTest, AMessageThatEndsTheProgramIsStillAnswered) {
    ASSERT_TRUE(ListenForLobby(client.lobby, LobbyWindowProc(client), QString()));
    // EndProgram does not come back, so the lambda has no return; the 0 checked below is the
    // window procedure's answer, not the handler's.
    handler->onMessage = [&](const Call&) -> std::uint32_t { trt.rt.EndProgram(3); };
    WindowLink lobbySide(client.lobby.windows.Folder());
    const WindowLink::SendResult r = lobbySide.SendMessage(OwnWindowTitle(), {0x303, 0, 0});
    EXPECT_EQ(r.status, WindowLink::SendStatus::Answered);
    EXPECT_EQ(r.result, 0u);
    EXPECT_EQ(trt.exit.codes, std::vector<int>{3});
}

// A lobby title that names the client's own window must not wait on itself: its own listener answers.
TEST_F(LobbyLinkTest, RestoringAWindowOfThisVeryProcessDoesNotWaitOnItself) {
    ASSERT_TRUE(ListenForLobby(client.lobby, LobbyWindowProc(client), QStringLiteral("Darno山庄")));
    client.lobby.LobbyTitle = QStringLiteral("Darno山庄");
    handler->onMessage = [](const Call&) { return 0u; };
    RestoreLobbyWindow(client.lobby, client.rt);
    // The request is WM_SYSCOMMAND (0x112) with SC_RESTORE (0xF120). Exactly one call shows that
    // it was neither lost nor delivered twice.
    EXPECT_EQ(handler->calls, (std::vector<Call>{{0x112, 0xF120, 0}}));
    EXPECT_FALSE(trt.Ended());
}

}  // namespace
}  // namespace tovrak
