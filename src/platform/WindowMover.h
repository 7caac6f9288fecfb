// How a frameless window is dragged by a press on it: the window system moves it with the mouse, as if its
// caption were held. Tests put a recording mover in its place.
#pragma once

#include <QWidget>
#include <QWindow>

namespace tovrak {

class WindowMover {
public:
    virtual ~WindowMover() = default;
    virtual void StartMove(QWidget& window) = 0;
};

class SystemWindowMover final : public WindowMover {
public:
    // A window system that cannot move windows (offscreen) leaves the window where it is.
    void StartMove(QWidget& window) override {
        if (QWindow* handle = window.windowHandle()) handle->startSystemMove();
    }
};

}  // namespace tovrak
