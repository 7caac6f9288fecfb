// The table window's two browser panes as their pages load or fail: the advertisement pane WebBrowser1
// comes up over the mascot once its page is there, and either pane hides when its page cannot be loaded.
#include "window/BrowserPanes.h"

#include "client/Client.h"

namespace tovrak {

namespace {

// Pixels inside the mascot's corner, as the layout first lays the pane: the table picture measures in pixels.
constexpr float PaneInset = 2;

void PlaceOverBird(TableControls& t) {
    t.WebBrowser1.Move(t.Bird.Left() + PaneInset, t.Bird.Top() + PaneInset);
    t.WebBrowser1.BringToFront();
}

}  // namespace

void WebBrowser1_DocumentComplete(Client& c, const QString&) {
    TableControls& t = c.controls;
    if (!c.form.AdPaneFailed) {
        PlaceOverBird(t);
        t.WebBrowser1.SetVisible(true);
    }
    PlaceOverBird(t);
}

void WebBrowser1_NavigateError(Client& c, const QString&) {
    c.controls.WebBrowser1.SetVisible(false);
    c.form.AdPaneFailed = -1;
}

void WebBrowser2_NavigateError(Client& c, const QString&) {
    c.controls.WebBrowser2.SetVisible(false);
}

void InstallBrowserPaneEvents(Client& c) {
    const auto entry = [&c](void (*handler)(Client&, const QString&)) {
        return [&c, handler](const QString& url) {
            c.rt.RunEntry([&] { IgnoringErrors([&] { handler(c, url); }); });
        };
    };
    BrowserPane::Events& one = c.controls.WebBrowser1Pane->events;
    one.DocumentComplete = entry(WebBrowser1_DocumentComplete);
    one.NavigateError = entry(WebBrowser1_NavigateError);
    c.controls.WebBrowser2Pane->events.NavigateError = entry(WebBrowser2_NavigateError);
}

}  // namespace tovrak
