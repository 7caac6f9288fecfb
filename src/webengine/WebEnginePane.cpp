// The browser engine's library: the pane over Qt WebEngine that platform/LoadedBrowserPane loads with the
// first web page. Pages come from the server, so a pane opens no window, downloads nothing, grants no
// permission and shows no context menu, whatever the page asks.
#include <unistd.h>

#include <QCoreApplication>
#include <QPointer>
#include <QVBoxLayout>
#include <QWebEngineDownloadRequest>
#include <QWebEngineFullScreenRequest>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <QWebEngineView>
#include <QWidget>

#include "platform/BrowserPane.h"
#include "platform/LoadedBrowserPane.h"

// The engine's own set-up of the OpenGL context its views share with the window. It runs by itself only
// when the engine's libraries are loaded before the application object exists; loaded later, as here, the
// engine still needs it before its first object.
namespace QtWebEngineCore {
Q_DECL_IMPORT void initialize();
}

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
        if (!can) {
            qWarning("browser pane: no browser engine as root with its sandbox on; no page is shown");
            return false;
        }
        QtWebEngineCore::initialize();
        return true;
    }();
    return starts;
}

// One profile for every pane, kept in memory only; every download it is offered is cancelled.
QWebEngineProfile& PaneProfile() {
    static QWebEngineProfile* profile = [] {
        auto* p = new QWebEngineProfile(qApp);
        QObject::connect(p, &QWebEngineProfile::downloadRequested,
                         [](QWebEngineDownloadRequest* download) { download->cancel(); });
        QWebEngineSettings* s = p->settings();
        s->setAttribute(QWebEngineSettings::JavascriptCanOpenWindows, false);
        s->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, false);
        s->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
        s->setAttribute(QWebEngineSettings::FullScreenSupportEnabled, false);
        s->setAttribute(QWebEngineSettings::ScreenCaptureEnabled, false);
        return p;
    }();
    return *profile;
}

// A page that refuses what a page may ask of its window: new windows, permissions, the full screen.
class PanePage final : public QWebEnginePage {
public:
    explicit PanePage(QObject* parent) : QWebEnginePage(&PaneProfile(), parent) {
        connect(this, &QWebEnginePage::featurePermissionRequested, this,
                [this](const QUrl& origin, QWebEnginePage::Feature feature) {
                    setFeaturePermission(origin, feature, QWebEnginePage::PermissionDeniedByUser);
                });
        connect(this, &QWebEnginePage::fullScreenRequested, this,
                [](QWebEngineFullScreenRequest request) { request.reject(); });
    }

protected:
    QWebEnginePage* createWindow(WebWindowType) override { return nullptr; }
};

class WebEnginePane final : public BrowserPane {
public:
    explicit WebEnginePane(QWidget* frame) : view_(new QWebEngineView(frame)) {
        view_->setPage(new PanePage(view_));
        view_->setContextMenuPolicy(Qt::NoContextMenu);
        if (frame->layout()) frame->layout()->addWidget(view_);
        QObject::connect(view_, &QWebEngineView::loadFinished, view_, [this](bool ok) {
            if (!ok) {
                if (events.NavigateError) events.NavigateError(url_);
                return;
            }
            if (events.DownloadComplete) events.DownloadComplete();
            if (events.DocumentComplete && view_) events.DocumentComplete(view_->url().toString());
        });
    }
    ~WebEnginePane() override { delete view_.data(); }

    void Navigate(const QString& url) override {
        url_ = url;
        if (!IsWebAddress(url)) {
            if (events.NavigateError) events.NavigateError(url);
            return;
        }
        if (view_) view_->load(QUrl::fromUserInput(url));
    }
    QString LocationURL() const override { return url_; }
    QWidget* Widget() override { return view_.data(); }

private:
    QPointer<QWebEngineView> view_;
    QString url_;
};

}  // namespace

}  // namespace tovrak

extern "C" __attribute__((visibility("default"))) tovrak::BrowserPane* tovrak_OpenEnginePane(QWidget* frame) {
    if (!frame || !tovrak::EngineStarts()) return nullptr;
    return new tovrak::WebEnginePane(frame);
}
