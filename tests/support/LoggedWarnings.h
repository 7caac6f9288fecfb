// The messages the client logs (qWarning and the like) while a LoggedWarnings lives, for a test that checks a
// fault was written down and passed over.
#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>

namespace tovrak::test {

class LoggedWarnings {
public:
    LoggedWarnings() {
        lines().clear();
        old_ = qInstallMessageHandler(
            [](QtMsgType, const QMessageLogContext&, const QString& m) { lines() << m; });
    }
    ~LoggedWarnings() { qInstallMessageHandler(old_); }
    LoggedWarnings(const LoggedWarnings&) = delete;
    LoggedWarnings& operator=(const LoggedWarnings&) = delete;

    static QStringList& lines() {
        static QStringList logged;
        return logged;
    }

private:
    QtMessageHandler old_ = nullptr;
};

}  // namespace tovrak::test
