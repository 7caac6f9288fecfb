// A mode's table of received commands, looked up by the command's byte.
#include "dispatch/CommandTable.h"

#include <stdexcept>

#include "protocol/SessionCommands.h"

namespace tovrak {

CommandTable::CommandTable(const std::vector<CommandRow>& rows, CommandEffect otherwise,
                           HandDataReset resetHandData)
    : resetHandData_(resetHandData) {
    for (const CommandRow& row : rows) {
        const std::uint8_t code = ByteOf(row.command);
        // Throwing before the slot is written keeps a second row from silently replacing the first
        // one's effect.
        if (named_[code]) throw std::logic_error(std::string("two rows for ") + CommandName(row.command));
        named_[code] = true;
        byCode_[code] = row.run;
    }
    // This must follow the rows, as it fills just the bytes they left unnamed. Afterwards all 256
    // slots are assigned, so Run can index by the command byte without a check.
    for (std::size_t code = 0; code < byCode_.size(); ++code)
        if (!named_[code]) byCode_[code] = otherwise;
}

void CommandTable::Run(Client& c, const ServerFrame& frame) const {
    byCode_[ByteOf(CommandOf(frame))](c, frame);
}

}  // namespace tovrak
