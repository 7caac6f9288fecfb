// An INI file read and written key by key with the private-profile rules, over ANSI code page bytes.
#include "table/IniFile.h"

#include <QSaveFile>
#include <QSet>
#include <optional>
#include <vector>

#include "platform/Gbk.h"
#include "platform/RegularFile.h"

namespace tovrak {

namespace {

constexpr qsizetype kValueBytes = 1023;

// Blanks the profile reader trims around names and values.
bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

QByteArray TrimBlanks(QByteArrayView v) {
    qsizetype b = 0, e = v.size();
    while (b < e && IsBlank(v[b])) ++b;
    while (e > b && IsBlank(v[e - 1])) --e;
    return v.sliced(b, e - b).toByteArray();
}

// One line of the file, kept as its raw bytes and its own line end so that a write leaves every other line
// as it was, in a file whose lines end in a mix of LF and CR LF too.
struct Line {
    QByteArray raw;  // without its line end
    QByteArray eol;  // "\n", "\r\n", or "" for a last line that had none
    bool isSection = false;
    QString name;      // section name, or key name for a key line
    QByteArray value;  // trimmed value of a key line
    bool isKey = false;
};

Line ParseLine(const QByteArray& raw, const QByteArray& eol) {
    Line line;
    line.raw = raw;
    line.eol = eol;
    const QByteArray t = TrimBlanks(raw);
    if (t.isEmpty() || t.startsWith(';')) return line;
    if (t.startsWith('[')) {
        // A header without its "]" still opens a section: a damaged file is read as far as it makes sense.
        qsizetype close = t.indexOf(']');
        line.isSection = true;
        line.name = FromAnsi(TrimBlanks(t.sliced(1, (close < 0 ? t.size() : close) - 1)));
        return line;
    }
    const qsizetype eq = t.indexOf('=');
    line.isKey = true;
    line.name = FromAnsi(TrimBlanks(eq < 0 ? QByteArrayView(t) : QByteArrayView(t).first(eq)));
    if (eq >= 0) line.value = TrimBlanks(QByteArrayView(t).sliced(eq + 1));
    return line;
}

bool SameName(const QString& a, const QString& b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

struct IniText {
    std::vector<Line> lines;
    // The end a new line takes: CR LF, unless the file has LF ends only.
    QByteArray eol = "\r\n";

    static IniText Parse(const QByteArray& all) {
        IniText text;
        if (!all.contains("\r\n") && all.contains('\n')) text.eol = "\n";
        qsizetype start = 0;
        while (start < all.size()) {
            qsizetype nl = all.indexOf('\n', start);
            QByteArray eol = "\n";
            if (nl < 0) {
                nl = all.size();
                eol.clear();
            }
            QByteArray raw = all.sliced(start, nl - start);
            if (!eol.isEmpty() && raw.endsWith('\r')) {
                raw.chop(1);
                eol = "\r\n";
            }
            text.lines.push_back(ParseLine(raw, eol));
            start = nl + 1;
        }
        return text;
    }

    Line NewLine(const QByteArray& raw) const { return ParseLine(raw, eol); }

    QByteArray Bytes() const {
        QByteArray all;
        for (size_t i = 0; i < lines.size(); ++i) {
            all += lines[i].raw;
            // A last line without an end keeps none, unless a line now follows it.
            all += lines[i].eol.isEmpty() && i + 1 < lines.size() ? eol : lines[i].eol;
        }
        return all;
    }

    // The section's header line, or -1. Reads and writes use the first section of that name.
    qsizetype FindSection(const QString& section) const {
        for (size_t i = 0; i < lines.size(); ++i)
            if (lines[i].isSection && SameName(lines[i].name, section)) return static_cast<qsizetype>(i);
        return -1;
    }

    // One past the section's last line.
    qsizetype SectionEnd(qsizetype header) const {
        auto i = static_cast<size_t>(header + 1);
        while (i < lines.size() && !lines[i].isSection) ++i;
        return static_cast<qsizetype>(i);
    }

    qsizetype FindKey(qsizetype header, const QString& key) const {
        const qsizetype end = SectionEnd(header);
        for (qsizetype i = header + 1; i < end; ++i)
            if (lines[static_cast<size_t>(i)].isKey && SameName(lines[static_cast<size_t>(i)].name, key))
                return i;
        return -1;
    }
};

// The value's bytes as its key line holds them, so that the read gives the value back. The read loses the
// spaces at the value's ends whatever the line holds (it trims them inside quotes too), so what it must give
// back is the value without them, and that decides: in quotes when it is in a pair of quotes of its own or
// has another blank (a tab, say) at an end, which the read would strip; as it is otherwise.
QByteArray StoredValue(const QString& value) {
    const QByteArray bytes = ToAnsi(value);
    qsizetype b = 0, e = bytes.size();
    while (b < e && bytes[b] == ' ') ++b;
    while (e > b && bytes[e - 1] == ' ') --e;
    const QByteArray kept = bytes.sliced(b, e - b);
    if (kept.isEmpty()) return bytes;
    const char first = kept.front();
    const char last = kept.back();
    const bool ownQuotes = kept.size() >= 2 && (first == '"' || first == '\'') && last == first;
    // Inside the quotes without the spaces, which would count against the 1023 bytes the read keeps.
    if (ownQuotes || IsBlank(first) || IsBlank(last)) return '"' + kept + '"';
    return bytes;
}

QByteArray KeyLine(const QString& key, const QString& value) {
    return ToAnsi(key) + '=' + StoredValue(value);
}

// What the path holds: the file's text, nothing, or something this class neither reads nor writes over.
struct Loaded {
    enum class Kind { Read, Absent, Refused };
    Kind kind = Kind::Absent;
    IniText text;  // empty unless Read
    QString why;   // for Refused
};

Loaded Refused(const QString& why) {
    return {Loaded::Kind::Refused, {}, why};
}

// Only a regular file is read (RegularFile.h), and one larger than MaxFileBytes is refused.
Loaded Load(const QString& path) {
    RegularFileRead file = ReadRegularFile(path, classIniFile::MaxFileBytes, LargerFile::Refused);
    switch (file.kind) {
        case RegularFileRead::Kind::Read:
            return {Loaded::Kind::Read, IniText::Parse(file.bytes), {}};
        case RegularFileRead::Kind::Absent:
            return {};
        case RegularFileRead::Kind::Refused:
            return Refused(file.why);
    }
    return {};
}

void LogRefusal(const QString& path, const char* what, const QString& why) {
    qWarning("tovrak: INI file \"%s\" %s: %s", qPrintable(path), what, qPrintable(why));
}

// Written beside and renamed over the old file, so a failed write never loses the other sections. A text
// grown past the read limit is not written: the file would read as missing from then on.
void Store(const IniText& text, const QString& path) {
    const QByteArray all = text.Bytes();
    if (all.size() > classIniFile::MaxFileBytes) {
        LogRefusal(path, "left as it was",
                   QStringLiteral("the write would take it over %1 bytes").arg(classIniFile::MaxFileBytes));
        return;
    }
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly)) return;
    f.write(all);
    f.commit();
}

// The file to change, or nullopt when there is none or it is not one to write over (logged).
std::optional<IniText> LoadForChange(const QString& path, bool orNew) {
    Loaded loaded = Load(path);
    switch (loaded.kind) {
        case Loaded::Kind::Read:
            return std::move(loaded.text);
        case Loaded::Kind::Absent:
            return orNew ? std::optional<IniText>(IniText{}) : std::nullopt;
        case Loaded::Kind::Refused:
            LogRefusal(path, "left as it was", loaded.why);
            return std::nullopt;
    }
    return std::nullopt;
}

}  // namespace

namespace {

// A key line's value as the profile reader gives it.
QString ValueOf(const Line& line) {
    QByteArray value = line.value;
    // The profile reader drops one pair of enclosing quotes.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        value = value.sliced(1, value.size() - 2);
    // 1023 bytes at most; a double-byte character cut in half is dropped rather than shown as garbage.
    const QByteArrayView kept = WholeCharsPrefix(value, kValueBytes);
    QString result = FromAnsi(kept);
    // NULs go before the trim, or a space they stood in front of would reach the caller.
    result.remove(QChar(0));
    qsizetype b = 0, e = result.size();
    while (b < e && result.at(b) == ' ') ++b;
    while (e > b && result.at(e - 1) == ' ') --e;
    result = result.sliced(b, e - b);
    return result;
}

Loaded LoadForRead(const QString& path) {
    Loaded loaded = Load(path);
    if (loaded.kind == Loaded::Kind::Refused) LogRefusal(path, "read as missing", loaded.why);
    return loaded;
}

// The value as the system call writes it: up to its first NUL, on one line.
QString OneLineValue(const QString& value) {
    const qsizetype nul = value.indexOf(QChar(0));
    QString v = nul < 0 ? value : value.left(nul);
    v.replace(QChar('\r'), QChar(' '));
    v.replace(QChar('\n'), QChar(' '));
    return v;
}

void PutKey(IniText& text, const QString& section, const QString& key, const QString& value) {
    const QByteArray line = KeyLine(key, OneLineValue(value));
    qsizetype header = text.FindSection(section);
    if (header < 0) {
        if (!text.lines.empty() && !TrimBlanks(text.lines.back().raw).isEmpty())
            text.lines.push_back(text.NewLine({}));
        text.lines.push_back(text.NewLine('[' + ToAnsi(section) + ']'));
        text.lines.push_back(text.NewLine(line));
        return;
    }
    const qsizetype k = text.FindKey(header, key);
    if (k >= 0) {
        // The key keeps the spelling it has in the file; only its value changes.
        auto& old = text.lines[static_cast<size_t>(k)];
        old = ParseLine(KeyLine(old.name, OneLineValue(value)), old.eol);
    } else {
        // After the section's last non-blank line, so the blank line before the next section stays.
        qsizetype at = text.SectionEnd(header);
        while (at > header + 1 && TrimBlanks(text.lines[static_cast<size_t>(at - 1)].raw).isEmpty()) --at;
        text.lines.insert(text.lines.begin() + at, text.NewLine(line));
    }
}

}  // namespace

QString classIniFile::GetIniKey(const QString& section, const QString& key) const {
    const Loaded loaded = LoadForRead(INIFileName);
    if (loaded.kind != Loaded::Kind::Read) return {};
    const IniText& text = loaded.text;
    const qsizetype header = text.FindSection(section);
    if (header < 0) return {};
    const qsizetype k = text.FindKey(header, key);
    if (k < 0) return {};
    return ValueOf(text.lines[static_cast<size_t>(k)]);
}

QHash<QString, QString> classIniFile::GetIniSection(const QString& section) const {
    return GetIniSections({section}).front();
}

std::vector<QHash<QString, QString>> classIniFile::GetIniSections(const QStringList& sections) const {
    std::vector<QHash<QString, QString>> all(static_cast<std::size_t>(sections.size()));
    const Loaded loaded = LoadForRead(INIFileName);
    if (loaded.kind != Loaded::Kind::Read) return all;
    const IniText& text = loaded.text;
    for (qsizetype s = 0; s < sections.size(); ++s) {
        const qsizetype header = text.FindSection(sections[s]);
        if (header < 0) continue;
        QHash<QString, QString>& keys = all[static_cast<std::size_t>(s)];
        const qsizetype end = text.SectionEnd(header);
        for (qsizetype i = header + 1; i < end; ++i) {
            const Line& line = text.lines[static_cast<std::size_t>(i)];
            const QString name = line.name.toLower();
            if (line.isKey && !keys.contains(name)) keys.insert(name, ValueOf(line));
        }
    }
    return all;
}

QStringList classIniFile::GetIniSectionNames() const {
    QStringList names;
    const Loaded loaded = LoadForRead(INIFileName);
    if (loaded.kind != Loaded::Kind::Read) return names;
    QSet<QString> seen;  // folded as names are compared
    for (const Line& line : loaded.text.lines) {
        if (!line.isSection) continue;
        const QString folded = line.name.toCaseFolded();
        if (seen.contains(folded)) continue;
        seen.insert(folded);
        names.append(line.name);
    }
    return names;
}

void classIniFile::WriteIniKey(const QString& section, const QString& key, const QString& value) const {
    WriteIniKeys(section, {{key, value}});
}

void classIniFile::WriteIniKeys(const QString& section,
                                const std::vector<std::pair<QString, QString>>& keys) const {
    std::optional<IniText> loaded = LoadForChange(INIFileName, true);
    if (!loaded) return;
    for (const auto& [key, value] : keys) PutKey(*loaded, section, key, value);
    Store(*loaded, INIFileName);
}

void classIniFile::DelIniKey(const QString& section, const QString& key) const {
    auto text = LoadForChange(INIFileName, false);
    if (!text) return;
    const qsizetype header = text->FindSection(section);
    if (header < 0) return;
    const qsizetype k = text->FindKey(header, key);
    if (k < 0) return;
    text->lines.erase(text->lines.begin() + k);
    Store(*text, INIFileName);
}

void classIniFile::DelIniSec(const QString& section) const {
    auto text = LoadForChange(INIFileName, false);
    if (!text) return;
    const qsizetype header = text->FindSection(section);
    if (header < 0) return;
    text->lines.erase(text->lines.begin() + header, text->lines.begin() + text->SectionEnd(header));
    Store(*text, INIFileName);
}

QString classIniFile::JoinPath(const QString& folder, const QString& file) {
    auto isSep = [](QChar c) { return c == '\\' || c == '/'; };
    qsizetype end = folder.size();
    while (end > 0 && isSep(folder.at(end - 1))) --end;
    qsizetype start = 0;
    while (start < file.size() && isSep(file.at(start))) ++start;
    return folder.left(end) + '/' + file.mid(start);
}

}  // namespace tovrak
