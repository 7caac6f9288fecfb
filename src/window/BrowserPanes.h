// The table window's two browser panes as their pages load or fail: the advertisement pane WebBrowser1
// comes up over the mascot once its page is there, and either pane hides when its page cannot be loaded.
#pragma once

#include <QString>

namespace tovrak {

class Client;

// Each time a document completes in WebBrowser1: unless the pane once failed, it goes 2 pixels inside the
// mascot Bird's corner, to the front, visible; then it takes that place and the front again whatever its
// visibility, so a pane that failed keeps its place and stays hidden.
void WebBrowser1_DocumentComplete(Client& c, const QString& url);
// WebBrowser1 hides and stays hidden for the rest of the run (AdPaneFailed).
void WebBrowser1_NavigateError(Client& c, const QString& url);
// WebBrowser2 hides; nothing remembers the failure, so the next re-seating banner shows it again.
void WebBrowser2_NavigateError(Client& c, const QString& url);

// Subscribes the handlers above to the panes the client holds, each run as an entry point that ignores its
// own errors.
void InstallBrowserPaneEvents(Client& c);

}  // namespace tovrak
