// Xvfb as a child process, and Xlib with its test extension loaded at run time (the libraries come with the
// browser engine's package; their headers are not needed for the few calls made here).
#include "support/XvfbDisplay.h"

#include <dlfcn.h>

#include <QStandardPaths>

#include "support/LobbySimProcess.h"

namespace tovrak::test {

namespace {

using Display = void;
using Window = unsigned long;

// Xlib's XWindowAttributes, as laid out on every 64-bit Linux.
struct WindowAttributes {
    // XGetWindowAttributes fills this by offset, so every field must keep its place and type even
    // though only the position, the size and map_state are read.
    int x, y, width, height, border_width, depth;
    void* visual;
    Window root;
    int c_class, bit_gravity, win_gravity, backing_store;
    unsigned long backing_planes, backing_pixel;
    int save_under;
    unsigned long colormap;
    int map_installed, map_state;
    long all_event_masks, your_event_mask, do_not_propagate_mask;
    int override_redirect;
    void* screen;
};
// Xlib's map_state for a window that is mapped along with all its ancestors; an unmapped one has
// another value.
constexpr int IsViewable = 2;
constexpr unsigned long AllPlanes = ~0UL;
constexpr int ZPixmap = 2;
constexpr unsigned LeftButton = 1;

}  // namespace

// The two libraries, the functions taken from them and one connection to the display. Open fills
// it in that order and the destructor undoes whatever part of it was reached.
struct XvfbDisplay::Xlib {
    void* x11 = nullptr;
    void* xtst = nullptr;
    Display* display = nullptr;

    Display* (*OpenDisplay)(const char*) = nullptr;
    int (*CloseDisplay)(Display*) = nullptr;
    Window (*DefaultRootWindow)(Display*) = nullptr;
    int (*QueryTree)(Display*, Window, Window*, Window*, Window**, unsigned*) = nullptr;
    int (*GetWindowAttributes)(Display*, Window, WindowAttributes*) = nullptr;
    int (*Free)(void*) = nullptr;
    int (*Sync)(Display*, int) = nullptr;
    void* (*GetImage)(Display*, Window, int, int, unsigned, unsigned, unsigned long, int) = nullptr;
    unsigned long (*GetPixel)(void*, int, int) = nullptr;
    int (*DestroyImage)(void*) = nullptr;
    int (*FakeMotionEvent)(Display*, int, int, int, unsigned long) = nullptr;
    int (*FakeButtonEvent)(Display*, unsigned, int, unsigned long) = nullptr;
    int (*FakeKeyEvent)(Display*, unsigned, int, unsigned long) = nullptr;
    unsigned long (*InternAtom)(Display*, const char*, int) = nullptr;
    Window (*GetSelectionOwner)(Display*, unsigned long) = nullptr;
    unsigned long (*StringToKeysym)(const char*) = nullptr;
    unsigned char (*KeysymToKeycode)(Display*, unsigned long) = nullptr;
    using ErrorHandler = int (*)(Display*, void*);
    // The second argument is Xlib's XErrorEvent pointer, left as void* because the handler doesn't
    // look at it.
    ErrorHandler (*SetErrorHandler)(ErrorHandler) = nullptr;

    ~Xlib() {
        // The connection closes first, as CloseDisplay is code inside libX11. A display that is
        // set implies CloseDisplay was loaded, so this also holds after an Open that failed
        // halfway.
        if (display) CloseDisplay(display);
        if (xtst) dlclose(xtst);
        if (x11) dlclose(x11);
    }

    template <typename F>
    bool Load(void* library, F& f, const char* name) {
        // dlsym knows nothing of signatures: the cast takes the type of the member passed in, so
        // each member's declaration has to match the library's function.
        f = reinterpret_cast<F>(dlsym(library, name));
        return f != nullptr;
    }

    bool Open(const QString& name) {
        x11 = dlopen("libX11.so.6", RTLD_NOW | RTLD_LOCAL);
        xtst = dlopen("libXtst.so.6", RTLD_NOW | RTLD_LOCAL);
        if (!x11 || !xtst) return false;
        if (!Load(x11, OpenDisplay, "XOpenDisplay") || !Load(x11, CloseDisplay, "XCloseDisplay") ||
            !Load(x11, DefaultRootWindow, "XDefaultRootWindow") || !Load(x11, QueryTree, "XQueryTree") ||
            !Load(x11, GetWindowAttributes, "XGetWindowAttributes") || !Load(x11, Free, "XFree") ||
            !Load(x11, Sync, "XSync") || !Load(x11, GetImage, "XGetImage") ||
            !Load(x11, GetPixel, "XGetPixel") || !Load(x11, DestroyImage, "XDestroyImage") ||
            !Load(x11, InternAtom, "XInternAtom") || !Load(x11, GetSelectionOwner, "XGetSelectionOwner") ||
            !Load(x11, StringToKeysym, "XStringToKeysym") ||
            !Load(x11, KeysymToKeycode, "XKeysymToKeycode") ||
            !Load(xtst, FakeMotionEvent, "XTestFakeMotionEvent") ||
            !Load(xtst, FakeButtonEvent, "XTestFakeButtonEvent") ||
            !Load(xtst, FakeKeyEvent, "XTestFakeKeyEvent") || !Load(x11, SetErrorHandler, "XSetErrorHandler"))
            return false;
        // A window may go between listing the windows and asking about one (a window manager's frame, say);
        // Xlib's own handler would end the test program for it. The call then fails and the window is passed
        // over.
        SetErrorHandler([](Display*, void*) { return 0; });
        display = OpenDisplay(name.toLatin1().constData());
        return display != nullptr;
    }
};

XvfbDisplay::XvfbDisplay() = default;

XvfbDisplay::~XvfbDisplay() {
    // Clients go before the server: first this connection, then the window manager, then Xvfb.
    // Each process gets five seconds to end by itself before it is killed.
    x_.reset();
    if (windowManager_.state() != QProcess::NotRunning) {
        windowManager_.terminate();
        if (!windowManager_.waitForFinished(5000)) {
            windowManager_.kill();
            windowManager_.waitForFinished(5000);
        }
    }
    if (server_.state() != QProcess::NotRunning) {
        server_.terminate();
        if (!server_.waitForFinished(5000)) {
            server_.kill();
            server_.waitForFinished(5000);
        }
    }
}

bool XvfbDisplay::Start(int width, int height) {
    const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
    if (xvfb.isEmpty()) {
        error_ = QStringLiteral("Xvfb is not installed (scripts/install-deps.sh)");
        return false;
    }
    // Xvfb picks a free display itself and writes its number to standard output.
    server_.setProcessChannelMode(QProcess::SeparateChannels);
    // Standard output is read for the display number, so Xvfb's messages are kept apart from it
    // and dropped.
    server_.setStandardErrorFile(QProcess::nullDevice());
    // A 1024 by 768 screen becomes "1024x768x24". The 24-bit depth is what lets Pixel return a
    // colour in its low three bytes.
    server_.start(xvfb, {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-nolisten"),
                         QStringLiteral("tcp"), QStringLiteral("-screen"), QStringLiteral("0"),
                         QStringLiteral("%1x%2x24").arg(width).arg(height)});
    if (!server_.waitForStarted(5000)) {
        error_ = QStringLiteral("Xvfb did not start");
        return false;
    }
    QByteArray out;
    PumpUntil(
        [&] {
            server_.waitForReadyRead(10);
            out += server_.readAllStandardOutput();
            // The newline marks the number as complete: "9" followed by "9\n" must be read as 99,
            // not 9. A server that has ended stops the wait too, as nothing more will come.
            return out.contains('\n') || server_.state() == QProcess::NotRunning;
        },
        20000);
    const QString number = QString::fromLatin1(out).trimmed();
    if (number.isEmpty()) {
        error_ = QStringLiteral("Xvfb named no display");
        return false;
    }
    name_ = QLatin1Char(':') + number;
    x_ = std::make_unique<Xlib>();
    if (!x_->Open(name_)) {
        error_ = QStringLiteral("cannot open display %1 through libX11 and libXtst").arg(name_);
        // A set x_ means an open display; the other methods test nothing else before they use it,
        // so a failed Open must not leave it behind.
        x_.reset();
        return false;
    }
    return true;
}

// Needs a successful Start first, for both the display name and the connection used to watch for
// the selection.
bool XvfbDisplay::StartWindowManager() {
    if (!x_) {
        error_ = QStringLiteral("no display to manage");
        return false;
    }
    const QString openbox = QStandardPaths::findExecutable(QStringLiteral("openbox"));
    if (openbox.isEmpty()) {
        error_ = QStringLiteral("openbox is not installed (scripts/install-deps.sh)");
        return false;
    }
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Set for the child only; the test program's own DISPLAY stays as it was.
    env.insert(QStringLiteral("DISPLAY"), name_);
    windowManager_.setProcessEnvironment(env);
    windowManager_.setProcessChannelMode(QProcess::MergedChannels);
    windowManager_.setStandardOutputFile(QProcess::nullDevice());
    windowManager_.start(openbox, {QStringLiteral("--sm-disable")});
    if (!windowManager_.waitForStarted(5000)) {
        error_ = QStringLiteral("openbox did not start");
        return false;
    }
    // A window manager owns the screen's WM_S0 selection once it manages the screen (ICCCM).
    const unsigned long managed = x_->InternAtom(x_->display, "WM_S0", 0);
    const bool running = PumpUntil(
        [&] {
            x_->Sync(x_->display, 0);
            // An owner of 0 means that nobody holds the selection yet. The wait also ends when
            // openbox exits, which is why its state is looked at again below.
            return x_->GetSelectionOwner(x_->display, managed) != 0 ||
                   windowManager_.state() == QProcess::NotRunning;
        },
        20000);
    if (!running || windowManager_.state() == QProcess::NotRunning) {
        error_ = QStringLiteral("openbox did not take the screen");
        return false;
    }
    return true;
}

// Lists the root's direct children, bottom to top in stacking order. Under a window manager these
// can be its frames, so a rectangle may be larger than the client window inside it.
std::vector<QRect> XvfbDisplay::Windows() const {
    std::vector<QRect> found;
    if (!x_) return found;
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    if (!x_->QueryTree(x_->display, x_->DefaultRootWindow(x_->display), &root, &parent, &children, &count))
        return found;
    for (unsigned i = 0; i < count; ++i) {
        WindowAttributes a{};
        // A window that went after the listing makes the call return 0, and one that isn't
        // viewable is left out.
        if (x_->GetWindowAttributes(x_->display, children[i], &a) && a.map_state == IsViewable)
            found.emplace_back(a.x, a.y, a.width, a.height);
    }
    // Xlib allocated the list, so Xlib frees it; it is null when the root has no children.
    if (children) x_->Free(children);
    return found;
}

// Fetches a 1 by 1 image of the root window, which shows the windows on top of it as well. The
// result 0 can mean black, no display, or a point outside the screen.
unsigned XvfbDisplay::Pixel(int x, int y) const {
    if (!x_) return 0;
    void* image =
        x_->GetImage(x_->display, x_->DefaultRootWindow(x_->display), x, y, 1, 1, AllPlanes, ZPixmap);
    if (!image) return 0;
    const unsigned long pixel = x_->GetPixel(image, 0, 0);
    x_->DestroyImage(image);
    // Keeps the 24 colour bits and drops anything above them.
    return static_cast<unsigned>(pixel & 0xFFFFFF);
}

void XvfbDisplay::Click(int x, int y) {
    if (!x_) return;
    x_->FakeMotionEvent(x_->display, 0, x, y, 0);
    x_->FakeButtonEvent(x_->display, LeftButton, 1, 0);
    x_->FakeButtonEvent(x_->display, LeftButton, 0, 0);
    // Sync returns once the server has handled the events; the program under the pointer may still
    // have to react to them.
    x_->Sync(x_->display, 0);
}

void XvfbDisplay::Key(const char* keysymName) {
    if (!x_) return;
    // The keycode names a physical key and no modifier is pressed with it, so "A" types the same
    // as "a". An unknown name gives keycode 0, and the resulting X error is swallowed by the
    // handler set in Open.
    const unsigned code = x_->KeysymToKeycode(x_->display, x_->StringToKeysym(keysymName));
    x_->FakeKeyEvent(x_->display, code, 1, 0);
    x_->FakeKeyEvent(x_->display, code, 0, 0);
    x_->Sync(x_->display, 0);
}

void XvfbDisplay::AltDrag(QPoint from, QPoint to) {
    if (!x_) return;
    const unsigned alt = x_->KeysymToKeycode(x_->display, x_->StringToKeysym("Alt_L"));
    // The window manager follows the pointer as it comes: a few steps, each given time to arrive.
    const auto step = [&] {
        x_->Sync(x_->display, 0);
        // The condition never holds, so this waits the full 200 ms. With seven steps a drag takes
        // about 1.4 seconds.
        PumpUntil([] { return false; }, 200);
    };
    x_->FakeMotionEvent(x_->display, 0, from.x(), from.y(), 0);
    // Alt goes down before the button, so that the press reaches the window manager as Alt with
    // the left button, openbox's usual binding for moving a window.
    x_->FakeKeyEvent(x_->display, alt, 1, 0);
    step();
    x_->FakeButtonEvent(x_->display, LeftButton, 1, 0);
    step();
    constexpr int Steps = 5;
    for (int i = 1; i <= Steps; ++i) {
        // Multiplies before dividing, so the last point is exactly `to`. From (100,100) to
        // (200,150) the pointer visits (120,110), (140,120), (160,130), (180,140) and (200,150).
        const QPoint at = from + (to - from) * i / Steps;
        x_->FakeMotionEvent(x_->display, 0, at.x(), at.y(), 0);
        step();
    }
    // The button is released while Alt is still down, and both are released before returning, so
    // no later Click or Key runs with Alt held.
    x_->FakeButtonEvent(x_->display, LeftButton, 0, 0);
    x_->FakeKeyEvent(x_->display, alt, 0, 0);
    x_->Sync(x_->display, 0);
}

}  // namespace tovrak::test
