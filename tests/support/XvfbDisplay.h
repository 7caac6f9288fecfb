// A private X display (Xvfb) for tests that run the real program with a window system, with a window manager
// when the test asks for one, and a person's clicks, keys and drags on it, made through the X server's test
// extension, so the program gets them as it gets a person's. Its top-level windows can be looked up by where
// they stand and their size, and what the screen shows read.
#pragma once

#include <QPoint>
#include <QProcess>
#include <QRect>
#include <QString>
#include <memory>
#include <vector>

namespace tovrak::test {

class XvfbDisplay {
public:
    XvfbDisplay();
    ~XvfbDisplay();
    XvfbDisplay(const XvfbDisplay&) = delete;
    XvfbDisplay& operator=(const XvfbDisplay&) = delete;

    // Starts Xvfb with one screen of the given size on a free display and connects to it; false, with
    // Error(), when Xvfb is missing or did not start.
    bool Start(int width, int height);
    QString Error() const { return error_; }
    // ":N", for the DISPLAY of the programs that are to use it.
    QString Name() const { return name_; }

    // Starts openbox, a window manager, on the display and waits until it manages the screen; false, with
    // Error(), when it is missing or did not start. Under it the top-level windows are its frames, which for
    // the program's frameless windows stand where the windows stand and have their size.
    bool StartWindowManager();

    // The mapped top-level windows, in stacking order (the topmost last), in screen pixels.
    std::vector<QRect> Windows() const;
    // The colour the screen shows at a point, 0xRRGGBB.
    unsigned Pixel(int x, int y) const;
    // A left click at a point of the screen.
    void Click(int x, int y);
    // A key pressed and let go where the keyboard's focus is; the key by its X name ("Escape", "F1").
    void Key(const char* keysymName);
    // The left button held from one point to another with Alt down, which is how openbox lets the player drag
    // any window, a frameless one included.
    void AltDrag(QPoint from, QPoint to);

private:
    struct Xlib;
    QProcess server_;
    QProcess windowManager_;
    QString name_;
    QString error_;
    std::unique_ptr<Xlib> x_;
};

}  // namespace tovrak::test
