// The exit, other-player-left and rules dialogs as windows of the table window: made on showing, placed and
// warned by the buttons and keys, their buttons running the leave and stay, the rules text and the close
// image's hover.
#include "window/DialogForms.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMouseEvent>
#include <QTest>
#include <atomic>
#include <chrono>
#include <functional>
#include <thread>

#include "client/PopupWindows.h"
#include "client/WindowServices.h"
#include "platform/Gbk.h"
#include "support/LoggedWarnings.h"
#include "support/TestClient.h"
#include "table/TableLayout.h"
#include "window/CommandButtons.h"
#include "window/MainForm.h"
#include "window/StartUp.h"

namespace tovrak {
namespace {

void Send(QWidget* w, QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held) {
    QMouseEvent e(type, QPointF(at), QPointF(w->mapToGlobal(at)), button, held, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &e);
}

void Click(QWidget* w, QPoint at = QPoint(5, 5)) {
    ASSERT_NE(w, nullptr);
    Send(w, QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
    Send(w, QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
}

void MoveOver(QWidget* w, QPoint at) {
    Send(w, QEvent::MouseMove, at, Qt::NoButton, Qt::NoButton);
}

struct Dialogs {
    Dialogs() {
        form = std::make_unique<MainForm>(tc.c);
        form->SetFormGeometry(1500, 1500, 15360, 11520);
    }
    DialogForms& d() { return form->Dialogs(); }
    template <typename W = QWidget>
    W* Child(QWidget* window, const char* name) {
        return window ? window->findChild<W*>(QString::fromLatin1(name)) : nullptr;
    }

    test::TestClient tc;
    std::unique_ptr<MainForm> form;
};

TEST(DialogForms, TheExitButtonCentresTheDialogWithTheWarningWhileAHandRuns) {
    for (bool hand : {false, true}) {
        Dialogs w;
        w.tc.c.table.HandInProgress = hand ? -1 : 0;
        AnNiu_Click(w.tc.c, CommandButton::Exit);
        QWidget* exit = w.d().Exit();
        ASSERT_NE(exit, nullptr);
        EXPECT_TRUE(exit->isVisible());
        EXPECT_EQ(exit->size(), QSize(320, 182));
        EXPECT_EQ(exit->pos(), QPoint(100 + (1024 - 320) / 2, 100 + (768 - 182) / 2));
        EXPECT_TRUE(exit->isWindow());
        EXPECT_EQ(exit->parentWidget(), w.form.get()) << "owned by the table window";
        EXPECT_EQ(w.Child(exit, "Label2")->isVisible(), hand);
        EXPECT_TRUE(w.Child(exit, "Label1")->isVisible());
        // 取消 removes it.
        Click(w.Child(exit, "pbCancel"));
        EXPECT_EQ(w.d().Exit(), nullptr);
        EXPECT_FALSE(w.tc.c.popups->Visible(Popup::FrmExit));
    }
}

TEST(DialogForms, EscOpensTheExitDialogWhereItWasLastPlaced) {
    Dialogs w;
    AnNiu_Click(w.tc.c, CommandButton::Exit);
    w.tc.c.window->UnloadExitDialog();
    ASSERT_EQ(w.d().Exit(), nullptr);
    w.form->SetFormGeometry(0, 0, 15360, 11520);
    Pic1_KeyDown(w.tc.c, KeyCode::Escape, 0);
    ASSERT_NE(w.d().Exit(), nullptr);
    EXPECT_EQ(w.d().Exit()->pos(), QPoint(100 + (1024 - 320) / 2, 100 + (768 - 182) / 2));
}

// Esc pressed on the table as the window routes it: the first dialog opens centred on the table window; one
// the player moved opens there again after 取消 or a hiding, while the exit button centres it anew.
TEST(DialogForms, EscFirstCentresTheExitDialogThenKeepsWhereThePlayerMovedIt) {
    Dialogs w;
    const auto esc = [&] { QTest::keyClick(&w.form->Pic1Surface(), Qt::Key_Escape); };
    const QPoint centred(100 + (1024 - 320) / 2, 100 + (768 - 182) / 2);
    esc();
    QWidget* exit = w.d().Exit();
    ASSERT_NE(exit, nullptr);
    EXPECT_TRUE(exit->isVisible());
    EXPECT_EQ(exit->pos(), centred);
    EXPECT_TRUE(exit->isWindow());
    EXPECT_EQ(exit->parentWidget(), w.form.get()) << "owned by the table window";

    // The player drags it aside (the window manager moves the window), then 取消 removes it.
    const QPoint moved(40, 620);
    exit->move(moved);
    Click(w.Child(exit, "pbCancel"));
    ASSERT_EQ(w.d().Exit(), nullptr);
    esc();
    ASSERT_NE(w.d().Exit(), nullptr);
    EXPECT_EQ(w.d().Exit()->pos(), moved);

    // Moved again and hidden by Esc: it comes back where it was left.
    w.d().Exit()->move(moved + QPoint(10, 10));
    esc();
    EXPECT_FALSE(w.tc.c.popups->Visible(Popup::FrmExit));
    esc();
    ASSERT_NE(w.d().Exit(), nullptr);
    EXPECT_EQ(w.d().Exit()->pos(), moved + QPoint(10, 10));

    // The exit button hides it, and centres it when it shows it.
    AnNiu_Click(w.tc.c, CommandButton::Exit);
    EXPECT_FALSE(w.tc.c.popups->Visible(Popup::FrmExit));
    AnNiu_Click(w.tc.c, CommandButton::Exit);
    EXPECT_EQ(w.d().Exit()->pos(), centred);
}

TEST(DialogForms, OtherExitShowsItsTextAndStayingKeepsTheTable) {
    Dialogs w;
    w.tc.c.window->ShowOtherExit(QStringLiteral("玩家nick1,退出了游戏！游戏结束！"));
    QWidget* dialog = w.d().OtherExit();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->size(), QSize(320, 180));
    EXPECT_EQ(w.Child<QLabel>(dialog, "Label1")->text(), QStringLiteral("玩家nick1,退出了游戏！游戏结束！"));
    EXPECT_EQ(w.Child(dialog, "imgOK")->size(), QSize(70, 30));
    Click(w.Child(dialog, "imgCancel"));
    EXPECT_EQ(w.d().OtherExit(), nullptr);
    EXPECT_EQ(w.tc.c.form.TableClosed, -1);
    EXPECT_FALSE(w.tc.c.timers.TimerBong->Enabled());
}

TEST(DialogForms, TheRulesWindowReadsItsFileOnceAndAClickHidesIt) {
    Dialogs w;
    const QString path = w.tc.c.rt.programFolder + QStringLiteral("/rule.ini");
    const auto write = [&](const QString& text) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(ToAnsi(text));
    };
    write(QStringLiteral("一、胡牌\r\nrule 2: 8 fan\r\n末"));
    AnNiu_Click(w.tc.c, CommandButton::Rules);
    QWidget& rules = w.d().Rules();
    EXPECT_TRUE(rules.isVisible());
    EXPECT_EQ(rules.size(), QSize(345, 537));
    EXPECT_EQ(w.Child<QLabel>(&rules, "LblInfo")->text(), QStringLiteral("一、胡牌\r\nrule 2: 8 fan\r\n末"));

    Click(&rules, QPoint(100, 300));
    EXPECT_FALSE(rules.isVisible());
    write(QStringLiteral("changed"));
    AnNiu_Click(w.tc.c, CommandButton::Rules);
    EXPECT_TRUE(rules.isVisible());
    EXPECT_EQ(w.Child<QLabel>(&rules, "LblInfo")->text(), QStringLiteral("一、胡牌\r\nrule 2: 8 fan\r\n末"));
    // The leave-table reset hides it.
    w.tc.c.window->HideRules();
    EXPECT_FALSE(rules.isVisible());
}

TEST(DialogForms, TheCloseImageSwitchesItsPictureOnceEachWay) {
    Dialogs w;
    QWidget& rules = w.d().Rules();
    rules.show();
    QWidget* close = w.Child(&rules, "ImgClose");
    ASSERT_NE(close, nullptr);
    EXPECT_EQ(close->geometry(), QRect(315, 10, 21, 21));
    const auto hovers = [&] { return w.tc.pictures->requests.value(551); };
    const auto normals = [&] { return w.tc.pictures->requests.value(550); };
    const int normalAtLoad = normals();
    for (int i = 0; i < 4; ++i) MoveOver(close, QPoint(5 + i, 5));
    EXPECT_EQ(close->property("Tag").toString(), QStringLiteral("1"));
    for (int i = 0; i < 4; ++i) MoveOver(&rules, QPoint(100 + i, 300));
    EXPECT_EQ(close->property("Tag").toString(), QStringLiteral("0"));
    EXPECT_EQ(hovers(), 1);
    EXPECT_EQ(normals(), normalAtLoad + 1);
    Click(close);
    EXPECT_FALSE(rules.isVisible());
}

// Runs call on this thread; when it is still blocked on the FIFO after a long while, another thread opens
// the FIFO's other end so that the call can return, and the test fails.
void ReturnsWithoutWaitingOn(const QString& fifo, const std::function<void()>& call) {
    std::atomic<bool> done{false};
    std::atomic<bool> unblocked{false};
    std::thread watchdog([&] {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!done && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        while (!done) {
            const int writer = ::open(QFile::encodeName(fifo).constData(), O_WRONLY | O_NONBLOCK);
            if (writer >= 0) {
                unblocked = true;
                ::close(writer);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    });
    call();
    done = true;
    watchdog.join();
    EXPECT_FALSE(unblocked) << "blocked on " << qPrintable(fifo);
}

// Whatever stands at "rule.ini" in place of a file, the rules button shows the window at once with an empty
// text, and says once in the log why.
TEST(DialogForms, ARulesFileThatIsNoRegularFileShowsAnEmptyText) {
    struct Case {
        const char* what;
        std::function<bool(const QString&)> make;
    };
    const Case cases[] = {
        {"a FIFO",
         [](const QString& path) { return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0; }},
        {"a link to /dev/zero", [](const QString& path) { return QFile::link("/dev/zero", path); }},
        {"a folder", [](const QString& path) { return QDir().mkdir(path); }},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Dialogs w;
        // The table laid out and its buttons' events installed, as start-up does.
        StartLayout(w.tc.c);
        LayoutTable2(w.tc.c.View());
        InstallCommandButtonEvents(w.tc.c);
        const QString path = w.tc.c.rt.programFolder + QStringLiteral("/rule.ini");
        ASSERT_TRUE(k.make(path));
        const QPoint onRules = w.tc.c.controls.AnNiu[CommandButton::Rules].Rect().center().toPoint();
        test::LoggedWarnings log;
        ReturnsWithoutWaitingOn(
            path, [&] { QTest::mouseClick(&w.form->Pic1Surface(), Qt::LeftButton, {}, onRules); });
        QWidget& rules = w.d().Rules();
        EXPECT_TRUE(rules.isVisible());
        EXPECT_EQ(w.Child<QLabel>(&rules, "LblInfo")->text(), QString());
        // The offscreen platform has its own lines to log.
        const QStringList own = log.lines().filter(QStringLiteral("tovrak:"));
        ASSERT_EQ(own.size(), 1) << qPrintable(log.lines().join('\n'));
        EXPECT_TRUE(own[0].contains(path)) << qPrintable(own[0]);
    }
}

}  // namespace
}  // namespace tovrak
