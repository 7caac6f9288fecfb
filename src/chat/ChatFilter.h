// The word filter every chat line passes before it is shown: the banned words, the deployment's four
// personal names at their head.
#pragma once

#include <QString>
#include <array>

namespace tovrak {

// Personal names the deployment bans from chat, filtered before the fixed words. A deployment setting;
// empty entries are skipped.
inline const std::array<QString, 4> BannedPersonalNames{};

// The text with every occurrence of every banned word removed: each word in turn, one pass from the first
// character, exact case, so pieces joined by a deletion meet only the words after it.
QString FilterChat(const QString& text);

}  // namespace tovrak
