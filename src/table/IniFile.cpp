// An INI file read and written key by key with the private-profile rules, over ANSI code page bytes.
#include "table/IniFile.h"

#include <QFile>
#include <QSaveFile>
#include <optional>
#include <vector>

#include "platform/Gbk.h"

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

QByteArray KeyLine(const QString& key, const QString& value) {
    return ToAnsi(key) + '=' + ToAnsi(value);
}

// The file's text, or nullopt when it cannot be opened.
std::optional<IniText> Load(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return std::nullopt;
    return IniText::Parse(f.readAll());
}

// Written beside and renamed over the old file, so a failed write never loses the other sections.
void Store(const IniText& text, const QString& path) {
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly)) return;
    f.write(text.Bytes());
    f.commit();
}

}  // namespace

QString classIniFile::GetIniKey(const QString& section, const QString& key) const {
    const std::optional<IniText> loaded = Load(INIFileName);
    if (!loaded) return {};
    const IniText& text = *loaded;
    const qsizetype header = text.FindSection(section);
    if (header < 0) return {};
    const qsizetype k = text.FindKey(header, key);
    if (k < 0) return {};
    QByteArray value = text.lines[static_cast<size_t>(k)].value;
    // The profile reader drops one pair of enclosing quotes.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        value = value.sliced(1, value.size() - 2);
    // 1023 bytes at most; a double-byte character cut in half is dropped rather than shown as garbage.
    const QByteArrayView kept = WholeCharsPrefix(value, kValueBytes);
    QString result = FromAnsi(kept);
    qsizetype b = 0, e = result.size();
    while (b < e && result.at(b) == ' ') ++b;
    while (e > b && result.at(e - 1) == ' ') --e;
    result = result.sliced(b, e - b);
    result.remove(QChar(0));
    return result;
}

void classIniFile::WriteIniKey(const QString& section, const QString& key, const QString& value) const {
    IniText text = Load(INIFileName).value_or(IniText{});
    const QByteArray line = KeyLine(key, value);
    qsizetype header = text.FindSection(section);
    if (header < 0) {
        if (!text.lines.empty() && !TrimBlanks(text.lines.back().raw).isEmpty())
            text.lines.push_back(text.NewLine({}));
        text.lines.push_back(text.NewLine('[' + ToAnsi(section) + ']'));
        text.lines.push_back(text.NewLine(line));
        Store(text, INIFileName);
        return;
    }
    const qsizetype k = text.FindKey(header, key);
    if (k >= 0) {
        // The key keeps the spelling it has in the file; only its value changes.
        auto& old = text.lines[static_cast<size_t>(k)];
        old = ParseLine(KeyLine(old.name, value), old.eol);
    } else {
        // After the section's last non-blank line, so the blank line before the next section stays.
        qsizetype at = text.SectionEnd(header);
        while (at > header + 1 && TrimBlanks(text.lines[static_cast<size_t>(at - 1)].raw).isEmpty()) --at;
        text.lines.insert(text.lines.begin() + at, text.NewLine(line));
    }
    Store(text, INIFileName);
}

void classIniFile::DelIniKey(const QString& section, const QString& key) const {
    auto text = Load(INIFileName);
    if (!text) return;
    const qsizetype header = text->FindSection(section);
    if (header < 0) return;
    const qsizetype k = text->FindKey(header, key);
    if (k < 0) return;
    text->lines.erase(text->lines.begin() + k);
    Store(*text, INIFileName);
}

void classIniFile::DelIniSec(const QString& section) const {
    auto text = Load(INIFileName);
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
