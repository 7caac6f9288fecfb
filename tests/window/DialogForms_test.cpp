// The exit, other-player-left and rules dialogs as windows of the table window: made on showing, placed and
// warned by the buttons and keys, their buttons running the leave and stay, the rules text and the close
// image's hover.
#include "window/DialogForms.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QLabel>
#include <QMouseEvent>

#include "client/PopupWindows.h"
#include "client/WindowServices.h"
#include "platform/Gbk.h"
#include "support/TestClient.h"
#include "window/CommandButtons.h"
#include "window/MainForm.h"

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

}  // namespace
}  // namespace tovrak
