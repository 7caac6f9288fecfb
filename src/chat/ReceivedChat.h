// A chat line from the server on its way to the player: the sender's quick-phrase bubble, the own nickname
// shown as "你", the word filter, the chat log, the two-line message box and the chat button's blink.
#pragma once

#include <QString>

#include "protocol/SessionCommands.h"

namespace tovrak {

class Client;
class WindowServices;

// A line into the two-line message box Sysmsg: the first text takes line 0, the second line 1, and from then
// on the newer line moves up and the text takes line 1. Each line is emptied before it is written.
void AddMessageBoxLine(WindowServices& window, const QString& text);

// Shows a received chat line. A failure on the way ends the display without a message; the frame counts as
// read all the same.
void ShowReceivedChat(Client& client, const ReceivedChatLine& line);

// A chat frame: its line shown, or, when it is the props plug-in's own traffic, the frame handed to the
// plug-in while it runs.
void ReceiveChat(Client& client, const ChatReport& chat);

}  // namespace tovrak
