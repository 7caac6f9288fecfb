// The players' seats: each profile finds its seat and shows its player there (avatar, labels, ready mark),
// the profiles that fill the table bring it up and reset it, and after the names they play the seat draw.
#pragma once

#include <QString>
#include <cstdint>

#include "actions/NewHandReset.h"

namespace tovrak {

class Client;
struct DecodedProfile;

// The start of every profile: props start with the first profile that allows them (one that forbids them,
// or the command line, keeps them off for the run), and the table is no longer closed.
void OpenProfile(Client& c, const DecodedProfile& profile);
// Then the reseating banner is put away, the profile's seat shows its player with avatar and labels, the
// table fills up (reset by `reset` when it does), the dice and wealth rules show, and after the four names
// the seat draw plays and the seats get their voices. A wealth multiplier of 2^31 or more throws a
// RuntimeError where the rules are shown (after the seat); the dispatcher's trap then restores the lobby and
// ends.
void SeatProfile(Client& c, const DecodedProfile& profile, NewHandReset reset);
// Both at a player's table.
void ReceivePlayerProfile(Client& c, const DecodedProfile& profile);

// The index into AvatarImageIds of an avatar code: "m1" to "m10" give 0 to 9, "w1" to "w10" 10 to 19; a
// number above 10 gives the set's first avatar. A code that names no number (a length other than 2 or 3, a
// character that is no digit, the number 0) gives avatar 0.
int AvatarNumber(const QString& face);

// Paints a seat from its PlayerInfo record, the same way in both modes: the avatar (by AvatarNumber), the
// name with its title, the coins and the level on the table, and the seat's avatar and name on the result
// windows. The avatar's picture id.
int PaintSeat(Client& c, int seat);

// The seat's coin label shows its player's coins.
void ShowCoins(Client& c, int seat);

// The wealth-doubling factor lbwealth shows: its caption is the smallest positive wealth of the four seats,
// in the larger font and placed a little further right when it has fewer than three digits.
void ShowWealthFactor(Client& c);
// lbwealth shows the value in the font and place of ShowWealthFactor, and the panel is shown.
void ShowWealthLabel(Client& c, std::int32_t value);

// After the seat draw every seat speaks the regional voice set in a voice variant drawn at random for its
// sex, no variant number twice while free ones remain; a seat of another sex keeps its codes.
void AssignRegionalVoices(Client& c);

}  // namespace tovrak
