// The browser pane of the program over Qt WebEngine. The engine starts with the first page, not with the
// window, so a table that never shows a page never pays for it.
#include "webengine/WebEnginePane.h"

#include <unistd.h>

#include <QPointer>
#include <QUrl>
#include <QVBoxLayout>
#include <QWebEngineView>
#include <QWidget>

namespace tovrak {

namespace {

// The engine ends the whole process when it starts as root with its sandbox on, so it is not started then;
// the sandbox is never switched off for it. Only the user can do that (QTWEBENGINE_DISABLE_SANDBOX, or
// --no-sandbox among QTWEBENGINE_CHROMIUM_FLAGS).
bool EngineCanStart() {
    if (::getuid() != 0 && ::geteuid() != 0) return true;
    if (qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX")) return true;
    return qEnvironmentVariable("QTWEBENGINE_CHROMIUM_FLAGS")
        .split(QLatin1Char(' '), Qt::SkipEmptyParts)
        .contains(QStringLiteral("--no-sandbox"));
}

// Asked once, before any engine object exists, and told in one line for all the panes.
bool EngineStarts() {
    static const bool starts = [] {
        const bool can = EngineCanStart();
        if (!can)
            qWarning("browser pane: no browser engine as root with its sandbox on; the pane stays empty");
        return can;
    }();
    return starts;
}

class WebEnginePane final : public BrowserPane {
public:
    WebEnginePane() : frame_(new QWidget) {
        auto* layout = new QVBoxLayout(frame_);
        layout->setContentsMargins(0, 0, 0, 0);
        frame_->setContextMenuPolicy(Qt::NoContextMenu);
    }
    ~WebEnginePane() override { delete frame_.data(); }

    void Navigate(const QString& url) override {
        url_ = url;
        const QUrl address = QUrl::fromUserInput(url);
        // The address comes from the server: only web pages, never local files or script addresses.
        if (!address.isValid() || (address.scheme() != "http" && address.scheme() != "https")) {
            if (events.NavigateError) events.NavigateError(url);
            return;
        }
        if (frame_ && EngineStarts()) View().load(address);
    }
    QString LocationURL() const override { return url_; }
    QWidget* Widget() override { return frame_.data(); }

private:
    QWebEngineView& View() {
        if (!view_) {
            view_ = new QWebEngineView(frame_.data());
            view_->setContextMenuPolicy(Qt::NoContextMenu);
            frame_->layout()->addWidget(view_);
            QObject::connect(view_, &QWebEngineView::loadFinished, view_, [this](bool ok) {
                if (!ok) {
                    if (events.NavigateError) events.NavigateError(url_);
                    return;
                }
                if (events.DownloadComplete) events.DownloadComplete();
                if (events.DocumentComplete && view_) events.DocumentComplete(view_->url().toString());
            });
        }
        return *view_;
    }

    QPointer<QWidget> frame_;
    QPointer<QWebEngineView> view_;
    QString url_;
};

}  // namespace

std::unique_ptr<BrowserPane> OpenWebEnginePane() {
    return std::make_unique<WebEnginePane>();
}

}  // namespace tovrak
