// The player-profile command (Command::PlayerProfile): the frame is read once into a DecodedProfile, which
// ReceivePlayerProfile (actions/PlayerSeats.h) puts on the table.
#include "server/PlayerProfile.h"

#include "actions/PlayerSeats.h"
#include "client/Client.h"
#include "protocol/ProfileDecoder.h"

namespace tovrak {

void OnPlayerProfile(Client& c, CommandRecord& record) {
    record.Seat &= 15;
    ReceivePlayerProfile(c, ReadProfile(c.link.FrameBuffer, record.Seat));
}

}  // namespace tovrak
