// A table window for tests: it records what start-up, resizing and unloading did to it, in order, and can
// play minimised.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>

#include "window/FormWindow.h"

namespace tovrak::test {

class RecordingFormWindow final : public FormWindow {
public:
    void SetFormGeometry(int left, int top, int width, int height) override {
        formLeft = left, formTop = top, formWidth = width, formHeight = height;
        log << QStringLiteral("form %1 %2 %3 %4").arg(left).arg(top).arg(width).arg(height);
    }
    void PaintSkinFrame() override { log << QStringLiteral("frame %1x%2").arg(formWidth).arg(formHeight); }
    void Show() override {
        visible = true;
        log << QStringLiteral("show");
        if (onShow) onShow();
    }
    QString Caption() const override { return caption; }
    void SetCaption(const QString& text) override {
        caption = text;
        log << QStringLiteral("caption ") + text;
    }
    bool Minimized() const override { return minimized; }
    void BringToFront() override { log << QStringLiteral("front"); }
    void FocusChat() override { log << QStringLiteral("focus chat"); }
    void UnloadWindows() override {
        visible = false;
        log << QStringLiteral("unload windows");
    }

    QStringList log;
    int formLeft = 0, formTop = 0, formWidth = 0, formHeight = 0;
    QString caption = QStringLiteral("Tolvan麻将");
    bool visible = false;
    bool minimized = false;
    // Runs at Show, as a window's first show raises its resize event.
    std::function<void()> onShow;
};

}  // namespace tovrak::test
