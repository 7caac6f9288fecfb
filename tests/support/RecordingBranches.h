// The dispatcher's game branches for tests: each records the command it was given, and a test can make
// one of them fail as a run-time error would.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "client/CommandBranches.h"
#include "platform/Runtime.h"

namespace tovrak::test {

class RecordingBranches final : public CommandBranches {
public:
    struct Call {
        std::string branch;
        CommandRecord record;
    };

    void Handle(Command command, Client&, CommandRecord& r) override { Got(CommandName(command), r); }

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
