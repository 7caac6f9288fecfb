// The chat log's bound and scroll, shared by the received chat lines and the props plug-in's system lines.
#include "chat/ChatLog.h"

#include "table/Helpers.h"

namespace tovrak {

void AddToChatLog(ListBox& log, const QString& text, int columns) {
    AddWrappedText(log, text, columns);
    // One line in drops one line out, so a long chat costs no more per line than a short one.
    while (log.ListCount() > ChatLogLines) log.RemoveItem(0);
    if (log.ListCount() > 0) log.SetTopIndex(log.ListCount() - 1);
}

}  // namespace tovrak
