// The quick phrases of the phrase window's two lists, read from "chat.ini" in the program folder.
#pragma once

#include <QString>

#include "platform/ListBox.h"

namespace tovrak {

inline constexpr char PhraseFileName[] = "chat.ini";

// The phrase count of a "num" value: its number rounded to the nearest whole number, halves to even; a
// missing, non-numeric or out-of-range value counts 0.
int PhraseCount(const QString& num);

// Fills List1 from section "Phrase1" and List2 from "Phrase2": keys "1" to "num" in order, a missing key
// giving an empty line. Without the file both lists stay as they are.
void LoadPhraseLists(const QString& programFolder, ListBox& list1, ListBox& list2);

}  // namespace tovrak
