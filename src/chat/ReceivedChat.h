// A chat line from the server on its way to the player: the sender's quick-phrase bubble, the own nickname
// shown as "你", the word filter, the chat log, the two-line message box and the chat button's blink.
#pragma once

#include <QString>
#include <cstdint>

namespace tovrak {

class Client;
class WindowServices;

// A chat line as the server sends it (command 19).
struct ReceivedChatLine {
    std::uint8_t senderWind = 0;  // the sender's wind bit
    int phraseList = 0;           // 1 or 2: a quick phrase of that list; anything else a typed line
    int phraseNumber = 0;         // the phrase's number in its list, from 1
    QString text;                 // the line as the chat log shows it, before the filter
};

// A line into the two-line message box Sysmsg: the first text takes line 0, the second line 1, and from then
// on the newer line moves up and the text takes line 1. Each line is emptied before it is written.
void AddMessageBoxLine(WindowServices& window, const QString& text);

// Shows a received chat line. A failure on the way ends the display without a message; the frame counts as
// read all the same.
void ShowReceivedChat(Client& client, const ReceivedChatLine& line);

}  // namespace tovrak
