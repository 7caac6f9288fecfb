// The player writing to the table: the chat box's keys and changes, the private target chosen on an avatar,
// the 800 ms flood guard TimerChat, the quick phrases sent by a double click, the three toggles of the chat
// windows and the Alt-then-C latch that hides the chat log.
#pragma once

#include <cstdint>

#include "client/ChatServices.h"

namespace tovrak {

class Client;
struct ChatInputState;

inline constexpr int KeyEnter = 13;
inline constexpr int KeyBackspace = 8;
inline constexpr int KeyCodeAlt = 18;
inline constexpr int KeyCodeC = 67;
inline constexpr int ChatGuardMs = 800;

// A character key typed in the chat box: Enter sends the line (or, inside the guard, drops it with a
// warning in the log), Backspace at or inside the private prefix arms its erase.
void Chat_KeyPress(Client& c, int keyAscii);
// The sending steps: the box's line goes out as a public or private line and the box is emptied; an empty
// box, or one whose text trimmed of blanks equals the private prefix, sends nothing.
void SendChatLine(Client& c);
// Every change of the chat box's text: performs an armed prefix erase.
void Chat_Change(Client& c);
void Chat_GotFocus(ChatInputState& s);
void Chat_LostFocus(ChatInputState& s);
// Ends the flood guard.
void TimerChat_Timer(Client& c);
// A click on the avatar of relative seat index: another player with a nickname becomes the private target
// while the table is active; anything else does nothing.
void ChooseChatTarget(Client& c, int index);

// Feeds one key code to the Alt-then-C latch; true when the sequence completed (the latch is then cleared).
bool FeedAltCLatch(ChatInputState& s, int keyCode);
// A key in the chat log's list: hides the log when the latch completes.
void Text1_KeyDown(Client& c, int keyCode);

// A double click on phrase list 1 or 2: sends its selected phrase, speaks a voice phrase, hides the window
// and gives the chat box the focus. No selection does nothing.
void SendQuickPhrase(Client& c, int list);

struct ChatWindowPlace {
    int left = 0, top = 0;
};
// Where a chat window opens at the table's scale; ownHeight (twips) is added at 0.06 for `huifu` only.
ChatWindowPlace PlaceChatWindow(const ChatWindowFrame& f, float scale, bool huifu, int ownHeight);
// The designed heights of the two windows in twips.
inline constexpr int TalkHeightTwips = 182 * 15;
inline constexpr int HuifuHeightTwips = 170 * 15;

// The phrase toggles (list 1 for imgword1, 2 for imgword2) and the chat log toggle Lbchat.
// Each places the window it opens from the chat services' TableFrame.
void PhraseToggle_Click(Client& c, int list);
void Lbchat_Click(Client& c);

}  // namespace tovrak
