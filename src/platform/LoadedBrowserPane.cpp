// The program's browser pane: the browser engine is a library of its own, loaded only when a pane first has
// a web page to show, so a table that never shows one never pays for the engine.
#include "platform/LoadedBrowserPane.h"

#include <QHash>
#include <QPointer>
#include <QVBoxLayout>
#include <QWidget>

#include "platform/SharedLibrary.h"

namespace tovrak {

namespace {

// The engine's entry by library path. A loaded engine stays for the life of the process: it keeps threads
// and helper processes that cannot be taken down while the program runs. Said once per library when it
// cannot be had.
OpenEnginePaneFunction EngineEntry(const QString& path) {
    static auto* entries = new QHash<QString, OpenEnginePaneFunction>;
    static auto* libraries = new std::vector<std::shared_ptr<SharedLibrary>>;
    if (auto it = entries->constFind(path); it != entries->constEnd()) return *it;
    QString error;
    OpenEnginePaneFunction entry = nullptr;
    if (auto library = SharedLibrary::Open(path, error)) {
        entry = reinterpret_cast<OpenEnginePaneFunction>(library->Symbol(OpenEnginePaneSymbol));
        if (entry)
            libraries->push_back(std::move(library));
        else
            error = QStringLiteral("no entry");
    }
    if (!entry) qWarning("browser pane: no browser engine (%s: %s)", qPrintable(path), qPrintable(error));
    entries->insert(path, entry);
    return entry;
}

class LoadedBrowserPane final : public BrowserPane {
public:
    explicit LoadedBrowserPane(QString enginePath) : enginePath_(std::move(enginePath)), frame_(new QWidget) {
        auto* layout = new QVBoxLayout(frame_);
        layout->setContentsMargins(0, 0, 0, 0);
        frame_->setContextMenuPolicy(Qt::NoContextMenu);
    }
    ~LoadedBrowserPane() override {
        engine_.reset();
        delete frame_.data();
    }

    void Navigate(const QString& url) override {
        url_ = url;
        if (!IsWebAddress(url) || !frame_ || !Engine()) {
            if (events.NavigateError) events.NavigateError(url);
            return;
        }
        engine_->Navigate(url);
    }
    QString LocationURL() const override { return url_; }
    QWidget* Widget() override { return frame_.data(); }

private:
    BrowserPane* Engine() {
        if (engine_ || engineFailed_) return engine_.get();
        OpenEnginePaneFunction open = EngineEntry(enginePath_);
        engine_.reset(open ? open(frame_.data()) : nullptr);
        if (!engine_) {
            engineFailed_ = true;
            return nullptr;
        }
        // The engine's reports become this pane's; whoever subscribed here may change its handlers later.
        engine_->events.DownloadComplete = [this] {
            if (events.DownloadComplete) events.DownloadComplete();
        };
        engine_->events.DocumentComplete = [this](const QString& url) {
            if (events.DocumentComplete) events.DocumentComplete(url);
        };
        engine_->events.NavigateError = [this](const QString& url) {
            if (events.NavigateError) events.NavigateError(url);
        };
        return engine_.get();
    }

    QString enginePath_;
    QPointer<QWidget> frame_;
    std::unique_ptr<BrowserPane> engine_;
    bool engineFailed_ = false;
    QString url_;
};

}  // namespace

std::unique_ptr<BrowserPane> OpenLoadedBrowserPane(const QString& enginePath) {
    return std::make_unique<LoadedBrowserPane>(enginePath);
}

}  // namespace tovrak
