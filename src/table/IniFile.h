// An INI file read and written key by key, with the rules of the classic private-profile system calls,
// over bytes in the ANSI code page. It caches nothing: every call goes to the file.
#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

namespace tovrak {

class classIniFile {
public:
    // The file's full path; stored unchanged, with no check.
    QString INIFileName;

    // Only a regular file (or a link to one) of at most MaxFileBytes is read. Anything else at the path (a
    // FIFO, a device, a folder, a larger file) reads as missing and is never written over; each call that
    // meets one logs one line.
    static constexpr qint64 MaxFileBytes = 1024 * 1024;

    // Replaces the key in place or appends it to its section, creating the section or the file; every other
    // line keeps its bytes and its line end. A failure (a folder that does not exist) is silent. A write that
    // would take the file over MaxFileBytes is refused with one log line, so the file stays readable.
    // The value ends at its first NUL, as the system call takes it, and a CR or LF in it is written as a
    // space: a line break would end the key there and let the rest read as keys or sections of their own.
    // GetIniKey reads every value back without the spaces at its ends; a value that it would otherwise read
    // back changed is written without them in double quotes, which the read takes off: one that, without
    // those spaces, is in a pair of quotes of its own or has another blank (a tab, say) at either end.
    void WriteIniKey(const QString& section, const QString& key, const QString& value) const;
    // The same as WriteIniKey for each pair in order, with one read and one write of the file.
    void WriteIniKeys(const QString& section, const std::vector<std::pair<QString, QString>>& keys) const;
    // The value, at most 1023 bytes, without leading and trailing blanks; "" when the file, the section or
    // the key is missing.
    QString GetIniKey(const QString& section, const QString& key) const;
    // Every key of the section as GetIniKey reads it, by its name in lower case (the first of a name
    // wins), from one read of the file; empty when the file or the section is missing.
    QHash<QString, QString> GetIniSection(const QString& section) const;
    // GetIniSection for each name in order, all from one read of the file: for a reader of several
    // sections, or of many keys, which must not go to the file once per key.
    std::vector<QHash<QString, QString>> GetIniSections(const QStringList& sections) const;
    // The name of every section in the order of the file, a name that comes again (in any case) once.
    QStringList GetIniSectionNames() const;
    void DelIniKey(const QString& section, const QString& key) const;
    void DelIniSec(const QString& section) const;

    // Folder and file joined by exactly one "/", whatever "\" or "/" they had at the join.
    static QString JoinPath(const QString& folder, const QString& file);
    void SetIniPath(const QString& folder, const QString& file) { INIFileName = JoinPath(folder, file); }
};

}  // namespace tovrak
