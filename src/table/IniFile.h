// An INI file read and written key by key, with the rules of the classic private-profile system calls,
// over bytes in the ANSI code page. It caches nothing: every call goes to the file.
#pragma once

#include <QString>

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
    void WriteIniKey(const QString& section, const QString& key, const QString& value) const;
    // The value, at most 1023 bytes, without leading and trailing blanks; "" when the file, the section or
    // the key is missing.
    QString GetIniKey(const QString& section, const QString& key) const;
    void DelIniKey(const QString& section, const QString& key) const;
    void DelIniSec(const QString& section) const;

    // Folder and file joined by exactly one "/", whatever "\" or "/" they had at the join.
    static QString JoinPath(const QString& folder, const QString& file);
    void SetIniPath(const QString& folder, const QString& file) { INIFileName = JoinPath(folder, file); }
};

}  // namespace tovrak
