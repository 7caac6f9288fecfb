// The chat frame a client at the table sends: East's line, its list, target, voice mark and number, and the
// server's session stamp 0x12 0x34 the scripted tables hand out.
#pragma once

#include <algorithm>
#include <cstdint>

#include <QByteArray>
#include <QString>

#include "platform/Gbk.h"
#include "server/Commands.h"
#include "server/FrameCodec.h"
#include "table/TableModel.h"

namespace tovrak::test {

inline ServerFrame ChatFrame(std::int16_t list, std::int16_t target, std::int16_t voiceMark,
                             std::int16_t number, const QString& line) {
    CommandRecord r;
    r.Code = CodeOf(Command::ChatLine);
    r.Seat = Wind::East;
    r.Data = {list, target, voiceMark, number};
    ServerFrame f = PackRecord(r);
    const QByteArray text = ToAnsi(line);
    std::copy(text.begin(), text.end(), f.begin() + FrameAt::ChatText);
    f[FrameAt::Session] = 0x12;
    f[FrameAt::Session + 1] = 0x34;
    return f;
}

}  // namespace tovrak::test
