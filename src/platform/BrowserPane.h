// A web browser pane of a window: it navigates to an address and tells when a page has loaded or failed. The
// program's panes run Qt WebEngine (src/webengine/); the rest of the client and the tests see only this.
#pragma once

#include <QString>
#include <QUrl>
#include <functional>
#include <memory>

class QWidget;

namespace tovrak {

class BrowserPane {
public:
    // What the pane reports, on the user-interface thread. A pane never offers a context menu.
    struct Events {
        std::function<void()> DownloadComplete;
        std::function<void(const QString& url)> DocumentComplete;
        std::function<void(const QString& url)> NavigateError;
    };

    virtual ~BrowserPane() = default;
    virtual void Navigate(const QString& url) = 0;
    // The address of the page shown or being loaded; empty before the first navigation.
    virtual QString LocationURL() const = 0;
    // The widget that shows the pages, for the window to place among its windowed controls; null for a pane
    // that shows nothing. The window may make it a child of its own; the pane deletes it unless Qt already
    // has.
    virtual QWidget* Widget() = 0;

    Events events;
};

// The addresses a pane loads: they come from the server, so only web pages, never local files or script
// addresses. Any other is reported as a navigation error and loaded nowhere.
inline bool IsWebAddress(const QString& url) {
    const QUrl address = QUrl::fromUserInput(url);
    return address.isValid() &&
           (address.scheme() == QLatin1String("http") || address.scheme() == QLatin1String("https"));
}

// Makes the browser panes of the windows; the client holds one, the program gives it the real browser.
using BrowserPaneFactory = std::function<std::unique_ptr<BrowserPane>()>;

// A pane without a browser: it remembers the address and never loads, completes or fails.
class NoBrowserPane final : public BrowserPane {
public:
    void Navigate(const QString& url) override { url_ = url; }
    QString LocationURL() const override { return url_; }
    QWidget* Widget() override { return nullptr; }

private:
    QString url_;
};

inline std::unique_ptr<BrowserPane> OpenNoBrowserPane() {
    return std::make_unique<NoBrowserPane>();
}

}  // namespace tovrak
