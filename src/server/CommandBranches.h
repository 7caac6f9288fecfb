// The game branches of the command dispatcher, one method per received command, each told by the work that
// builds it. GameCommandBranches is the client's own; a branch not built yet takes its frame and does
// nothing. Tests put a recording one in its place.
#pragma once

#include "server/ServerFrame.h"

namespace tovrak {

class Client;

// Every branch runs inside the dispatcher's error trap with the frame in FrameBuffer and its header in
// record (the client's RxCommand; Seat still a wind bit).
class CommandBranches {
public:
    virtual ~CommandBranches() = default;

    // A hand starts.
    virtual void Deal(Client& c, CommandRecord& record) = 0;            // 1
    virtual void PlayerName(Client& c, CommandRecord& record) = 0;      // 3
    virtual void HandStart(Client& c, CommandRecord& record) = 0;       // 4
    virtual void Draw(Client& c, CommandRecord& record) = 0;            // 5
    virtual void WildTile(Client& c, CommandRecord& record) = 0;        // 14
    virtual void DealerAndState(Client& c, CommandRecord& record) = 0;  // 41
    // Turns.
    virtual void Discard(Client& c, CommandRecord& record) = 0;            // 2
    virtual void ClaimOptions(Client& c, CommandRecord& record) = 0;       // 6
    virtual void ActionResult(Client& c, CommandRecord& record) = 0;       // 7
    virtual void FlowerReplacement(Client& c, CommandRecord& record) = 0;  // 8
    virtual void RevealHand(Client& c, CommandRecord& record) = 0;         // 15
    // The end of a hand.
    virtual void HandOver(Client& c, CommandRecord& record) = 0;    // 9
    virtual void HandResult(Client& c, CommandRecord& record) = 0;  // 17
    virtual void ReadyMark(Client& c, CommandRecord& record) = 0;   // 23
    // Table status and departures.
    virtual void TableStatus(Client& c, CommandRecord& record) = 0;   // 16
    virtual void PlayerLeft(Client& c, CommandRecord& record) = 0;    // 21
    virtual void KickOrNotice(Client& c, CommandRecord& record) = 0;  // 22
    // Player profiles and the table snapshot.
    virtual void PlayerProfile(Client& c, CommandRecord& record) = 0;  // 20
    virtual void TableSnapshot(Client& c, CommandRecord& record) = 0;  // 40
};

class GameCommandBranches final : public CommandBranches {
public:
    void Deal(Client& c, CommandRecord& record) override;
    void PlayerName(Client& c, CommandRecord& record) override;
    void HandStart(Client& c, CommandRecord& record) override;
    void Draw(Client& c, CommandRecord& record) override;
    void WildTile(Client& c, CommandRecord& record) override;
    void DealerAndState(Client& c, CommandRecord& record) override;
    void Discard(Client& c, CommandRecord& record) override;
    void ClaimOptions(Client& c, CommandRecord& record) override;
    void ActionResult(Client& c, CommandRecord& record) override;
    void FlowerReplacement(Client& c, CommandRecord& record) override;
    void RevealHand(Client& c, CommandRecord& record) override;
    void HandOver(Client& c, CommandRecord& record) override;
    void HandResult(Client& c, CommandRecord& record) override;
    void ReadyMark(Client& c, CommandRecord& record) override;
    void TableStatus(Client& c, CommandRecord& record) override;
    void PlayerLeft(Client& c, CommandRecord& record) override;
    void KickOrNotice(Client& c, CommandRecord& record) override;
    void PlayerProfile(Client& c, CommandRecord& record) override;
    void TableSnapshot(Client& c, CommandRecord& record) override;
};

}  // namespace tovrak
