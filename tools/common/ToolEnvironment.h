// How the tools and the build's picture generator start outside a desktop session (a build, a shell over
// ssh, a container): a runtime folder of their own when none is set, and the offscreen platform when there
// is no display, so that Qt neither warns about the one nor fails for want of the other.
#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <optional>

namespace tovrak::tools {

// Made before the application object and kept until after it: when XDG_RUNTIME_DIR is not set, it names a
// private temporary folder (made with mode 0700, which Qt requires of a runtime folder), removed at the end.
// A folder the caller set is left as it is.
class PrivateRuntimeFolder {
public:
    PrivateRuntimeFolder() {
        if (!qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) return;
        folder_.emplace(QDir::tempPath() + QStringLiteral("/tovrak-runtime-XXXXXX"));
        if (folder_->isValid()) qputenv("XDG_RUNTIME_DIR", QFile::encodeName(folder_->path()));
    }
    PrivateRuntimeFolder(const PrivateRuntimeFolder&) = delete;
    PrivateRuntimeFolder& operator=(const PrivateRuntimeFolder&) = delete;

private:
    std::optional<QTemporaryDir> folder_;
};

// Before the application object: without a display (neither DISPLAY nor WAYLAND_DISPLAY set) and without a
// platform asked for in QT_QPA_PLATFORM, the program runs on the offscreen platform.
inline void UseOffscreenWithoutDisplay() {
    if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) return;
    if (!qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")) return;
    qputenv("QT_QPA_PLATFORM", "offscreen");
}

}  // namespace tovrak::tools
