// Loading the props plug-in library from the program folder.
#include "plugin/PropsLoader.h"

#include <QDir>

namespace tovrak {

QString PropsLibraryPath(const QString& programFolder) {
    return QDir(programFolder).absoluteFilePath(QStringLiteral("plugin/tools/Farlow.so"));
}

bool LoadPropsPlugin(PropsData& props, const QString& path, QString& error) {
    std::shared_ptr<SharedLibrary> library = SharedLibrary::Open(path, error);
    if (!library) return false;
    const auto version = reinterpret_cast<PropsVersionFn>(library->Symbol(PropsLibrarySymbols::Version));
    const auto create = reinterpret_cast<PropsCreateFn>(library->Symbol(PropsLibrarySymbols::Create));
    const auto destroy = reinterpret_cast<PropsDestroyFn>(library->Symbol(PropsLibrarySymbols::Destroy));
    // All three are checked before any is called, so a library lacking one never gets to make an
    // object it could not free.
    if (!version || !create || !destroy) {
        error = QStringLiteral("the library lacks the plug-in's functions");
        return false;
    }
    // Checked before create, since calls through an object built for other members would go wrong.
    if (version() != PropsPluginVersion) {
        error = QStringLiteral("the library was built for another plug-in version");
        return false;
    }
    // From here the object is freed through the library's own destroy function on whichever path
    // it goes.
    PropsPluginPtr object(create(), PropsPluginDeleter(destroy));
    if (!object) {
        error = QStringLiteral("the library made no plug-in");
        return false;
    }
    // Released only now, so a failed load leaves the former plug-in in place. Its object must go
    // before the next line replaces the library holding its code.
    props.ReleasePlugin();
    props.PropsLibrary = std::move(library);
    props.PropsPlugin = std::move(object);
    return true;
}

}  // namespace tovrak
