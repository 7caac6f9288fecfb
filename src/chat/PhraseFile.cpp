// The quick phrases read from "chat.ini" in the program folder.
#include "chat/PhraseFile.h"

#include <QFileInfo>
#include <QHash>
#include <cmath>
#include <limits>
#include <vector>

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
    // One read for both lists: a file of the largest size with "num" at its largest would otherwise be read
    // twice for every phrase. Keys are looked up as GetIniKey finds them: by name in any case, the first of a
    // name in the first section of that name.
    const std::vector<QHash<QString, QString>> sections =
        ini.GetIniSections({QStringLiteral("Phrase1"), QStringLiteral("Phrase2")});
    const auto fill = [](const QHash<QString, QString>& keys, ListBox& list) {
        const int n = PhraseCount(keys.value(QStringLiteral("num")));
        for (int i = 1; i <= n; ++i) list.AddItem(keys.value(QString::number(i)));
    };
    fill(sections[0], list1);
    fill(sections[1], list2);
}

}  // namespace tovrak
