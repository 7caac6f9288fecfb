// Loading the props plug-in: the library's place under the program folder, and the library opened, its
// interface version checked and its object made.
#pragma once

#include <QString>

#include "plugin/PropsData.h"

namespace tovrak {

// Where the plug-in library lies under the program folder.
QString PropsLibraryPath(const QString& programFolder);

// Loads the plug-in library at path and creates its object into props (PropsLibrary, PropsPlugin). False,
// with the reason in error, when the file is missing or no library, a symbol is missing, the library was
// built for another interface version or it made no object.
bool LoadPropsPlugin(PropsData& props, const QString& path, QString& error);

}  // namespace tovrak
