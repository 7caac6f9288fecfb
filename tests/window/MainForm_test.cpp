// The table window over the controls model: the windowed controls are widgets above every sprite and follow
// their model; the picture boxes follow their place in twips; the message box lines are the client's; the
// props plug-in is started in it.
#include "window/MainForm.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QListWidget>

#include "client/PropsServices.h"
#include "client/WindowServices.h"
#include "platform/SpriteSurface.h"
#include "support/FakeBrowserPane.h"
#include "support/FakePropsLibrary.h"
#include "support/TestClient.h"
#include "table/TableLayout.h"
#include "window/StartUp.h"

namespace tovrak {
namespace {

struct Window {
    Window() {
        tc.c.openBrowserPane = [this] {
            auto p = std::make_unique<test::FakeBrowserPane>();
            // The first pane made is WebBrowser1's.
            if (!pane) pane = p.get();
            return p;
        };
        form = std::make_unique<MainForm>(tc.c);
        StartLayout(tc.c);
        LayoutTable2(tc.c.View());
    }

    test::TestClient tc;
    test::FakeBrowserPane* pane = nullptr;
    std::unique_ptr<MainForm> form;
};

QRgb At(const QImage& shot, QPoint p) {
    return shot.pixel(p) & 0xffffff;
}

TEST(MainForm, WindowedControlsLieAboveEverySpriteAndFollowTheirModel) {
    Window w;
    TableControls& t = w.tc.c.controls;
    ASSERT_NE(w.pane, nullptr);
    EXPECT_EQ(t.WebBrowser1Pane.get(), w.pane);
    t.WebBrowser1.SetVisible(true);

    for (WindowedControl* c : {&t.Sysmsg[0], &t.Sysmsg[1], &t.Chat, &t.WebBrowser1}) {
        SCOPED_TRACE(c->Name().toStdString());
        QWidget* widget = w.form->WidgetOf(*c);
        ASSERT_NE(widget, nullptr);
        EXPECT_EQ(widget->parentWidget(), &w.form->Pic1Surface()) << "a child of the table's surface";
        EXPECT_EQ(widget->geometry(), c->PixelRect());
        EXPECT_FALSE(widget->isHidden());

        // A picture brought to the front of every sprite, right over the control, stays beneath it.
        Sprite& tile = t.MJ_Image[7];
        tile.SetPicture(1, [] {
            QImage img(4, 4, QImage::Format_ARGB32_Premultiplied);
            img.fill(Qt::yellow);
            return img;
        }());
        tile.SetStretch(true);
        tile.Move(c->Left() - 4, c->Top() - 4, c->Width() + 8, c->Height() + 8);
        tile.SetVisible(true);
        tile.BringToFront();
        const QImage shot = w.form->Pic1Surface().grab().toImage();
        const QPoint inside = c->PixelRect().center();
        const QRgb expected = c->Kind() == WindowedKind::BrowserPane ? test::FakeBrowserPane::Colour.rgb()
                                                                     : c->BackColor().rgb();
        EXPECT_EQ(At(shot, inside), expected & 0xffffff);
        EXPECT_EQ(At(shot, c->PixelRect().topLeft() - QPoint(2, 2)), QColor(Qt::yellow).rgb() & 0xffffff);
    }

    // The model moves, hides and restacks; the widgets follow.
    t.Chat.Move(10, 20.5f, 100, 18);
    EXPECT_EQ(w.form->ChatBox().geometry(), QRect(10, 20, 100, 18)) << "edges rounded halves to even";
    t.Sysmsg[1].SetVisible(false);
    EXPECT_TRUE(w.form->SysmsgList(1).isHidden());
    t.Sysmsg[0].BringToFront();
    EXPECT_EQ(w.form->Pic1Surface().children().last(), &w.form->SysmsgList(0));
    t.Chat.SetFontSize(12);
    EXPECT_EQ(w.form->ChatBox().font().pixelSize(), 16);
    EXPECT_EQ(w.form->ChatBox().maxLength(), 100);
}

TEST(MainForm, TheMessageBoxLinesAreTheClientsAndThePictureBoxesSitInTwips) {
    auto w = std::make_unique<Window>();
    Client& c = w->tc.c;
    c.window->Sysmsg(0).AddItem(QStringLiteral("正在连接服务器..."));
    c.window->Sysmsg(1).AddItem(QStringLiteral("b"));
    c.window->Sysmsg(1).Clear();
    EXPECT_EQ(w->form->SysmsgList(0).count(), 1);
    EXPECT_EQ(w->form->SysmsgList(0).item(0)->text(), QStringLiteral("正在连接服务器..."));
    EXPECT_EQ(w->form->SysmsgList(1).count(), 0);
    EXPECT_EQ(c.window->Sysmsg(0).List(0), QStringLiteral("正在连接服务器..."));
    EXPECT_EQ(c.window->Sysmsg(0).List(3), QString());

    // A framed window: the table sits at 120, 300 twips with its size less the frame.
    TableControls& t = c.controls;
    t.Form.SetSize(1040, 796);
    t.Pic1Window.Move(120, 300, 15600 - 240, 11940 - 420);
    EXPECT_EQ(w->form->size(), QSize(1040, 796));
    EXPECT_EQ(w->form->Pic1Surface().geometry(), QRect(8, 20, 1024, 768));
    EXPECT_EQ(t.Pic1.Width(), 1024);
    t.Pic1Window.SetHeight(9000);
    EXPECT_EQ(t.Pic1.Height(), 600);
    EXPECT_EQ(w->form->Pic1Surface().height(), 600);
    EXPECT_TRUE(w->form->Pic2Surface().isHidden());
    EXPECT_FALSE(t.Pic2.Picture().isNull()) << "Pic2 holds the small background";

    // Without the window the client writes into plain lists again.
    w->form.reset();
    c.window->Sysmsg(0).AddItem(QStringLiteral("x"));
    EXPECT_EQ(c.window->Sysmsg(0).ListCount(), 1);
}

TEST(MainForm, ThePropsPluginIsStartedInTheTableWindow) {
    Window w;
    Client& c = w.tc.c;
    test::FakePropsLibrary lib(c.rt.programFolder);
    c.connection.TableActive = -1;
    c.propsServices->InitProps(c);
    ASSERT_GT(c.props.PropsState, 0);
    ASSERT_NE(lib.control().window, nullptr);
    EXPECT_EQ(lib.control().window, w.form.get());
    EXPECT_TRUE(lib.control().window->isWindow());

    // A window that is gone is handed to no later start.
    w.form.reset();
    EXPECT_EQ(c.props.TableWindow, nullptr);
}

}  // namespace
}  // namespace tovrak
