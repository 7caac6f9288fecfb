// The word filter every chat line passes before it is shown.
#include "chat/ChatFilter.h"

namespace tovrak {

namespace {

// The longer "婊子养的" stands before "婊子" so that it goes as a whole.
const std::array<QString, 11> BannedWords{
    QStringLiteral("法轮功"),   QStringLiteral("他妈的"), QStringLiteral("她妈的"), QStringLiteral("它妈的"),
    QStringLiteral("婊子养的"), QStringLiteral("婊子"),   QStringLiteral("淫"),     QStringLiteral("色情"),
    QStringLiteral("黄色"),     QStringLiteral("shit"),   QStringLiteral("fuck")};

}  // namespace

QString FilterChat(const QString& text) {
    QString out = text;
    for (const QString& name : BannedPersonalNames)
        if (!name.isEmpty()) out.replace(name, QString());
    for (const QString& word : BannedWords) out.replace(word, QString());
    return out;
}

}  // namespace tovrak
