// The hu announced: the hand's winner marked on the score sheet's names and, when the player won on a
// discard, that discard drawn at the end of the own hand.
#pragma once

namespace tovrak {

class Client;

// The hu of relative seat `actor`. Only the hand's first hu counts: it becomes the Winner, every name of the
// score sheet turns red and every detail list black, then the winner's name and list blue. The player's own
// win sets the own tile size back to the large one, and a win on another seat's discard lays that discard
// face up one large tile after the last concealed tile; without a recorded discard that move is skipped
// and logged. No slot or counter changes.
void ShowHu(Client& c, int actor);

}  // namespace tovrak
