// The chat log's lines as every writer adds them: wrapped to the writer's width, the oldest dropped once the
// log holds its bound, and the newest shown.
#pragma once

#include <QString>

#include "platform/ListBox.h"

namespace tovrak {

// The most lines the chat log keeps. Its window shows eleven at a time, so this is some forty-five windows
// back, further than a player scrolls, and it holds the log's memory to a few hundred kilobytes however long
// the table chats. Each line costs the same to add whatever has come before.
inline constexpr int ChatLogLines = 500;

// Adds the text to the log wrapped at `columns`, drops the oldest lines past ChatLogLines, and scrolls the
// log so that its last line is its top line.
void AddToChatLog(ListBox& log, const QString& text, int columns);

}  // namespace tovrak
