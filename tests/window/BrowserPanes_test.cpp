// The two browser panes as their pages load or fail, with panes that load nothing and report what the test
// says.
#include "window/BrowserPanes.h"

#include <gtest/gtest.h>

#include "client/Client.h"
#include "frames/FrameBuilder.h"
#include "support/FrameDelivery.h"
#include "support/SessionClient.h"
#include "window/Countdowns.h"

namespace tovrak {
namespace {

using frames::FrameBuilder;
using test::SessionClient;

// A client that has had the login reply naming an ad page: WebBrowser1 navigates and waits off screen.
struct AdTable {
    AdTable() {
        s.OpenLobby();
        test::ReceiveAndDispatch(s.c, FrameBuilder(Command::LoginReply)
                                          .Words(3, 0x1A, 0, 1)
                                          .Text(16, QStringLiteral("http://ads.example/t1")));
    }
    void Complete() { s.browser1->events.DocumentComplete(QStringLiteral("http://ads.example/t1")); }
    void Fail() { s.browser1->events.NavigateError(QStringLiteral("http://ads.example/t1")); }
    SessionClient s;
};

void ExpectOverBird(const Client& c) {
    const TableControls& t = c.controls;
    EXPECT_EQ(t.WebBrowser1.Left(), t.Bird.Left() + 2);
    EXPECT_EQ(t.WebBrowser1.Top(), t.Bird.Top() + 2);
    EXPECT_EQ(t.Pic1Windows.ZOrderOf(t.WebBrowser1), t.Pic1Windows.Count() - 1);
}

TEST(BrowserPanes, TheAdPaneComesUpOverTheMascotOnceItsPageIsThere) {
    AdTable a;
    const TableControls& t = a.s.c.controls;
    ASSERT_EQ(a.s.browser1->navigations, QStringList{QStringLiteral("http://ads.example/t1")});
    ASSERT_LT(t.WebBrowser1.Top(), 0);
    a.Complete();
    EXPECT_TRUE(t.WebBrowser1.Visible());
    ExpectOverBird(a.s.c);
    EXPECT_EQ(a.s.c.form.AdPaneFailed, 0);
    // Every later document comes up the same way.
    a.s.c.controls.WebBrowser1.SetTop(-5);
    a.Complete();
    ExpectOverBird(a.s.c);
}

TEST(BrowserPanes, AFailedAdPageHidesThePaneForTheRestOfTheRun) {
    AdTable a;
    const TableControls& t = a.s.c.controls;
    a.Fail();
    EXPECT_FALSE(t.WebBrowser1.Visible());
    EXPECT_EQ(a.s.c.form.AdPaneFailed, -1);
    // A later good page puts it back in its place, still hidden.
    a.Complete();
    EXPECT_FALSE(t.WebBrowser1.Visible());
    ExpectOverBird(a.s.c);
    EXPECT_EQ(a.s.c.form.AdPaneFailed, -1);
}

TEST(BrowserPanes, AnAdPageThatFailsAtOnceLeavesThePaneHidden) {
    SessionClient s;
    s.browser1->onNavigate = [&] { s.browser1->events.NavigateError(s.browser1->LocationURL()); };
    s.OpenLobby();
    test::ReceiveAndDispatch(s.c, FrameBuilder(Command::LoginReply)
                                      .Words(3, 0x1A, 0, 1)
                                      .Text(16, QStringLiteral("file:///etc/passwd")));
    ASSERT_EQ(s.browser1->navigations.size(), 1);
    EXPECT_FALSE(s.c.controls.WebBrowser1.Visible());
    EXPECT_EQ(s.c.form.AdPaneFailed, -1);
}

TEST(BrowserPanes, TheReseatingPaneHidesOnFailureAndShowsWithTheNextBanner) {
    SessionClient s;
    Client& c = s.c;
    c.form.ShuffleAdPage = QStringLiteral("http://ads.example/t1.gamead");
    ShowShuffleBanner(c);
    ASSERT_TRUE(c.controls.WebBrowser2.Visible());
    s.browser2->events.NavigateError(c.form.ShuffleAdPage);
    EXPECT_FALSE(c.controls.WebBrowser2.Visible());
    EXPECT_EQ(c.form.AdPaneFailed, 0);
    ShowShuffleBanner(c);
    EXPECT_TRUE(c.controls.WebBrowser2.Visible());
    EXPECT_EQ(s.browser2->navigations.size(), 2);
}

}  // namespace
}  // namespace tovrak
