// A chat line from the server on its way to the player: the sender's quick-phrase bubble, the own nickname
// shown as "你", the word filter, the chat log, the two-line message box and the chat button's blink.
#pragma once

namespace tovrak {

class Client;

// Shows the chat line of the command-19 frame in FrameBuffer and RxCommand. A failure on the way ends the
// display without a message; the frame counts as read all the same.
void ShowReceivedChat(Client& client);

}  // namespace tovrak
