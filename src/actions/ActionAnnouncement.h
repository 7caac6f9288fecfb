// The action announcement: an action the server announces for a seat shown on the table, with the word
// bubble and spoken call beside an opponent, the meld or the win of the action, and the side rows restacked.
#pragma once

#include <array>
#include <cstdint>

namespace tovrak {

class Client;

// The action (an ActionCode) of the seat of wind bit `seat`, with the announcement's three tile codes and the
// extra value of its frame. The meld tile sizes of every view are set first. An opponent's bubble is placed
// (for an action above 1), given the action's word and shown in front, the other opponents' bubbles are
// taken down and the bubble task restarted, and the seat's voice says the action in its long form; an action
// outside the six shows no word and only stops the sound that is playing. The player's own announcement
// leaves the bubbles and the sound alone. Then the action's case lays out the meld or marks the win, and
// the left seat's concealed row is stacked each tile over the one before, the right seat's each under.
// A failing bubble picture or call is skipped; a failure in the case or the restack ends the program with
// the lobby restored. An extra value other than 0 is drawn as 0 and logged once a hand.
void ShowAction(Client& c, std::int16_t action, std::uint8_t seat, const std::array<std::int16_t, 3>& tiles,
                std::int16_t extra);

// The entry of ActionBubbleImageIds that says the action (an ActionCode) beside opponent `actor` (1 left, 2
// top, 3 right): 4 x the word (0 chi ... 5 hu) + the side its tail points to; -1 for an action outside the
// six, which has no word.
int ActionBubbleEntry(std::int16_t action, int actor);

// Places opponent `actor`'s word bubble, Speak(actor - 1), beside its seat at the bubble's own size; the top
// seat's hangs from the top avatar as it now stands. Its picture and visibility are left alone. An actor
// outside 1 to 3 is a RuntimeError.
void PlaceActionBubble(Client& c, int actor);

}  // namespace tovrak
