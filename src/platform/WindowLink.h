// Finding another program's window by its title and sending it window messages, on Linux: every window
// that can be found listens on a Unix socket named after its title in a folder only its user can enter.
#pragma once

#include <sys/types.h>

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>

namespace tovrak {

// A parameterless window message as it crosses the link: 12 bytes, three uint32 little-endian.
struct WindowMessage {
    std::uint32_t message = 0;
    std::uint32_t wParam = 0;
    std::uint32_t lParam = 0;
};

// The system-command request and its two commands that restore and minimise a window.
inline constexpr std::uint32_t MsgSysCommand = 0x0112;
inline constexpr std::uint32_t SysRestore = 0xF120;
inline constexpr std::uint32_t SysMinimize = 0xF020;

// The per-user folder of window sockets: $XDG_RUNTIME_DIR/tovrak-windows when that variable holds an
// absolute path, else /tmp/tovrak-windows-<uid>.
QString WindowFolderFor(const QByteArray& xdgRuntimeDir, uid_t uid);
QString DefaultWindowFolder();

// The one check of the folder that every use of it passes first (finding, posting, sending, listening and
// the instance lock): creates the folder with mode 0700, or makes sure that an existing one is a real folder
// (not a symbolic link) of this user and closes it to everybody else. False, with the reason, when it cannot
// be used safely; the folder is then not used at all.
bool PrepareWindowFolder(const QString& folder, QString* error);

// The socket's file name for a title: the lower-case hex SHA-1 of the title's UTF-8 bytes.
QString WindowSocketName(const QString& title);

// What a window does with a message it receives; the result goes back to a sender that waits for it.
using WindowProc = std::function<std::uint32_t(const WindowMessage&)>;

// A window that can be found by its title while this object lives. Messages reach its procedure from the
// event loop, one at a time and in the order their connections came (for this title; two listeners keep
// no order between them), also inside a nested event loop (a
// procedure that waits while handling events may see the next message before it returns). Peers of
// another user id are dropped unread. Dropping the listener removes its socket file.
class WindowListener {
public:
    ~WindowListener();
    WindowListener(const WindowListener&) = delete;
    WindowListener& operator=(const WindowListener&) = delete;

    const QString& Title() const;
    const QString& SocketPath() const;

    struct Impl;

private:
    friend class WindowLink;
    explicit WindowListener(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> d_;
};

// The client side of the link, and the factory of listeners, for one folder. Each call checks the folder
// first (PrepareWindowFolder) and does nothing through one that fails the check.
class WindowLink {
public:
    enum class SendStatus {
        NoWindow,  // nothing listens under the title (or it is another user's, or the folder fails its check)
        Answered,  // the window handled the message; result holds its answer
        NoAnswer,  // the window was found but gave no answer in time, or hung up without one
    };
    struct SendResult {
        SendStatus status = SendStatus::NoWindow;
        std::uint32_t result = 0;
    };

    explicit WindowLink(QString folder = DefaultWindowFolder());

    const QString& Folder() const { return folder_; }
    QString SocketPath(const QString& title) const;

    // The window exists: its socket accepts a connection from a listener of our user id.
    bool FindWindow(const QString& title) const;
    // Connect, write, close; false when there is no such window.
    bool PostMessage(const QString& title, const WindowMessage& message) const;
    // Connect, write, then wait for the 4-byte answer. The caller's thread does nothing else meanwhile, as a
    // synchronous send to another program's window: no timer, socket or input handler runs, so the window's
    // handling completes before the caller goes on. Only when the window belongs to this very process is
    // the event loop run during the wait, since its listener must answer from there. The wait is bounded by
    // sendTimeoutMs, so a hung window cannot freeze the caller for good.
    SendResult SendMessage(const QString& title, const WindowMessage& message) const;

    // Makes a window findable under the title. A socket file left behind by a window that is gone is
    // replaced; a title a live window holds is refused. Null, with the reason, on failure.
    std::unique_ptr<WindowListener> Listen(const QString& title, WindowProc proc, QString* error) const;

    // How long a synchronous send waits for its answer: the time after which desktops call a window that
    // does not handle its messages hung.
    int sendTimeoutMs = 5000;
    // How long connecting may take (only a window whose backlog is full makes it wait).
    int connectTimeoutMs = 1000;
    // How long a listener waits for the rest of a message that has begun to arrive.
    int readTimeoutMs = 2000;
    // The only user id whose peers are trusted, both ways; tests change it to play another user.
    uid_t peerUid;

private:
    int Connect(const QString& title, pid_t* peerPid) const;

    QString folder_;
};

}  // namespace tovrak
