// The player-profile command (20): the props gate, the seat a profile belongs to, the seat's avatar and
// labels, the table filling up, the wealth and rule labels, and the seat draw with the seats' voices.
#pragma once

#include <QString>

#include "server/ServerFrame.h"

namespace tovrak {

class Client;

// The command-20 branch of the dispatcher: the frame is in FrameBuffer and its header in record (Seat still
// the frame's seat byte; the branch keeps its low nibble). Runs inside the dispatcher's error trap.
void OnPlayerProfile(Client& c, CommandRecord& record);

// The index into AvatarImageIds of an avatar code: "m1" to "m10" give 0 to 9, "w1" to "w10" 10 to 19; a
// number above 10 gives the set's first avatar. A code that names no number (a length other than 2 or 3, a
// character that is no digit, the number 0) gives avatar 0.
int AvatarNumber(const QString& face);

// The seat's coin label shows its player's coins.
void ShowCoins(Client& c, int seat);

// The wealth-doubling factor lbwealth shows: its caption is the smallest positive wealth of the four seats,
// in the larger font and placed a little further right when it has fewer than three digits.
void ShowWealthFactor(Client& c);

// After the seat draw every seat speaks the regional voice set in a voice variant drawn at random for its
// sex, no variant number twice while free ones remain; a seat of another sex keeps its codes.
void AssignRegionalVoices(Client& c);

}  // namespace tovrak
