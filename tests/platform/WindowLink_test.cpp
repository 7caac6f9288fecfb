/*
 * Tests messages passed between windows that are found by title, each listening on a Unix socket
 * in a private per-user folder. The fixture gives a test its own folder under a temporary
 * directory, and its listeners append what they receive to one shared vector. Sending through the
 * link covers the normal path, while raw sockets produce states the link itself would not: a
 * left-over file, a listener that never accepts, half a message. Received messages are checked
 * after running the event loop, except where a send has already waited for its answer.
 */
#include <fcntl.h>
#include <grp.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <cerrno>
#include <cstring>
#include <functional>
#include <vector>

#include "platform/WindowLink.h"
#include "support/LobbySimProcess.h"

namespace tovrak {
namespace {

using test::PumpUntil;

// The defaulted comparison lets a test compare the whole list at once, order and count included.
struct Received {
    std::uint32_t message, wParam, lParam;
    bool operator==(const Received&) const = default;
};

// Uses lstat so that a symbolic link reports on itself and not on its target. If the call fails,
// the zeroed structure gives mode 0 along with the failed expectation.
mode_t ModeOf(const QString& path) {
    struct stat st {};
    EXPECT_EQ(::lstat(QFile::encodeName(path).constData(), &st), 0) << path.toStdString();
    return st.st_mode & 0777;
}

// The structure starts zeroed, so the copied path is terminated. The path must fit sun_path with a
// byte to spare, as the copy is not bounded here.
sockaddr_un AddressOf(const QString& path) {
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    const QByteArray bytes = QFile::encodeName(path);
    std::memcpy(addr.sun_path, bytes.constData(), static_cast<size_t>(bytes.size()));
    return addr;
}

// A socket in the state a test needs, bypassing the link.
int RawListen(const QString& path) {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un addr = AddressOf(path);
    EXPECT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    // Listening is enough for a connect to succeed: the kernel queues the connection though nobody
    // accepts it. The caller owns the descriptor, and closing it leaves the socket file in place.
    EXPECT_EQ(::listen(fd, 8), 0);
    return fd;
}

// Gives a bare connection that the caller closes, so that a test decides how many bytes of a
// message arrive and when.
int RawConnect(const QString& path) {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un addr = AddressOf(path);
    EXPECT_EQ(::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    return fd;
}

// Three 32-bit values, low byte first, make 12 bytes: 1, 2, 3 becomes 01 00 00 00 02 00 00 00 03
// 00 00 00. The order is built by shifting, so it does not depend on the machine.
QByteArray MessageBytes(std::uint32_t m, std::uint32_t w, std::uint32_t l) {
    QByteArray b;
    for (std::uint32_t v : {m, w, l})
        for (int i = 0; i < 4; ++i) b.append(static_cast<char>(v >> (8 * i)));
    return b;
}

class WindowLinkTest : public ::testing::Test {
protected:
    WindowLinkTest() : link(WindowFolderFor(tmp.path().toUtf8(), ::geteuid())) {}

    // The window listens for as long as the returned pointer is held. The procedure writes to the
    // fixture's vector, which outlives the listeners the tests keep as locals.
    std::unique_ptr<WindowListener> Listen(const QString& title, std::uint32_t answer = 0) {
        QString error;
        auto l = link.Listen(
            title,
            [this, answer](const WindowMessage& m) {
                got.push_back({m.message, m.wParam, m.lParam});
                return answer;
            },
            &error);
        EXPECT_TRUE(l) << error.toStdString();
        return l;
    }

    // Declared before the link because members are built in this order and the link's folder is
    // derived from this path.
    QTemporaryDir tmp;
    WindowLink link;
    std::vector<Received> got;
};

TEST(WindowFolder, IsTheRuntimeFolderElseOneInTmpPerUser) {
    // The user id is part of the name only under the shared /tmp; a runtime folder already belongs
    // to one user. In the last case both the path and the id end in 7, so the expected name shows
    // which of the two rules was applied.
    struct Case {
        const char* xdg;
        uid_t uid;
        const char* folder;
    } cases[] = {
        {"/run/user/1000", 1000, "/run/user/1000/tovrak-windows"},
        {"", 1000, "/tmp/tovrak-windows-1000"},
        {"run/user/7", 7, "/tmp/tovrak-windows-7"},  // relative: ignored
    };
    for (const Case& c : cases)
        EXPECT_EQ(WindowFolderFor(c.xdg, c.uid), QString::fromUtf8(c.folder)) << c.xdg;
}

TEST(WindowFolder, SocketNameIsTheSha1OfTheTitlesUtf8) {
    // Hashing turns a title of any length and script into 40 hexadecimal digits, which always make
    // a valid file name.
    EXPECT_EQ(WindowSocketName(QStringLiteral("Darno山庄")), "2f3a9a5abfc86111ab685d1de491656bdaa7d51f");
    EXPECT_EQ(WindowSocketName(QStringLiteral("tovrak-1234")), "ef2771673e6c343736987253c3deaad371bfc70f");
    EXPECT_EQ(WindowSocketName(QString()), "da39a3ee5e6b4b0d3255bfef95601890afd80709");
}

TEST(WindowFolder, IsMadePrivateAndOnlyAFolderOfOurOwnIsUsed) {
    QTemporaryDir tmp;
    QString error;
    const QString made = tmp.filePath("made");
    ASSERT_TRUE(PrepareWindowFolder(made, &error)) << error.toStdString();
    EXPECT_EQ(ModeOf(made), 0700u);

    const QString open = tmp.filePath("open");
    // An existing folder of our own with wider permissions is accepted and narrowed, not refused.
    ASSERT_EQ(::mkdir(QFile::encodeName(open).constData(), 0755), 0);
    ASSERT_TRUE(PrepareWindowFolder(open, &error)) << error.toStdString();
    EXPECT_EQ(ModeOf(open), 0700u);

    // The target is the folder accepted above, so the refusal can only be due to the link itself.
    const QString link = tmp.filePath("link");
    ASSERT_EQ(::symlink(QFile::encodeName(made).constData(), QFile::encodeName(link).constData()), 0);
    EXPECT_FALSE(PrepareWindowFolder(link, &error));

    const QString file = tmp.filePath("file");
    // The temporary object creates an empty file and closes it at the end of the statement.
    QFile(file).open(QIODevice::WriteOnly);
    EXPECT_FALSE(PrepareWindowFolder(file, &error));

    // Giving a folder to another user needs root, so this part runs only then.
    if (::geteuid() == 0) {
        const QString theirs = tmp.filePath("theirs");
        ASSERT_EQ(::mkdir(QFile::encodeName(theirs).constData(), 0700), 0);
        ASSERT_EQ(::chown(QFile::encodeName(theirs).constData(), 65534, 65534), 0);
        EXPECT_FALSE(PrepareWindowFolder(theirs, &error));
        EXPECT_TRUE(error.contains("another user"));
    }
}

// A folder that fails the check is not used by any call: a lobby listening in the folder behind it is never
// found and gets nothing, and no title can be taken there.
TEST_F(WindowLinkTest, AFolderThatFailsTheCheckIsUsedForNothing) {
    // The lobby listens before the folder is spoilt, so a lookup that fails below fails because of
    // the check and not for want of a window.
    auto lobby = Listen(QStringLiteral("lobby"));
    const QByteArray real = QFile::encodeName(link.Folder());
    struct Case {
        const char* name;
        QString folder;
        // The first brings the bad state about and the second takes it back, so that the lobby's
        // own link works again after the loop. The symbolic link needs no undoing, as it leaves
        // the real folder untouched.
        std::function<void()> make, undo;
        const char* why;
    };
    const QString viaLink = tmp.filePath(QStringLiteral("link"));
    std::vector<Case> cases;
    cases.push_back(
        {"a symbolic link to the lobby's folder", viaLink,
         [&] { ASSERT_EQ(::symlink(real.constData(), QFile::encodeName(viaLink).constData()), 0); }, [] {},
         "symbolic link"});
    if (::geteuid() == 0)
        cases.push_back({"the lobby's folder, owned by another user", link.Folder(),
                         [&] { ASSERT_EQ(::chown(real.constData(), 65534, 65534), 0); },
                         [&] { ASSERT_EQ(::chown(real.constData(), ::geteuid(), ::getegid()), 0); },
                         "another user"});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.make();
        const WindowLink through(c.folder);
        EXPECT_FALSE(through.FindWindow(QStringLiteral("lobby")));
        EXPECT_FALSE(through.PostMessage(QStringLiteral("lobby"), {0x16, 0, 0}));
        EXPECT_EQ(through.SendMessage(QStringLiteral("lobby"), {MsgSysCommand, SysRestore, 0}).status,
                  WindowLink::SendStatus::NoWindow);
        QString error;
        // The empty procedure is never called, since listening is expected to fail.
        EXPECT_FALSE(through.Listen(QStringLiteral("table"), {}, &error));
        EXPECT_TRUE(error.contains(QLatin1String(c.why))) << error.toStdString();
        // Looks through the real folder, where a socket made by way of the link would turn up.
        EXPECT_FALSE(QFile::exists(link.SocketPath(QStringLiteral("table"))));
        c.undo();
    }
    // A condition that is never true runs the event loop for the full 50 ms. Without it the vector
    // would be empty simply because nothing had been given time to arrive.
    PumpUntil([] { return false; }, 50);
    EXPECT_TRUE(got.empty());
    // The lobby's own link still reaches it.
    EXPECT_TRUE(link.PostMessage(QStringLiteral("lobby"), {0x16, 0, 0}));
    EXPECT_TRUE(PumpUntil([&] { return got.size() == 1; }));
}

// A folder of ours that was opened to others is closed again by the next use, a find as much as a listen.
TEST_F(WindowLinkTest, AnyUseClosesTheFolderToOthersAgain) {
    auto lobby = Listen(QStringLiteral("lobby"));
    // The folder was private after the listen above, so the lookup that follows is what has to
    // narrow it again.
    ASSERT_EQ(::chmod(QFile::encodeName(link.Folder()).constData(), 0755), 0);
    EXPECT_TRUE(link.FindWindow(QStringLiteral("lobby")));
    EXPECT_EQ(ModeOf(link.Folder()), 0700u);
}

TEST_F(WindowLinkTest, PostedMessagesArriveInOrderWithTheirParameters) {
    auto lobby = Listen(QStringLiteral("Darno山庄"));
    EXPECT_EQ(ModeOf(link.Folder()), 0700u);
    EXPECT_EQ(lobby->SocketPath(), link.Folder() + "/2f3a9a5abfc86111ab685d1de491656bdaa7d51f");
    EXPECT_TRUE(link.PostMessage(QStringLiteral("Darno山庄"), {0x16, 0, 0}));
    // Four different bytes show up any change in the byte order, and the 0xFFFFFFFF below shows
    // that all 32 bits pass unchanged.
    EXPECT_TRUE(link.PostMessage(QStringLiteral("Darno山庄"), {0x303, 0xA1B2C3D4, 7}));
    EXPECT_TRUE(link.PostMessage(QStringLiteral("Darno山庄"), {0x467, 0, 0xFFFFFFFF}));
    ASSERT_TRUE(PumpUntil([&] { return got.size() == 3; }));
    EXPECT_EQ(got, (std::vector<Received>{{0x16, 0, 0}, {0x303, 0xA1B2C3D4, 7}, {0x467, 0, 0xFFFFFFFF}}));
    EXPECT_FALSE(link.PostMessage(QStringLiteral("nobody"), {0x16, 0, 0}));
}

TEST_F(WindowLinkTest, OnlyLiveWindowsAreFoundAndAGoneWindowLeavesNoFile) {
    const QString title = QStringLiteral("麻将桌 3");
    EXPECT_FALSE(link.FindWindow(title));
    auto table = Listen(title);
    // Kept as a copy, because the listener is gone by the time the file is looked for.
    const QString path = table->SocketPath();
    EXPECT_TRUE(link.FindWindow(title));
    EXPECT_FALSE(link.FindWindow(QStringLiteral("麻将桌 4")));
    table.reset();
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_FALSE(link.FindWindow(title));
    // A lookup is a connection without a message: nothing reaches the procedure.
    PumpUntil([] { return false; }, 50);
    EXPECT_TRUE(got.empty());
}

TEST_F(WindowLinkTest, SendReturnsTheWindowsAnswer) {
    auto lobby = Listen(QStringLiteral("lobby"), 0xDEADBEEF);
    const WindowLink::SendResult r =
        link.SendMessage(QStringLiteral("lobby"), {MsgSysCommand, SysRestore, 0});
    EXPECT_EQ(r.status, WindowLink::SendStatus::Answered);
    EXPECT_EQ(r.result, 0xDEADBEEFu);
    // No event loop run is needed first: the answer is what the procedure returned, so it has
    // already stored the message.
    EXPECT_EQ(got, (std::vector<Received>{{0x112, 0xF120, 0}}));
    EXPECT_EQ(link.SendMessage(QStringLiteral("nobody"), {MsgSysCommand, SysRestore, 0}).status,
              WindowLink::SendStatus::NoWindow);
}

TEST_F(WindowLinkTest, StaleSocketFileIsReplacedButALiveTitleOrAnotherFileIsNot) {
    // The raw bind below needs the folder to exist, and no listener has made it yet.
    ASSERT_TRUE(PrepareWindowFolder(link.Folder(), nullptr));
    const QString path = link.SocketPath(QStringLiteral("lobby"));
    ::close(RawListen(path));  // what a crashed window leaves behind
    // The file outlives the closed socket, but connecting to it is refused. That is why a lookup
    // has to connect and cannot go by the file alone.
    ASSERT_TRUE(QFile::exists(path));
    EXPECT_FALSE(link.FindWindow(QStringLiteral("lobby")));
    auto lobby = Listen(QStringLiteral("lobby"));
    EXPECT_TRUE(link.FindWindow(QStringLiteral("lobby")));

    QString error;
    // A live title is refused, and the attempt must leave the first listener reachable, which the
    // lookup after it confirms.
    EXPECT_FALSE(link.Listen(QStringLiteral("lobby"), {}, &error));
    EXPECT_TRUE(error.contains("exists")) << error.toStdString();
    EXPECT_TRUE(link.FindWindow(QStringLiteral("lobby")));

    const QString other = link.SocketPath(QStringLiteral("other"));
    QFile file(other);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("keep");
    file.close();
    // An ordinary file is not a stale socket, so listening fails and the four bytes written above
    // are still there.
    EXPECT_FALSE(link.Listen(QStringLiteral("other"), {}, &error));
    EXPECT_EQ(QFile(other).size(), 4);
}

TEST_F(WindowLinkTest, AListenerThatGoesLeavesItsSuccessorsSocketAlone) {
    auto first = Listen(QStringLiteral("lobby"));
    // With the file gone the title is free, and the second listener binds a new socket at the same
    // path. The first must therefore recognise its own file when it goes; removing by path alone
    // would make the second unreachable.
    ASSERT_EQ(::unlink(QFile::encodeName(first->SocketPath()).constData()), 0);
    auto second = Listen(QStringLiteral("lobby"));
    first.reset();
    EXPECT_TRUE(link.FindWindow(QStringLiteral("lobby")));
    EXPECT_TRUE(link.PostMessage(QStringLiteral("lobby"), {0x16, 0, 0}));
    EXPECT_TRUE(PumpUntil([&] { return got.size() == 1; }));
}

TEST_F(WindowLinkTest, AWindowThatNeverAnswersCostsOneBoundedWait) {
    ASSERT_TRUE(PrepareWindowFolder(link.Folder(), nullptr));
    // The connection succeeds through the kernel's queue, so the sender gets as far as waiting for
    // an answer. The outcome is therefore NoAnswer and not NoWindow.
    const int hung = RawListen(link.SocketPath(QStringLiteral("hung")));  // accepts nothing, ever
    link.sendTimeoutMs = 300;
    QElapsedTimer elapsed;
    elapsed.start();
    const WindowLink::SendResult r = link.SendMessage(QStringLiteral("hung"), {MsgSysCommand, SysRestore, 0});
    EXPECT_EQ(r.status, WindowLink::SendStatus::NoAnswer);
    // The lower bound shows that the full 300 ms were waited, and the upper one leaves room for a
    // slow machine.
    EXPECT_GE(elapsed.elapsed(), 300);
    EXPECT_LT(elapsed.elapsed(), 3000);
    ::close(hung);
}

// Messages keep the order in which their connections came, even when an earlier one arrives in pieces; a
// connection that breaks off or stalls is dropped and holds nothing back.
TEST_F(WindowLinkTest, PartialMessagesKeepTheOrderAndBrokenOnesAreDropped) {
    // Long enough for the 50 ms pause in the middle of the first message, short enough that the
    // stalled connection below is soon given up.
    link.readTimeoutMs = 200;
    auto lobby = Listen(QStringLiteral("lobby"));
    const QString path = lobby->SocketPath();
    const QByteArray first = MessageBytes(1, 2, 3);

    const int slow = RawConnect(path);
    ASSERT_EQ(::write(slow, first.constData(), 5), 5);
    EXPECT_TRUE(link.PostMessage(QStringLiteral("lobby"), {4, 5, 6}));
    PumpUntil([] { return false; }, 50);
    // The second message is complete by now but waits behind the first, of which 5 of 12 bytes
    // have come. The 7 written next complete it and release both.
    EXPECT_TRUE(got.empty());
    ASSERT_EQ(::write(slow, first.constData() + 5, 7), 7);
    ASSERT_TRUE(PumpUntil([&] { return got.size() == 2; }));
    EXPECT_EQ(got, (std::vector<Received>{{1, 2, 3}, {4, 5, 6}}));
    ::close(slow);

    const int broken = RawConnect(path);
    // One connection closes after 5 bytes and the next stays open at 11 of 12, so both ways of
    // never finishing stand ahead of the message 7, 8, 9.
    ASSERT_EQ(::write(broken, first.constData(), 5), 5);
    ::close(broken);
    const int stalled = RawConnect(path);
    ASSERT_EQ(::write(stalled, first.constData(), 11), 11);
    EXPECT_TRUE(link.PostMessage(QStringLiteral("lobby"), {7, 8, 9}));
    ASSERT_TRUE(PumpUntil([&] { return got.size() == 3; }));
    EXPECT_EQ(got.back(), (Received{7, 8, 9}));
    // The stalled connection was hung up on, unanswered.
    char c;
    // A read of 0 is the end of the stream; an answer would have given a byte.
    EXPECT_EQ(::read(stalled, &c, 1), 0);
    ::close(stalled);
}

TEST_F(WindowLinkTest, AProcedureMayEndItsOwnListener) {
    std::unique_ptr<WindowListener> lobby;
    QString error;
    // The variable is declared before this assignment so that the procedure can capture it by
    // reference and reset it later.
    lobby = link.Listen(
        QStringLiteral("lobby"),
        [&](const WindowMessage& m) {
            got.push_back({m.message, m.wParam, m.lParam});
            // Destroys the listener while it is calling this procedure. The captures are used
            // before this line, and after it only a constant is returned.
            lobby.reset();
            return 0u;
        },
        &error);
    ASSERT_TRUE(lobby);
    EXPECT_TRUE(link.PostMessage(QStringLiteral("lobby"), {1, 0, 0}));
    // Succeeds although the message is never handled: a post reports that the message was handed
    // over, not that a procedure saw it. The first message ends the listener, so the second must
    // not arrive.
    EXPECT_TRUE(link.PostMessage(QStringLiteral("lobby"), {2, 0, 0}));
    ASSERT_TRUE(PumpUntil([&] { return !lobby; }));
    PumpUntil([] { return false; }, 50);
    EXPECT_EQ(got, (std::vector<Received>{{1, 0, 0}}));
    EXPECT_FALSE(link.FindWindow(QStringLiteral("lobby")));
}

// The peer check, both ways, with our own user playing the other one.
TEST_F(WindowLinkTest, PeersOfAnotherUserIdAreRefusedBothWays) {
    WindowLink strangers(link.Folder());
    // Both links share one folder and differ only in the user id they accept. With an id one above
    // ours, this link takes our own process for a stranger.
    strangers.peerUid = ::geteuid() + 1;
    QString error;
    auto guarded = strangers.Listen(
        QStringLiteral("guarded"),
        [&](const WindowMessage& m) {
            got.push_back({m.message, m.wParam, m.lParam});
            return 1u;
        },
        &error);
    ASSERT_TRUE(guarded) << error.toStdString();
    QElapsedTimer elapsed;
    elapsed.start();
    // The connection is made and then dropped by the listener, which the sender sees as no answer.
    // In the other direction below, the sender itself rejects the listener and reports no window.
    EXPECT_EQ(link.SendMessage(QStringLiteral("guarded"), {0x16, 0, 0}).status,
              WindowLink::SendStatus::NoAnswer);
    EXPECT_LT(elapsed.elapsed(), 3000);  // hung up on at once, not left to time out
    EXPECT_TRUE(got.empty());

    auto lobby = Listen(QStringLiteral("lobby"));
    EXPECT_FALSE(strangers.FindWindow(QStringLiteral("lobby")));
    EXPECT_FALSE(strangers.PostMessage(QStringLiteral("lobby"), {0x16, 0, 0}));
    EXPECT_EQ(strangers.SendMessage(QStringLiteral("lobby"), {0x16, 0, 0}).status,
              WindowLink::SendStatus::NoWindow);
    PumpUntil([] { return false; }, 50);
    EXPECT_TRUE(got.empty());
}

// The same with a real second user: a child process that drops to another user id and posts and waits.
TEST_F(WindowLinkTest, APeerRunningAsAnotherUserIsDropped) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root to run a peer as another user";
    auto lobby = Listen(QStringLiteral("lobby"), 1);
    // Encoded before the fork, so the child has only to read bytes that are already there.
    const QByteArray path = QFile::encodeName(lobby->SocketPath());
    // Open the way to the socket, so that only the peer check stands between the other user and the lobby.
    for (const QString& dir : {tmp.path(), link.Folder()}) ::chmod(QFile::encodeName(dir).constData(), 0711);
    ::chmod(path.constData(), 0666);

    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Only raw system calls from here: this is the child of a threaded process, and the sanitizers'
        // wrappers of the libc calls may wait on locks some other thread held at the fork.
        if (::syscall(SYS_setgroups, 0, nullptr) != 0 || ::syscall(SYS_setgid, 65534) != 0 ||
            ::syscall(SYS_setuid, 65534) != 0)
            ::_exit(10);
        const int fd = static_cast<int>(::syscall(SYS_socket, AF_UNIX, SOCK_STREAM, 0));
        sockaddr_un addr{};
        addr.sun_family = AF_UNIX;
        // Copied byte by byte in place of a library call. The zeroed structure supplies the
        // terminator.
        for (qsizetype i = 0; i < path.size(); ++i) addr.sun_path[i] = path[i];
        if (::syscall(SYS_connect, fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) ::_exit(11);
        // The remaining 11 bytes are zero, so with the low byte first this is message 0x16 with
        // both parameters 0.
        const unsigned char message[12] = {0x16};
        if (::syscall(SYS_write, fd, message, sizeof message) != 12) ::_exit(12);
        pollfd p{fd, POLLIN, 0};
        // The 20 seconds are less than the 30 the parent waits, so a missing hang-up is reported
        // as exit code 13 before the parent gives up.
        if (::syscall(SYS_poll, &p, 1, 20000) != 1) ::_exit(13);  // neither answer nor hang-up
        unsigned char answer[4];
        const long n = ::syscall(SYS_read, fd, answer, sizeof answer);
        // Hung up on with the message unread: the end of the stream, or a reset.
        ::_exit(n == 0 || (n < 0 && errno == ECONNRESET) ? 0 : 14);
    }
    int status = 0;
    // Polls for the child without blocking, so the event loop keeps running meanwhile. A blocking
    // wait would stop it while the child waits for the lobby.
    const bool ended = PumpUntil([&] { return ::waitpid(child, &status, WNOHANG) == child; }, 30000);
    // The child has to be killed and collected before the failure is recorded, because FAIL leaves
    // the test at once.
    if (!ended) {
        ::kill(child, SIGKILL);
        ::waitpid(child, &status, 0);
        FAIL() << "the peer neither got an answer nor was hung up on";
    }
    // The exit code means something only after a normal exit, so this has to hold before it is
    // read.
    ASSERT_TRUE(WIFEXITED(status)) << "the peer ended by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0) << "10 setuid, 11 connect, 12 write, 13 no hang-up, 14 answered";
    EXPECT_TRUE(got.empty());
    // The lobby still serves its own user.
    EXPECT_EQ(link.SendMessage(QStringLiteral("lobby"), {0x16, 0, 0}).result, 1u);
}

}  // namespace
}  // namespace tovrak
