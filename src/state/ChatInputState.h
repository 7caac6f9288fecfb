// What the chat input keeps between key presses: the private-chat target and its prefix in the chat box,
// the pending prefix erase, the chat box's focus and the Alt-then-C latch the chat log shares with the table.
#pragma once

#include <QString>
#include <array>
#include <cstdint>

namespace tovrak {

struct ChatInputState {
    // Empty while the next line is public; else "你对" & target nickname & "说: ", at the front of the box.
    QString PrivatePrefix;
    std::uint8_t PrivateTarget = 0;  // the target seat's wind bit; 0 once the prefix was erased
    QString PrivateChatRest;         // what followed the old prefix when another target was chosen
    std::int16_t ChatHasFocus = 0;   // 16-bit Boolean
    QString ChatTextBeforeKey;       // the box at the Backspace that armed the erase
    std::int16_t PrefixErasePending = 0;
    // The Alt-then-C latch: element 0 is 1 after Alt, element 1 after C.
    std::array<std::int16_t, 2> AltCKeys{};
};

}  // namespace tovrak
