// The table window raises its resize handling only on its first show and on a real minimise or restore, and
// its unload on closing.
#include <unistd.h>

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTemporaryDir>

#include "client/Client.h"
#include "platform/WindowLink.h"
#include "support/ProgramClient.h"
#include "support/TestRuntime.h"
#include "window/MainForm.h"

namespace tovrak {
namespace {

class MainFormEventsTest : public ::testing::Test {
protected:
    MainFormEventsTest() : c(trt.rt) {
        c.lobby.windows = WindowLink(WindowFolderFor(runtimeDir.path().toUtf8(), ::geteuid()));
        QString why;
        lobby = c.lobby.windows.Listen(
            QStringLiteral("Darno山庄"),
            [this](const WindowMessage& m) {
                if (m.message == MsgSysCommand && m.wParam == SysMinimize) ++minimises;
                return 0u;
            },
            &why);
        c.lobby.LobbyTitle = QStringLiteral("Darno山庄");
    }

    QTemporaryDir runtimeDir;
    test::TestRuntime trt;
    test::ProgramClient c;
    std::unique_ptr<WindowListener> lobby;
    int minimises = 0;
};

TEST_F(MainFormEventsTest, OnlyTheFirstShowAndRealMinimiseOrRestoreRunTheResizeHandling) {
    MainForm form(c);
    ASSERT_TRUE(lobby);
    form.show();
    EXPECT_EQ(minimises, 1);
    form.hide();
    form.show();
    EXPECT_EQ(minimises, 1);  // only the first show

    form.setFixedSize(900, 700);  // a change of size alone
    EXPECT_EQ(minimises, 1);

    c.scheduler.TimeoutCount = 2;
    form.setWindowState(Qt::WindowMinimized);
    QCoreApplication::processEvents();  // the window system's own report of the change
    EXPECT_EQ(minimises, 1);
    EXPECT_EQ(c.scheduler.TimeoutCount, 2);  // minimising does nothing but hide the bubbles
    form.setWindowState(Qt::WindowNoState);
    QCoreApplication::processEvents();
    EXPECT_EQ(minimises, 2);
    EXPECT_EQ(c.scheduler.TimeoutCount, 0);
    EXPECT_FALSE(trt.Ended());
}

TEST_F(MainFormEventsTest, ClosingTheWindowEndsTheProgram) {
    MainForm form(c);
    form.show();
    form.close();
    EXPECT_TRUE(trt.Ended());
    EXPECT_EQ(trt.exit.codes, std::vector<int>{0});
}

}  // namespace
}  // namespace tovrak
