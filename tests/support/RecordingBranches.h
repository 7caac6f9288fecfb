// The dispatcher's game branches for tests: each records the command it was given, and a test can make
// one of them fail as a run-time error would.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/Runtime.h"
#include "server/CommandBranches.h"

namespace tovrak::test {

class RecordingBranches final : public CommandBranches {
public:
    struct Call {
        std::string branch;
        CommandRecord record;
    };

    void Deal(Client&, CommandRecord& r) override { Got("Deal", r); }
    void PlayerName(Client&, CommandRecord& r) override { Got("PlayerName", r); }
    void HandStart(Client&, CommandRecord& r) override { Got("HandStart", r); }
    void Draw(Client&, CommandRecord& r) override { Got("Draw", r); }
    void WildTile(Client&, CommandRecord& r) override { Got("WildTile", r); }
    void DealerAndState(Client&, CommandRecord& r) override { Got("DealerAndState", r); }
    void Discard(Client&, CommandRecord& r) override { Got("Discard", r); }
    void ClaimOptions(Client&, CommandRecord& r) override { Got("ClaimOptions", r); }
    void ActionResult(Client&, CommandRecord& r) override { Got("ActionResult", r); }
    void FlowerReplacement(Client&, CommandRecord& r) override { Got("FlowerReplacement", r); }
    void RevealHand(Client&, CommandRecord& r) override { Got("RevealHand", r); }
    void HandOver(Client&, CommandRecord& r) override { Got("HandOver", r); }
    void HandResult(Client&, CommandRecord& r) override { Got("HandResult", r); }
    void ReadyMark(Client&, CommandRecord& r) override { Got("ReadyMark", r); }
    void TableStatus(Client&, CommandRecord& r) override { Got("TableStatus", r); }
    void PlayerLeft(Client&, CommandRecord& r) override { Got("PlayerLeft", r); }
    void KickOrNotice(Client&, CommandRecord& r) override { Got("KickOrNotice", r); }
    void PlayerProfile(Client&, CommandRecord& r) override { Got("PlayerProfile", r); }
    void TableSnapshot(Client&, CommandRecord& r) override { Got("TableSnapshot", r); }

    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const Call& call : calls) names.push_back(call.branch);
        return names;
    }

    std::vector<Call> calls;
    // Runs inside the branch after it is recorded; may throw.
    std::function<void(const Call&)> onCall;

private:
    void Got(const char* branch, const CommandRecord& r) {
        calls.push_back({branch, r});
        if (onCall) onCall(calls.back());
    }
};

}  // namespace tovrak::test
