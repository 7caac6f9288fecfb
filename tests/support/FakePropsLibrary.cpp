// The fake plug-in library laid out under a program folder, and its control panel reached through dlopen.
#include "support/FakePropsLibrary.h"

#include <dlfcn.h>

#include <QDir>
#include <QFile>
#include <stdexcept>

namespace tovrak::test {

namespace {

// Gives the build-time path of the library for each kind. NotALibrary has none and yields null, so
// the constructor must deal with that kind before it calls here.
const char* BuiltLibrary(FakePropsLibrary::Kind kind) {
    switch (kind) {
        case FakePropsLibrary::Kind::Good:
            return TOVRAK_FAKE_PROPS;
        case FakePropsLibrary::Kind::OtherVersion:
            return TOVRAK_FAKE_PROPS_OTHER_VERSION;
        case FakePropsLibrary::Kind::NoDestroy:
            return TOVRAK_FAKE_PROPS_NO_DESTROY;
        case FakePropsLibrary::Kind::NotALibrary:
            break;
    }
    return nullptr;
}

}  // namespace

FakePropsLibrary::FakePropsLibrary(const QString& folder, Kind kind) {
    const QDir dir(folder);
    if (!dir.mkpath(QStringLiteral("plugin/tools"))) throw std::runtime_error("cannot make plugin/tools");
    path_ = dir.absoluteFilePath(QStringLiteral("plugin/tools/Farlow.so"));
    // QFile::copy does not overwrite, so a file left by an earlier fixture in the same folder has
    // to go first. When there is none, the failed remove is ignored.
    QFile::remove(path_);
    if (kind == Kind::NotALibrary) {
        QFile f(path_);
        if (!f.open(QIODevice::WriteOnly) || f.write("not a library\n") < 0)
            throw std::runtime_error("cannot write the false library");
        return;
    }
    if (!QFile::copy(QString::fromUtf8(BuiltLibrary(kind)), path_))
        throw std::runtime_error("cannot copy the fake props library");
    // The other kinds leave handle_ and control_ null, so control() must not be called on them.
    if (kind != Kind::Good) return;
    handle_ = dlopen(QFile::encodeName(path_).constData(), RTLD_NOW | RTLD_LOCAL);
    if (!handle_) throw std::runtime_error(dlerror());
    auto fn = reinterpret_cast<FakePropsControlFn>(dlsym(handle_, FakePropsControlSymbol));
    if (!fn) throw std::runtime_error("the fake props library has no control");
    control_ = fn();
}

FakePropsLibrary::~FakePropsLibrary() {
    // The panel was obtained from this library, so a reference taken through control() must not be
    // used after this object is gone.
    if (handle_) dlclose(handle_);
}

}  // namespace tovrak::test
