// The quick phrases read from "chat.ini" in the program folder.
#include "chat/PhraseFile.h"

#include <QFileInfo>
#include <cmath>
#include <limits>

#include "table/IniFile.h"

namespace tovrak {

int PhraseCount(const QString& num) {
    bool ok = false;
    const double value = num.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(value)) return 0;
    const double rounded = std::nearbyint(value);  // the default rounding: halves to even
    if (rounded < std::numeric_limits<std::int16_t>::min() ||
        rounded > std::numeric_limits<std::int16_t>::max())
        return 0;
    return static_cast<int>(rounded);
}

void LoadPhraseLists(const QString& programFolder, ListBox& list1, ListBox& list2) {
    classIniFile ini;
    ini.SetIniPath(programFolder, QString::fromLatin1(PhraseFileName));
    if (!QFileInfo(ini.INIFileName).isFile()) return;
    const auto fill = [&](const QString& section, ListBox& list) {
        const int n = PhraseCount(ini.GetIniKey(section, QStringLiteral("num")));
        for (int i = 1; i <= n; ++i) list.AddItem(ini.GetIniKey(section, QString::number(i)));
    };
    fill(QStringLiteral("Phrase1"), list1);
    fill(QStringLiteral("Phrase2"), list2);
}

}  // namespace tovrak
