// The offscreen platform's window notices kept off standard error: the message filter.
#include "platform/OffscreenNotices.h"

#include <QGuiApplication>
#include <QString>
#include <atomic>

namespace tovrak {

namespace {

std::atomic<QtMessageHandler> next{nullptr};

// What the window base says for each window-system call the offscreen window does not take; the exact
// texts, so that another message that begins alike still shows.
bool IsWindowNotice(const QString& message) {
    static const char* const kUnsupported[] = {
        "raise()",
        "lower()",
        "propagateSizeHints()",
        "setting window opacity",
        "setting window masks",
        "grabbing the keyboard",
        "grabbing the mouse",
    };
    const QLatin1String prefix("This plugin does not support ");
    if (!message.startsWith(prefix)) return false;
    for (const char* what : kUnsupported)
        if (QStringView(message).mid(prefix.size()) == QLatin1String(what)) return true;
    return false;
}

void Filter(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type == QtWarningMsg && IsWindowNotice(message)) return;
    if (const QtMessageHandler handler = next.load()) handler(type, context, message);
}

}  // namespace

QtMessageHandler QuietOffscreenWindowNotices() {
    if (QGuiApplication::platformName() != QLatin1String("offscreen")) return nullptr;
    const QtMessageHandler before = qInstallMessageHandler(Filter);
    if (before == &Filter) return nullptr;  // already in place
    next.store(before);
    return before;
}

}  // namespace tovrak
