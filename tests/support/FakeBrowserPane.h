// A browser pane for tests: it records the addresses it is sent to and loads nothing; the test fires its
// events (onNavigate may fire them from inside a navigation). Its widget is a plain magenta square, so a
// screenshot shows where the pane lies.
#pragma once

#include <QColor>
#include <QPointer>
#include <QStringList>
#include <QWidget>
#include <functional>

#include "platform/BrowserPane.h"

namespace tovrak::test {

class FakeBrowserPane final : public BrowserPane {
public:
    static inline const QColor Colour{255, 0, 255};

    ~FakeBrowserPane() override { delete widget_.data(); }

    void Navigate(const QString& url) override {
        navigations.append(url);
        if (onNavigate) onNavigate();
    }
    QString LocationURL() const override { return navigations.value(navigations.size() - 1); }
    QWidget* Widget() override {
        if (!widget_) {
            widget_ = new QWidget;
            QPalette pal = widget_->palette();
            pal.setColor(QPalette::Window, Colour);
            widget_->setPalette(pal);
            widget_->setAutoFillBackground(true);
        }
        return widget_.data();
    }

    QStringList navigations;
    // Runs inside every navigation, after it is recorded: a pane that reports at once, say.
    std::function<void()> onNavigate;

private:
    QPointer<QWidget> widget_;
};

}  // namespace tovrak::test
