// The layered, shaped window seam: a frameless, top-most tool window that takes no focus, shows one picture
// with one text label on it, is cut to a region and has one opacity for the whole window.
#pragma once

#include <QFont>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QRegion>
#include <QString>
#include <functional>
#include <memory>

namespace tovrak {

class ShapedWindow {
public:
    virtual ~ShapedWindow() = default;
    // The window's picture; the window takes the picture's size.
    virtual void SetPicture(const QImage& picture) = 0;
    // Only the region's pixels (window coordinates) belong to the window; an empty region shows all of it.
    virtual void SetRegion(const QRegion& region) = 0;
    // 0 invisible to 255 opaque.
    virtual void SetOpacity(int alpha) = 0;
    virtual void SetTopMost(bool on) = 0;
    // The top-left corner in screen pixels; it may lie off the screen.
    virtual void Move(QPoint screenPixels) = 0;
    virtual void SetVisible(bool visible) = 0;
    // The label drawn over the picture, wrapped within its rectangle (window pixels).
    virtual void SetLabel(const QString& text, const QRect& where, const QFont& font) = 0;
};

// No window at all: a client without a screen keeps the bubbles' state and shows nothing.
class PlainShapedWindow final : public ShapedWindow {
public:
    void SetPicture(const QImage&) override {}
    void SetRegion(const QRegion&) override {}
    void SetOpacity(int) override {}
    void SetTopMost(bool) override {}
    void Move(QPoint) override {}
    void SetVisible(bool) override {}
    void SetLabel(const QString&, const QRect&, const QFont&) override {}
};

using ShapedWindowFactory = std::function<std::unique_ptr<ShapedWindow>()>;

// A Qt window: a frameless tool window with a mask and a window opacity (a compositing window manager
// shows the opacity; without one the window is opaque).
std::unique_ptr<ShapedWindow> OpenQtShapedWindow();

}  // namespace tovrak
