// A tool run as a person runs it from a shell outside a desktop session: no display, no runtime folder, in a
// working folder of its own, with a temporary folder of its own where anything it leaves behind shows.
#pragma once

#include <QDir>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>
#include <string>

namespace tovrak::test {

struct ToolRun {
    QTemporaryDir work;
    QTemporaryDir tmp;
    int exitCode = -1;
    bool finished = false;
    QString output;
    QString errors;

    // Runs PROGRAM with ARGS and waits for it up to TIMEOUTMS.
    ToolRun(const QString& program, const QStringList& args, int timeoutMs) {
        if (!work.isValid() || !tmp.isValid()) return;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // What a desktop session sets and a shell outside one does not.
        for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY", "XDG_RUNTIME_DIR"})
            env.remove(QString::fromLatin1(name));
        env.insert(QStringLiteral("TMPDIR"), tmp.path());
        QProcess tool;
        tool.setProcessEnvironment(env);
        tool.setWorkingDirectory(work.path());
        tool.start(program, args);
        finished = tool.waitForFinished(timeoutMs);
        exitCode = tool.exitCode();
        output = QString::fromUtf8(tool.readAllStandardOutput());
        errors = QString::fromUtf8(tool.readAllStandardError());
    }

    // What the tool left in its working folder, names joined by blanks.
    std::string Written() const { return Entries(work.path()); }
    // What it left in its temporary folder (a runtime folder not removed), names joined by blanks.
    std::string LeftInTmp() const { return Entries(tmp.path()); }

private:
    static std::string Entries(const QString& path) {
        return QDir(path)
            .entryList(QDir::AllEntries | QDir::NoDotAndDotDot)
            .join(QLatin1Char(' '))
            .toStdString();
    }
};

}  // namespace tovrak::test
