// Where the game centre keeps the sounds it shares between its games: folders beside the program folder.
#pragma once

#include <QString>

namespace tovrak {

// The game centre's shared folder beside the program folder ("music", "mj", "tovrak", "pemo"), ending in "/".
inline QString CommonFolder(const QString& programFolder, const QString& name) {
    return programFolder + "/../common/" + name + "/";
}

}  // namespace tovrak
