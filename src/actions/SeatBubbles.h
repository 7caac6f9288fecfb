// The word bubbles beside the three opponents: one shown at a time, the others taken down, and the
// scheduler's bubble task told to take it down two seconds later.
#pragma once

namespace tovrak {

class Client;

// Shows tsSpeak of opponent `seat` (1 to 3) wherever it has been placed: the same seat's claim bubble goes,
// the word bubble comes to the front, the two-second count starts again for it, and both bubbles of the
// other two opponents are hidden. A seat outside 1-3 is a RuntimeError.
void RaiseSeatBubble(Client& c, int seat);

// A word picture (resource `pictureId`) in the bubble beside opponent `seat` (1 to 3), placed beside the
// left or right seat or under the top seat's avatar as it now stands; a picture that cannot be loaded leaves
// the bubble showing what it held. Then RaiseSeatBubble.
void ShowSeatBubble(Client& c, int seat, int pictureId);

}  // namespace tovrak
