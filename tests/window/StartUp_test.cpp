#include <unistd.h>

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <vector>

#include "client/Client.h"
#include "client/WindowServices.h"
#include "dispatch/CommandTables.h"
#include "platform/SocketControl.h"
#include "platform/WindowLink.h"
#include "protocol/LobbyLink.h"
#include "sound/SoundPlayback.h"
#include "support/FakeAudioDevice.h"
#include "support/FakePictureSource.h"
#include "support/LobbySimProcess.h"
#include "support/ProgramClient.h"
#include "support/RecordingChat.h"
#include "support/RecordingFormWindow.h"
#include "support/RecordingLobbyWindow.h"
#include "support/RecordingProps.h"
#include "support/RecordingProxy.h"
#include "support/RecordingSocket.h"
#include "support/TestRuntime.h"
#include "table/TableControls.h"
#include "window/StartUp.h"

namespace tovrak {
namespace {

using test::RecordingFormWindow;
using test::RecordingSocket;

// Differs from the title start-up falls back on, so a test can tell a title taken from the command
// line from the default.
const QString kLobby = QStringLiteral("测试大厅");

class StartUpTest : public ::testing::Test {
protected:
    // The client takes the runtime by reference to the fixture's own member, so trt has to stay
    // declared before c.
    StartUpTest() : c(trt.rt) {
        // The window folder sits under this fixture's temporary directory, so windows and the
        // instance lock of one test are out of sight of the next, and of a program running on the
        // same desktop.
        c.lobby.windows = WindowLink(WindowFolderFor(runtimeDir.path().toUtf8(), ::geteuid()));
        c.openAudioDevice = audio.Factory();
        audio.files.insert(CommonFolder(c.rt.programFolder, QStringLiteral("music")) + "majiang.wav");
        c.pictureSource = std::make_unique<test::FakePictureSource>();
        auto s = std::make_unique<RecordingSocket>();
        socket = s.get();
        c.Winsock1 = std::move(s);
        auto p = std::make_unique<test::RecordingProxy>();
        proxy = p.get();
        c.proxy = std::move(p);
        auto ch = std::make_unique<test::RecordingChat>();
        chat = ch.get();
        c.chat = std::move(ch);
        auto w = std::make_unique<PlainWindowServices>();
        window = w.get();
        c.window = std::move(w);
        // Showing the form leads straight into a resize, so a start-up that gets as far as the
        // show also runs Form_Resize once, nested inside Form_Load.
        form.onShow = [this] { Form_Resize(c, form); };
    }

    // Runs inside RunEntry, so a start-up that ends the program still returns to the test, which
    // then asks trt.Ended(). The default screen of 1024 x 768 is the one where the table needs
    // neither scaling nor a margin.
    void Load(const QString& commandLine, int width = 1024, int height = 768) {
        c.rt.RunEntry([&] { Form_Load(c, form, {commandLine, width, height}); });
    }

    // A lobby window in this process that records the messages it gets.
    void OpenLobby(const QString& title = kLobby) {
        lobby = test::ListenAsLobby(c.lobby.windows, title, lobbyGot);
    }
    // True if at least one system command of this kind arrived, whatever its place or number.
    // Tests that care about order or count look at lobbyGot itself.
    bool LobbyGot(std::uint32_t wParam) const {
        for (const WindowMessage& m : lobbyGot)
            if (m.message == MsgSysCommand && m.wParam == wParam) return true;
        return false;
    }

    // Declared first and so destroyed last, after the client and the listeners that use the folder
    // inside it.
    QTemporaryDir runtimeDir;
    test::TestRuntime trt;
    test::FakeAudio audio;  // outlives the client's sound buffer
    test::ProgramClient c;
    RecordingFormWindow form;
    // These four pointers do not own anything; their objects live as long as the client keeps
    // them.
    RecordingSocket* socket = nullptr;
    test::RecordingProxy* proxy = nullptr;
    test::RecordingChat* chat = nullptr;
    PlainWindowServices* window = nullptr;
    std::unique_ptr<WindowListener> lobby;
    std::vector<WindowMessage> lobbyGot;
};

// Fields are closed by "$". Counted from 1 they are account, key, host, port, table name,
// connection mode (0 direct, 5 proxy), proxy host, proxy port, proxy user, proxy password, launch
// mode, lobby title, caption and the two props arguments, here 1 and 7. Title and caption are
// empty, so this line also exercises the defaults.
const QString kFull = QStringLiteral("alice$K3Y-9$127.0.0.1$5555$一号桌$0$$0$$$0$$$1$7$");

TEST_F(StartUpTest, ADirectStartConnectsWithTheLoginFrameReady) {
    Load(kFull);
    ASSERT_FALSE(trt.Ended());
    ASSERT_EQ(socket->connects.size(), 1u);
    EXPECT_EQ(socket->connects[0].host, "127.0.0.1");
    EXPECT_EQ(socket->connects[0].port, 5555);
    EXPECT_TRUE(c.timers.TimerBong->Enabled());
    // The connect task is armed with its tick count at zero and Connected is still 0, since the
    // recording socket notes the attempt without reporting a connection.
    EXPECT_EQ(c.scheduler.TaskFlag[Task::Connect], -1);
    EXPECT_EQ(c.scheduler.TaskTicks[Task::Connect], 0);
    EXPECT_EQ(c.connection.Connected, 0);
    EXPECT_EQ(c.connection.TunnelReady, -1);

    const ServerFrame& f = c.connection.LoginFrame;
    // Byte 3 of a frame holds its command. The account starts at byte 16 and the key at byte 32,
    // so the account has 16 bytes before it would run into the key.
    EXPECT_EQ(f[3], 18);
    EXPECT_EQ(f[14], 1);
    // The explicit length keeps the closing zero in the comparison: "alice" is five bytes and the
    // sixth must be 0. The key check does the same with two zeros after its five bytes.
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(&f[16]), 6), QByteArray("alice\0", 6));
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(&f[32]), 7), QByteArray("K3Y-9\0\0", 7));
    EXPECT_TRUE(c.form.LoginKey.isEmpty());  // the working copy is gone once the frame holds it
    EXPECT_EQ(c.table.Own().Name, QByteArray("alice"));
    EXPECT_EQ(c.props.PropsUser, "alice");
    EXPECT_EQ(c.props.PropsEnabledArg, 1);
    EXPECT_EQ(c.props.PropsInitArg, 7);

    // Field 12 is empty, so the default title applies. The turn limit of 8 belongs to a player;
    // the automatic launch mode starts with 0.
    EXPECT_EQ(c.lobby.LobbyTitle, QStringLiteral("Darno山庄"));
    EXPECT_EQ(c.modes.TurnLimit, 8);
    EXPECT_EQ(c.modes.AutoPlayMode, 0);
    EXPECT_EQ(c.modes.ObserverMode, 0);
    EXPECT_EQ(window->lines[0].items, QStringList{QStringLiteral("正在连接服务器...")});
    EXPECT_EQ(c.table.LastDiscardImage, -1);
    EXPECT_EQ(c.form.StartPictureMode, -1);
    EXPECT_EQ(c.form.ChatAllowed, -1);
    EXPECT_EQ(c.scheduler.ShuffleTexts[3], QStringLiteral("正在随机换座中....."));
    EXPECT_FALSE(c.controls.WebBrowser2.Visible());
    EXPECT_FALSE(c.controls.LblShuffle.Visible());
    EXPECT_EQ(c.controls.Location.Caption(), QStringLiteral("一号桌"));
    EXPECT_EQ(c.controls.MJ_Image.UBound(), 143);  // both halves of the layout ran
    EXPECT_TRUE(form.visible);
    EXPECT_TRUE(trt.boxes.shown.empty());
    // The background music plays, looped.
    EXPECT_TRUE(audio.log.contains(QStringLiteral("play 1 looped")));
    // The lobby reaches the window as tovrak-<pid> and under its caption.
    EXPECT_TRUE(c.lobby.windows.FindWindow(OwnWindowTitle()));
    EXPECT_TRUE(c.lobby.windows.FindWindow(form.caption));
}

// Three blanks count as empty, so the line is judged after trimming.
TEST_F(StartUpTest, AnEmptyCommandLineShowsTheWarningAndEnds) {
    Load(QStringLiteral("   "));
    EXPECT_TRUE(trt.Ended());
    ASSERT_EQ(trt.boxes.shown.size(), 1u);
    EXPECT_EQ(trt.boxes.shown[0].text, QStringLiteral("本游戏需从游戏大厅中启动！"));
    EXPECT_EQ(trt.boxes.shown[0].title, QStringLiteral("警告"));
    EXPECT_TRUE(socket->connects.empty());
    EXPECT_FALSE(form.visible);
}

// The lock is taken by a separate object on the same folder, as another running program would. The
// empty form log shows that start-up stops before it even sizes the window.
TEST_F(StartUpTest, ASecondInstanceEndsAtOnceAndSilently) {
    InstanceLock first;
    ASSERT_EQ(first.Acquire(c.lobby.windows.Folder()), InstanceLock::Result::Acquired);
    Load(kFull);
    EXPECT_TRUE(trt.Ended());
    EXPECT_TRUE(trt.boxes.shown.empty());
    EXPECT_TRUE(socket->connects.empty());
    EXPECT_TRUE(form.log.isEmpty());
    EXPECT_TRUE(audio.log.isEmpty());
}

// The window folder is a symbolic link to a folder where a lobby listens: the lock cannot be taken, so
// start-up ends through the error trap with the reason, and nothing goes through the link to that lobby.
TEST_F(StartUpTest, AnInstanceLockThatCannotBeTakenEndsStartUpWithTheReason) {
    QTemporaryDir elsewhere;
    WindowLink real(WindowFolderFor(elsewhere.path().toUtf8(), ::geteuid()));
    // Both lobbies report into one list, one under the title the command line names and one under
    // the default, so a message that slipped through the link would be seen whichever title
    // start-up used.
    std::vector<WindowMessage> realGot;
    const auto realLobby = test::ListenAsLobby(real, kLobby, realGot);
    const auto realDefault = test::ListenAsLobby(real, QStringLiteral("Darno山庄"), realGot);
    // symlink fails if the name already exists, so this must come before anything creates the
    // client's own window folder.
    ASSERT_EQ(::symlink(QFile::encodeName(real.Folder()).constData(),
                        QFile::encodeName(c.lobby.windows.Folder()).constData()),
              0);

    // The message handler is a plain function pointer, so its lambda can capture nothing and the
    // list has to be static. It is cleared because a static keeps its contents if the test runs
    // again in the same process.
    static QStringList messages;
    messages.clear();
    const QtMessageHandler old =
        qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& m) { messages << m; });
    Load(QStringLiteral("alice$key$127.0.0.1$5555$t$0$$0$$$0$%1$$").arg(kLobby));
    qInstallMessageHandler(old);

    EXPECT_TRUE(trt.Ended());
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].contains(QStringLiteral("start-up failed: cannot take the instance lock")))
        << qPrintable(messages[0]);
    EXPECT_TRUE(messages[0].contains(QStringLiteral("symbolic link"))) << qPrintable(messages[0]);
    EXPECT_FALSE(c.instanceLock.Held());
    EXPECT_TRUE(socket->connects.empty());
    EXPECT_TRUE(form.log.isEmpty());
    EXPECT_TRUE(audio.log.isEmpty());
    // The condition is never true, so this pumps for the whole time limit and gives a late message
    // the chance to arrive before the list is expected to be empty.
    test::PumpUntil([] { return false; }, 50);
    EXPECT_TRUE(realGot.empty());
    EXPECT_FALSE(real.FindWindow(OwnWindowTitle()));
}

// 65535 is the largest port and does not fit a signed 16-bit number, so a narrower type on the way
// to the socket would show here.
TEST_F(StartUpTest, TheHighestPortReachesTheSocket) {
    Load(QStringLiteral("alice$key$127.0.0.1$65535$t$0$"));
    ASSERT_FALSE(trt.Ended());
    ASSERT_EQ(socket->connects.size(), 1u);
    EXPECT_EQ(socket->connects[0].port, 65535);
}

TEST_F(StartUpTest, TheWindowFollowsTheScreen) {
    struct Case {
        int w, h;
        QStringList log;  // what the window saw before it was shown
        QRectF pic1;      // twips
        float scale;
    };
    // Sizes are in twips, 15 to a pixel: 1024 x 768 is 15360 x 11520. The form is sized twice,
    // height first and then width, which is why 800 x 600 logs 15360 x 9000 before 12000 x 9000.
    // On a wider screen the form gains 240 twips and the table moves in by half of that, 120. The
    // scale 0.78125 is 800 / 1024, and also 600 / 768.
    const Case cases[] = {
        {1280,
         1024,
         {"form 0 0 15360 11940", "frame 15360x11940", "form 0 0 15600 11940", "frame 15600x11940"},
         {120, 300, 15360, 11520},
         1.0f},
        {1024, 768, {"form 0 0 15360 11520", "form 0 0 15360 11520"}, {0, 0, 15360, 11520}, 1.0f},
        {800, 600, {"form 0 0 15360 9000", "form 0 0 12000 9000"}, {0, 0, 12000, 9000}, 0.78125f},
        {1366,
         768,
         {"form 0 0 15360 11520", "form 0 0 15600 11520", "frame 15600x11520"},
         {120, 0, 15360, 11520},
         1.0f},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << k.w << "x" << k.h);
        // A fresh runtime and client for each screen. They are destroyed at the end of the pass,
        // which frees the instance lock in the shared folder; while it was held the next start-up
        // would end at once.
        test::TestRuntime rt2;
        test::ProgramClient c2(rt2.rt);
        c2.lobby.windows = WindowLink(WindowFolderFor(runtimeDir.path().toUtf8(), ::geteuid()));
        c2.openAudioDevice = audio.Factory();
        c2.pictureSource = std::make_unique<test::FakePictureSource>();
        LoadDesignPictures(c2.controls, *c2.pictureSource);
        c2.Winsock1 = std::make_unique<RecordingSocket>();
        RecordingFormWindow f2;
        // Four fields are enough for start-up to go through; the ones after the port may be
        // absent.
        c2.rt.RunEntry([&] { Form_Load(c2, f2, {QStringLiteral("a$k$h$1$"), k.w, k.h}); });
        ASSERT_FALSE(rt2.Ended());
        // Only the entries before the show are compared, as those are the sizing steps.
        const qsizetype shown = f2.log.indexOf(QStringLiteral("show"));
        EXPECT_EQ(f2.log.mid(0, shown), k.log);
        TableControls& t = c2.controls;
        EXPECT_EQ(
            QRectF(t.Pic1Window.Left(), t.Pic1Window.Top(), t.Pic1Window.Width(), t.Pic1Window.Height()),
            k.pic1);
        EXPECT_EQ(c2.table.ScaleX, k.scale);
        EXPECT_EQ(c2.table.ScaleY, k.scale);
        const bool small = k.scale < 1;
        EXPECT_EQ(t.Pic1.PictureId() == t.Pic2.PictureId() && t.Pic1.Picture() == t.Pic2.Picture(), small);
        EXPECT_EQ(t.FormWindows.ZOrderOf(t.Pic1Window) == 0, small);
        // Positions scale with the table and lose their fraction: 8 x 0.78125 is 6.25 and gives 6,
        // 246 gives 192.19 and so 192, and 58 gives 45.3 and so 45.
        EXPECT_EQ(t.Host.Rect().topLeft(), small ? QPointF(6, 192) : QPointF(8, 246));
        EXPECT_EQ(t.Zhuang.Rect().topLeft(), small ? QPointF(45, 192) : QPointF(58, 246));
        EXPECT_EQ(t.Sysmsg[1].Font().pointSizeF(), small ? 8 : t.Sysmsg[1].Font().pointSizeF());
        EXPECT_TRUE(t.Sysmsg[0].Font().pointSizeF() == 8 || !small);
        // The layout ran at the scale of the screen.
        EXPECT_EQ(t.MJ_Image.UBound(), 143);
    }
}

// Two independent reductions of two points each: a name of more than ten characters, and the small
// screen. Ten characters at 1024 x 768 keep 12 points, eleven at 800 x 600 come down to 8.
TEST_F(StartUpTest, TheTableNameShrinksWhenLongAndOnTheSmallScreen) {
    struct Case {
        int w, h;
        const char* name;
        qreal points;
    };
    const Case cases[] = {
        {1024, 768, "一二三四五六七八九十", 12},
        {1024, 768, "一二三四五六七八九十壹", 10},
        {800, 600, "一二三四五六七八九十", 10},
        {800, 600, "一二三四五六七八九十壹", 8},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        test::TestRuntime rt2;
        test::ProgramClient c2(rt2.rt);
        c2.lobby.windows = c.lobby.windows;
        c2.openAudioDevice = audio.Factory();
        c2.pictureSource = std::make_unique<test::FakePictureSource>();
        c2.Winsock1 = std::make_unique<RecordingSocket>();
        RecordingFormWindow f2;
        const QString name = QString::fromUtf8(k.name);
        c2.rt.RunEntry([&] { Form_Load(c2, f2, {QStringLiteral("a$k$h$1$%1$").arg(name), k.w, k.h}); });
        ASSERT_FALSE(rt2.Ended());
        EXPECT_EQ(c2.controls.Location.Caption(), name);
        EXPECT_EQ(c2.controls.Location.Font().pointSizeF(), k.points);
    }
}

TEST_F(StartUpTest, AFieldThatIsNoNumberTakesTheErrorTrap) {
    OpenLobby();
    // The port fails before field 12 is read, so no lobby is known to restore.
    Load(QStringLiteral("alice$key$127.0.0.1$http$t$0$$0$$$0$%1$$").arg(kLobby));
    EXPECT_TRUE(trt.Ended());
    EXPECT_TRUE(socket->connects.empty());
    EXPECT_TRUE(lobbyGot.empty());
    EXPECT_TRUE(trt.boxes.shown.empty());
}

TEST_F(StartUpTest, AnAccountOrKeyWithoutRoomRestoresTheLobbyAndEnds) {
    // An account of 17 bytes, one more than the 16 before the key's place in the frame; a key of
    // 229 bytes; then an account and a key in double-byte characters. Each line names the lobby in
    // field 12, so start-up knows which window to restore before it ends.
    const QString cases[] = {
        QStringLiteral("seventeen-bytes-x$key$h$1$t$0$$0$$$0$%1$$").arg(kLobby),
        QStringLiteral("alice$%2$h$1$t$0$$0$$$0$%1$$").arg(kLobby, QString(229, QLatin1Char('k'))),
        QStringLiteral("张三$key$h$1$t$0$$0$$$0$%1$$").arg(kLobby),
        QStringLiteral("alice$密钥$h$1$t$0$$0$$$0$%1$$").arg(kLobby),
    };
    for (const QString& line : cases) {
        SCOPED_TRACE(line.left(20).toStdString());
        test::TestRuntime rt2;
        test::ProgramClient c2(rt2.rt);
        c2.lobby.windows = c.lobby.windows;
        c2.openAudioDevice = audio.Factory();
        c2.pictureSource = std::make_unique<test::FakePictureSource>();
        auto s = std::make_unique<RecordingSocket>();
        RecordingSocket* s2 = s.get();
        c2.Winsock1 = std::move(s);
        RecordingFormWindow f2;
        OpenLobby();
        lobbyGot.clear();
        c2.rt.RunEntry([&] { Form_Load(c2, f2, {line, 1024, 768}); });
        EXPECT_TRUE(rt2.Ended());
        EXPECT_TRUE(s2->connects.empty());
        EXPECT_TRUE(LobbyGot(SysRestore));
        // The login frame is still all zero, so a refused account or key leaves no half-written
        // login behind.
        EXPECT_EQ(c2.connection.LoginFrame, ServerFrame{});
        // OpenLobby builds the new listener before the assignment drops the old one. Closing it
        // here keeps two listeners from sharing the title in the next pass.
        lobby.reset();
    }
}

// "€" is a character of one byte in the code page, so an account or key may hold it.
TEST_F(StartUpTest, AnAccountAndKeyWithAEuroSignLogIn) {
    Load(QStringLiteral("al€$K€y$127.0.0.1$5555$t$0$$0$$$0$$$1$7$"));
    ASSERT_FALSE(trt.Ended());
    EXPECT_EQ(socket->connects.size(), 1u);
    const ServerFrame& f = c.connection.LoginFrame;
    // The frame carries code page bytes: the euro sign takes the single byte 0x80, where UTF-8
    // would need three.
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(&f[16]), 4), QByteArray("al\x80\0", 4));
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(&f[32]), 4), QByteArray("K\x80y\0", 4));
    EXPECT_EQ(c.table.Own().Name, QByteArray("al\x80"));
}

TEST_F(StartUpTest, TheKeyAndProxyPasswordAreNeverLogged) {
    static QStringList messages;
    messages.clear();
    const QtMessageHandler old =
        qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& m) { messages << m; });
    // The key holds a double-byte character; the props field fails after the password.
    Load(QStringLiteral("alice$s3cr3t张$h$1$t$5$p$1$u$pw-Geheim$0$$$x$"));
    Load(QStringLiteral("alice$s3cr3t张$h$1$t$5$p$1$u$pw-Geheim$0$$$1$"));
    qInstallMessageHandler(old);
    EXPECT_TRUE(trt.Ended());
    // Without a logged message the loop below would pass while checking nothing. It looks for
    // fragments of the secrets, so a message quoting only part of one can be caught too.
    ASSERT_FALSE(messages.isEmpty());
    for (const QString& m : messages) {
        EXPECT_FALSE(m.contains(QStringLiteral("s3cr3t"))) << qPrintable(m);
        EXPECT_FALSE(m.contains(QStringLiteral("Geheim"))) << qPrintable(m);
    }
}

// Field 11 is 1 here. That sets both the launch mode and automatic play, and the turn limit starts
// at 0 instead of 8.
TEST_F(StartUpTest, TheLaunchModeKeepsItsLobbyTitleAndCaption) {
    OpenLobby();
    Load(QStringLiteral("bot1$key$h$1$t$0$$0$$$1$%1$机器人一号$").arg(kLobby));
    ASSERT_FALSE(trt.Ended());
    EXPECT_EQ(c.modes.SpecialLaunchMode, -1);
    EXPECT_EQ(c.modes.AutoPlayMode, -1);
    EXPECT_EQ(c.modes.TurnLimit, 0);
    EXPECT_EQ(c.lobby.LobbyTitle, kLobby);
    EXPECT_EQ(form.caption, QStringLiteral("机器人一号"));
    EXPECT_TRUE(c.lobby.windows.FindWindow(QStringLiteral("机器人一号")));
    // The lobby check restored the lobby; the first show minimised it again.
    ASSERT_EQ(lobbyGot.size(), 2u);
    EXPECT_EQ(lobbyGot[0].wParam, SysRestore);
    EXPECT_EQ(lobbyGot[1].wParam, SysMinimize);
}

// The lobby is looked up after the connection is started but before the window is shown, hence one
// connect and a form that never became visible.
TEST_F(StartUpTest, ALobbyTitleThatNamesNoWindowEndsAfterTheConnectionStarted) {
    Load(QStringLiteral("alice$key$h$1$t$0$$0$$$0$没有这个窗口$$"));
    EXPECT_TRUE(trt.Ended());
    EXPECT_EQ(socket->connects.size(), 1u);
    EXPECT_FALSE(form.visible);
}

TEST_F(StartUpTest, WithoutALobbyTitleStartUpNeedsNoLobbyButTheFirstRestoreAfterItEnds) {
    Load(kFull);
    ASSERT_FALSE(trt.Ended());
    // Start-up accepted the empty title and kept the default one. The restore now has to find a
    // window of that name, and since none listens, it ends the program.
    c.rt.RunEntry([&] { RestoreLobbyWindow(c.lobby, c.rt); });
    EXPECT_TRUE(trt.Ended());
}

TEST_F(StartUpTest, ProxyModeHandsTheSocketToTheProxy) {
    Load(QStringLiteral("alice$key$10.1.2.3$5555$t$5$127.0.0.1$1080$u$p$"));
    ASSERT_FALSE(trt.Ended());
    EXPECT_TRUE(socket->connects.empty());
    ASSERT_EQ(proxy->sockets.size(), 1u);
    // The proxy gets the client's own socket object. The connect task and its timer stay off in
    // this mode, unlike in a direct start.
    EXPECT_EQ(proxy->sockets[0], socket);
    EXPECT_EQ(c.scheduler.TaskFlag[Task::Connect], 0);
    EXPECT_FALSE(c.timers.TimerBong->Enabled());
    EXPECT_EQ(c.connection.ProxyServer.Host, "127.0.0.1");
    EXPECT_EQ(c.connection.ProxyServer.Port, 1080);
    EXPECT_EQ(c.connection.ProxyLogin.User, "u");
    EXPECT_EQ(c.connection.ProxyLogin.UserLength, 1);
    EXPECT_EQ(c.connection.ProxyLogin.PasswordLength, 1);
}

TEST_F(StartUpTest, AnyOtherModeConnectsNowhere) {
    Load(QStringLiteral("alice$key$h$1$t$3$"));
    ASSERT_FALSE(trt.Ended());
    EXPECT_TRUE(socket->connects.empty());
    EXPECT_TRUE(proxy->sockets.empty());
    EXPECT_FALSE(c.timers.TimerBong->Enabled());
}

TEST_F(StartUpTest, TheObserverFormWatchesAUserId) {
    // The sixth field is a user id here instead of a connection mode, and no "$" closes it. The
    // connection is still made directly.
    Load(QStringLiteral("carol$key$127.0.0.1$5555$看台$123456789"));
    ASSERT_FALSE(trt.Ended());
    EXPECT_EQ(c.modes.ObserverMode, -1);
    // Its frames go to the watched table's rows.
    EXPECT_EQ(c.commands, &ObserverCommands());
    EXPECT_EQ(c.link.PlayerInfo[0].UserId, 123456789.0);
    EXPECT_EQ(socket->connects.size(), 1u);
}

// --- Resizing ------------------------------------------------------------------------------------------

class ResizeTest : public StartUpTest {
protected:
    void SetUp() override {
        // The lobby listens under the default title because kFull names none. A restore looks for
        // it to minimise it and would end the program if it were absent.
        OpenLobby(QStringLiteral("Darno山庄"));
        Load(kFull);
        ASSERT_FALSE(trt.Ended());
        lobbyGot.clear();
        form.log.clear();
    }
    void Resize() {
        c.rt.RunEntry([&] { Form_Resize(c, form); });
    }
};

TEST_F(ResizeTest, MinimisingOnlyHidesTheBubbles) {
    chat->CreateSpeakBox(1);
    chat->Box(1)->visible = true;
    form.minimized = true;
    // A nonzero count shows the difference between the two directions: minimising leaves it at 3,
    // while restoring sets it back to 0.
    c.scheduler.TimeoutCount = 3;
    Resize();
    EXPECT_FALSE(chat->Box(1)->visible);
    EXPECT_TRUE(form.log.isEmpty());
    EXPECT_TRUE(lobbyGot.empty());
    EXPECT_EQ(c.scheduler.TimeoutCount, 3);
}

TEST_F(ResizeTest, RestoringBringsTheWindowForwardAndMinimisesTheLobby) {
    auto& plugin = *new test::RecordingPropsPlugin;
    // The client takes ownership, so the reference stays valid only while PropsPlugin holds the
    // object.
    c.props.PropsPlugin.reset(&plugin);
    c.props.PropsState = 1;
    c.scheduler.TimeoutCount = 3;
    Resize();
    EXPECT_EQ(form.log, (QStringList{"front", "focus chat"}));
    EXPECT_TRUE(LobbyGot(SysMinimize));
    EXPECT_EQ(c.scheduler.TimeoutCount, 0);
    EXPECT_EQ(plugin.fixBuffPos, 1);
}

TEST_F(ResizeTest, RestoringAfterAwayModeSetsTheStartingTurnLimit) {
    for (const std::int16_t autoPlay : {std::int16_t{0}, std::int16_t{-1}}) {
        c.modes.AutoPlayMode = autoPlay;
        c.modes.AwayMode = -1;
        // The restore does not bring back the value of 10; it sets the same starting values as
        // start-up, 8 for a player and 0 under automatic play.
        c.modes.TurnLimit = 10;  // from the login reply
        Resize();
        EXPECT_EQ(c.modes.AwayMode, 0);
        EXPECT_EQ(c.modes.TurnLimit, autoPlay ? 0 : 8);
    }
}

TEST_F(ResizeTest, OnceAHandHasStartedRestoringPutsTheBubblesAway) {
    chat->CreateSpeakBox(2);
    test::RecordingSpeakBox& box = *chat->Box(2);
    box.visible = box.fadeIn = true;
    Resize();
    EXPECT_TRUE(box.visible);  // no hand yet
    // The hand counter decides: at 0 a restore leaves the bubble alone, from the first hand on it
    // hides the bubble, stops its fade and sets it fully transparent, yet keeps it topmost.
    c.table.HandCounter = 1;
    Resize();
    EXPECT_FALSE(box.visible);
    EXPECT_FALSE(box.fadeIn);
    EXPECT_EQ(box.alpha, 0);
    EXPECT_TRUE(box.topMost);
}

TEST_F(ResizeTest, WithTheLobbyGoneRestoringEndsTheProgram) {
    lobby.reset();
    Resize();
    EXPECT_TRUE(trt.Ended());
}

// --- Unloading -----------------------------------------------------------------------------------------

TEST_F(StartUpTest, UnloadingPutsEverythingAwayAndEnds) {
    Load(kFull);
    ASSERT_FALSE(trt.Ended());
    // Boxes 1 and 3 exist and 2 does not, so unloading has to skip the gap and put away just the
    // ones that were created.
    chat->CreateSpeakBox(1);
    chat->CreateSpeakBox(3);
    auto& plugin = *new test::RecordingPropsPlugin;
    c.props.PropsPlugin.reset(&plugin);
    c.props.PropsState = 2;
    // Kept outside the plug-in because unloading destroys it; the reference must not be used after
    // Form_Unload. The single entry shows that it was told to shut down once, before it went.
    std::vector<std::int16_t> shutdownFlags;
    plugin.onInitExit = [&](std::int16_t flag) { shutdownFlags.push_back(flag); };
    c.rt.RunEntry([&] { Form_Unload(c, form); });
    EXPECT_TRUE(trt.Ended());
    EXPECT_EQ(shutdownFlags, std::vector<std::int16_t>{1});
    EXPECT_EQ(chat->unloaded, (QStringList{"speak1", "speak3"}));
    EXPECT_EQ(c.props.PropsState, 0);
    EXPECT_EQ(c.props.PropsPlugin, nullptr);
    // Unloading the windows is the last thing the form is asked to do.
    EXPECT_TRUE(form.log.endsWith(QStringLiteral("unload windows")));
    EXPECT_FALSE(c.lobby.windows.FindWindow(OwnWindowTitle()));
    EXPECT_TRUE(audio.Sounding().isEmpty());
    EXPECT_EQ(socket->flushes, 1);  // what was sent still goes out
}

}  // namespace
}  // namespace tovrak
