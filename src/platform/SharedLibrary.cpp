// Shared libraries through dlopen: opened by absolute path only, symbols bound at once so a missing one is
// found at the start and not in the middle of a call.
#include "platform/SharedLibrary.h"

#include <dlfcn.h>

#include <QDir>
#include <QFileInfo>

namespace tovrak {

std::shared_ptr<SharedLibrary> SharedLibrary::Open(const QString& path, QString& error) {
    if (!QDir::isAbsolutePath(path)) {
        error = QStringLiteral("not an absolute path");
        return nullptr;
    }
    if (!QFileInfo(path).isFile()) {
        error = QStringLiteral("no such file");
        return nullptr;
    }
    void* handle = dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* why = dlerror();
        error = why ? QString::fromLocal8Bit(why) : QStringLiteral("not a library");
        return nullptr;
    }
    return std::shared_ptr<SharedLibrary>(new SharedLibrary(handle));
}

SharedLibrary::~SharedLibrary() {
    dlclose(handle_);
}

void* SharedLibrary::Symbol(const char* name) const {
    return dlsym(handle_, name);
}

}  // namespace tovrak
