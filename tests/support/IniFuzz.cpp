// The fuzz entry of the INI file class: read, written back, read again.
#include "support/IniFuzz.h"

#include <QFile>
#include <QHash>
#include <QStringList>
#include <QTemporaryDir>
#include <algorithm>
#include <iterator>
#include <utility>
#include <vector>

#include "platform/Gbk.h"
#include "table/IniFile.h"

namespace tovrak::test {

namespace {

using Section = QHash<QString, QString>;

struct Contents {
    QStringList names;
    std::vector<Section> sections;  // by name, in the order of `names`
};

Contents Read(const classIniFile& ini) {
    Contents c;
    c.names = ini.GetIniSectionNames();
    c.sections = ini.GetIniSections(c.names);
    return c;
}

// Each key written back with its value, a section at a time, in an order that does not hang on the hash.
// Padded, each value gets spaces at its ends, which the read drops whatever the line holds: in front, behind
// or both, by the key's place in that order, so the write sees a value the read will give back changed.
void WriteBack(const classIniFile& ini, const Contents& c, bool padded = false) {
    static const std::pair<const char*, const char*> pads[] = {{" ", ""}, {"", "  "}, {"  ", " "}};
    for (qsizetype s = 0; s < c.names.size(); ++s) {
        const Section& keys = c.sections[static_cast<std::size_t>(s)];
        std::vector<std::pair<QString, QString>> pairs(keys.keyValueBegin(), keys.keyValueEnd());
        std::sort(pairs.begin(), pairs.end());
        if (padded)
            for (std::size_t k = 0; k < pairs.size(); ++k) {
                const auto& [front, back] = pads[k % std::size(pads)];
                pairs[k].second = QLatin1String(front) + pairs[k].second + QLatin1String(back);
            }
        ini.WriteIniKeys(c.names[s], pairs);
    }
}

// A value the write keeps as it is: text the code page holds, on one line.
bool Keeps(const QString& value) {
    return !value.contains(QChar('\r')) && !value.contains(QChar('\n')) && FromAnsi(ToAnsi(value)) == value;
}

std::string Show(const QString& text) {
    return '"' + text.toUtf8().toStdString() + '"';
}

// "" when `after` has the sections and keys of `before`, each value as `before` has it (only the values
// `onlyKept` lets through when it is set); else what differs.
std::string Compare(const Contents& before, const Contents& after, bool onlyKept, const char* round) {
    const std::string at = std::string(round) + ": ";
    if (after.names != before.names)
        return at + "the sections were " + Show(before.names.join('|')) + ", now " +
               Show(after.names.join('|'));
    for (qsizetype s = 0; s < before.names.size(); ++s) {
        const Section& was = before.sections[static_cast<std::size_t>(s)];
        const Section& is = after.sections[static_cast<std::size_t>(s)];
        if (is.size() != was.size())
            return at + "section " + Show(before.names[s]) + " had " + std::to_string(was.size()) +
                   " keys, now " + std::to_string(is.size());
        for (auto k = was.constBegin(); k != was.constEnd(); ++k) {
            if (!is.contains(k.key())) return at + "key " + Show(k.key()) + " is gone";
            if (onlyKept && !Keeps(k.value())) continue;
            if (is.value(k.key()) != k.value())
                return at + "key " + Show(k.key()) + " was written " + Show(k.value()) + ", reads " +
                       Show(is.value(k.key()));
        }
    }
    return {};
}

}  // namespace

std::string FuzzIniFile(const std::uint8_t* data, std::size_t size) {
    static QTemporaryDir dir;
    const classIniFile ini{dir.filePath(QStringLiteral("fuzz.ini"))};
    {
        QFile f(ini.INIFileName);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return "cannot write the file";
        f.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size));
    }
    const Contents first = Read(ini);
    WriteBack(ini, first);
    const Contents second = Read(ini);
    if (std::string broken = Compare(first, second, true, "first round"); !broken.empty()) return broken;
    WriteBack(ini, second);
    const Contents third = Read(ini);
    if (std::string broken = Compare(second, third, false, "second round"); !broken.empty()) return broken;
    WriteBack(ini, third, true);
    return Compare(third, Read(ini), false, "third round, with spaces at the ends");
}

}  // namespace tovrak::test
