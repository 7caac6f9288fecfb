// The table window's keys as Qt delivers them: the key codes the handlers and the plug-in carry, which
// handlers a key pressed in the chat box, on a message line or on the table runs, through the window's
// filter, and which of them has the keys after the player's clicks.
#include "window/TableKeys.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>
#include <QWindow>

#include "client/ChatServices.h"
#include "client/PopupWindows.h"
#include "protocol/Commands.h"
#include "protocol/FrameCodec.h"
#include "support/RecordingProps.h"
#include "support/TestClient.h"
#include "table/TableLayout.h"
#include "window/ChatWindows.h"
#include "window/MainForm.h"
#include "window/Scheduler.h"
#include "window/StartUp.h"

namespace tovrak {
namespace {

TEST(TableKeys, KeyCodesAsTheHandlersCarryThem) {
    struct Case {
        int qtKey;
        std::int16_t code;
    };
    const std::vector<Case> cases = {
        {Qt::Key_F1, 112},    {Qt::Key_F6, 117},    {Qt::Key_F12, 123}, {Qt::Key_Escape, 27},
        {Qt::Key_Alt, 18},    {Qt::Key_Shift, 16},  {Qt::Key_C, 67},    {Qt::Key_5, 53},
        {Qt::Key_Return, 13}, {Qt::Key_Enter, 13},  {Qt::Key_Left, 37}, {Qt::Key_Delete, 46},
        {Qt::Key_F13, 0},     {Qt::Key_Launch0, 0},
    };
    for (const Case& k : cases) EXPECT_EQ(KeyCodeOf(k.qtKey), k.code) << std::hex << k.qtKey;
}

struct KeyedWindow {
    KeyedWindow() {
        auto chat = std::make_unique<PlainChatServices>();
        this->chat = chat.get();
        tc.c.chat = std::move(chat);
        auto p = std::make_unique<test::RecordingPropsPlugin>();
        plugin = p.get();
        tc.c.props.PropsPlugin = std::move(p);
        tc.c.props.PropsState = 1;
        tc.c.modes.TurnLimit = 8;
        form = std::make_unique<MainForm>(tc.c);
    }

    test::TestClient tc;
    PlainChatServices* chat = nullptr;
    test::RecordingPropsPlugin* plugin = nullptr;
    std::unique_ptr<MainForm> form;
};

TEST(TableKeys, TheChatBoxTypesItsKeysAndAFunctionKeyReachesThePlugInOnce) {
    KeyedWindow w;
    w.tc.c.chatInput.ChatHasFocus = -1;
    QTest::keyClicks(&w.form->ChatBox(), QStringLiteral("ab"));
    EXPECT_EQ(w.form->ChatBox().text(), QStringLiteral("ab"));
    QTest::keyClick(&w.form->ChatBox(), Qt::Key_F2);
    EXPECT_EQ(w.plugin->keys, std::vector<std::int16_t>{113})
        << "held back by the form, passed by the chat box";

    // On the table the form passes it, and the table's handler passes only F1.
    w.tc.c.chatInput.ChatHasFocus = 0;
    w.plugin->keys.clear();
    QTest::keyClick(&w.form->Pic1Surface(), Qt::Key_F3);
    EXPECT_EQ(w.plugin->keys, std::vector<std::int16_t>{114});
    EXPECT_EQ(w.tc.c.modes.AwayMode, 0);
}

TEST(TableKeys, F1OnAMessageLineGoesAwayThroughBothHandlers) {
    KeyedWindow w;
    w.chat->SetTalkVisible(true);
    QTest::keyClick(&w.form->SysmsgList(1), Qt::Key_F1);
    EXPECT_EQ(w.tc.c.modes.AwayMode, -1);
    EXPECT_EQ(w.tc.c.modes.TurnLimit, 0) << "the message box's handler";
    EXPECT_FALSE(w.chat->TalkVisible());
    EXPECT_TRUE(w.form->isMinimized());
    EXPECT_EQ(w.plugin->keys, (std::vector<std::int16_t>{112, 112}));
}

TEST(TableKeys, AltThenCOnTheTableOpensTheChatLogAndShiftBetweenCancels) {
    KeyedWindow w;
    QWidget& table = w.form->Pic1Surface();
    QTest::keyClick(&table, Qt::Key_Alt);
    QTest::keyClick(&table, Qt::Key_Shift);
    QTest::keyClick(&table, Qt::Key_C);
    EXPECT_FALSE(w.chat->TalkVisible());
    QTest::keyClick(&table, Qt::Key_Alt);
    QTest::keyClick(&table, Qt::Key_C);
    EXPECT_TRUE(w.chat->TalkVisible());
}

// The program's table window at 1024 x 768 with its chat windows and its table's events, shown and active:
// alice (East) at an active table with bob on her left. Clicks and keys go to the window as the window
// system hands them over; the window passes them on to the widget under the pointer or to the one with the
// focus.
struct PlayingWindow {
    PlayingWindow() {
        Client& c = tc.c;
        // No lobby here: a restore would otherwise end the program looking for one to minimise.
        c.lobby.LobbyTitle.clear();
        form = std::make_unique<MainForm>(c);
        InstallChatWindows(c, *form, form->ChatBox());
        InstallTableEvents(c);
        FitToScreen(c, *form, 1024, 768);
        StartLayout(c);
        LayoutTable2(c.View());
        c.connection.TableActive = -1;
        c.form.ChatAllowed = -1;
        c.table.Own().Wind = Wind::East;
        c.table.Seats[LeftSeat].Wind = Wind::North;
        c.link.PlayerInfo[0].Nickname = QStringLiteral("alice");
        c.link.PlayerInfo[LeftSeat].Nickname = QStringLiteral("bob");
        form->show();
        Activate();
    }

    // The window system makes the table window the active one, as it does when the player clicks on it.
    void Activate() {
        form->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(form.get()));
    }

    // A left click at a point of the table picture.
    void Click(QPointF onTable) {
        Activate();
        const QPoint at = form->Pic1Surface().mapTo(form.get(), onTable.toPoint());
        QTest::mouseClick(form->windowHandle(), Qt::LeftButton, Qt::NoModifier, at);
        QCoreApplication::processEvents();
    }
    void ClickOn(const QWidget& w) { Click(QRectF(w.geometry()).center()); }
    void ClickOn(const Sprite& s) { Click(s.Rect().center()); }
    // A point of the bare table, where a click reaches the table picture itself.
    void ClickBareTable() {
        const QPointF bare(300, 300);
        ASSERT_EQ(tc.c.controls.Pic1.HitTest(bare), nullptr);
        Click(bare);
    }

    void Key(Qt::Key key) {
        QTest::keyClick(form->windowHandle(), key);
        QCoreApplication::processEvents();
    }
    void Type(const char* text) {
        for (const char* k = text; *k; ++k) QTest::keyClick(form->windowHandle(), *k);
    }

    // The chat frames queued for the server since the last call.
    std::vector<ServerFrame> TakeChatSent() {
        std::vector<ServerFrame> sent;
        ServerFrame f;
        while (TakeSendFrame(tc.c.link, f))
            if (f[3] == static_cast<std::uint8_t>(Command::Chat)) sent.push_back(f);
        return sent;
    }

    bool Shown(Popup p) const { return tc.c.popups->Visible(p); }

    test::TestClient tc;
    std::unique_ptr<MainForm> form;
};

// A chat line typed and sent with Enter: the chat box keeps the focus.
void SendAChatLine(PlayingWindow& w) {
    w.ClickOn(w.form->ChatBox());
    w.Type("hi");
    w.Key(Qt::Key_Return);
    EXPECT_EQ(w.TakeChatSent().size(), 1u);
}

// Away with F1 and back: the restore gives the chat box the focus.
void GoAwayAndComeBack(PlayingWindow& w) {
    w.ClickBareTable();
    w.Key(Qt::Key_F1);
    ASSERT_TRUE(w.form->isMinimized());
    w.form->showNormal();
    QCoreApplication::processEvents();
    w.Activate();
    EXPECT_EQ(w.tc.c.modes.AwayMode, 0);
}

TEST(TableFocus, AClickOnTheTableAfterChattingGivesItsKeysBack) {
    struct Case {
        const char* how;
        void (*chat)(PlayingWindow&);
    };
    const Case cases[] = {{"a line sent", SendAChatLine}, {"a restore after F1", GoAwayAndComeBack}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.how);
        PlayingWindow w;
        QLineEdit& chat = w.form->ChatBox();
        k.chat(w);
        ASSERT_EQ(QApplication::focusWidget(), &chat);
        ASSERT_EQ(w.tc.c.chatInput.ChatHasFocus, -1);

        // While the chat box has the keys the table's keys type into it.
        w.Key(Qt::Key_Escape);
        EXPECT_FALSE(w.Shown(Popup::FrmExit));

        w.ClickBareTable();
        EXPECT_EQ(QApplication::focusWidget(), &w.form->Pic1Surface());
        EXPECT_EQ(w.tc.c.chatInput.ChatHasFocus, 0);
        w.Key(Qt::Key_Escape);
        EXPECT_TRUE(w.Shown(Popup::FrmExit)) << "Esc opens the exit dialog";

        // The click still closes what is open on the table, and the keys stay with the table.
        w.ClickBareTable();
        EXPECT_FALSE(w.Shown(Popup::FrmExit));
        w.Key(Qt::Key_Alt);
        w.Key(Qt::Key_C);
        EXPECT_TRUE(w.tc.c.chat->TalkVisible()) << "Alt then C opens the chat log";
        EXPECT_EQ(chat.text(), QString());
        EXPECT_FALSE(w.tc.t.Ended());
    }
}

TEST(TableFocus, ClicksOnTheChatBoxAMessageLineAndAnAvatarStillTakeTheFocusWhereTheyDid) {
    PlayingWindow w;
    QLineEdit& chat = w.form->ChatBox();
    QListWidget& line = w.form->SysmsgList(0);
    ASSERT_TRUE(line.isVisible());

    w.ClickBareTable();
    w.ClickOn(line);
    EXPECT_TRUE(line.hasFocus());
    w.ClickOn(chat);
    EXPECT_TRUE(chat.hasFocus());
    EXPECT_EQ(w.tc.c.chatInput.ChatHasFocus, -1);

    // Choosing whom to whisper to hands the focus on to the chat box, after the table took it. (Offscreen the
    // player card the pointer opens over the avatar becomes the active window, which a window system does not
    // make of a window that takes no focus; the table window's own focus is what its keys go to.)
    w.ClickBareTable();
    ASSERT_EQ(w.form->focusWidget(), &w.form->Pic1Surface());
    w.ClickOn(w.tc.c.controls.Tou[LeftSeat]);
    EXPECT_EQ(w.form->focusWidget(), &chat);
    w.Type("x");
    EXPECT_EQ(chat.text(), QStringLiteral("你对bob说: x"));
}

}  // namespace
}  // namespace tovrak
