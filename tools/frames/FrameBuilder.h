// Builds 272-byte game server frames field by field, for tests and the scripted server: the header with
// its big-endian words, little- and big-endian numbers and GBK text anywhere in the body.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <cstdint>

#include "protocol/Commands.h"
#include "state/ServerFrame.h"

namespace tovrak::frames {

// Every setter checks its offset and value and throws std::invalid_argument on a misuse, so a wrong
// script or test fails loudly instead of building a different frame.
class FrameBuilder {
public:
    FrameBuilder() = default;
    // The command code as the server writes it: 16-bit big-endian at [2..3].
    explicit FrameBuilder(int command) { Command(command); }
    explicit FrameBuilder(::tovrak::Command command) { Command(CodeOf(command)); }

    FrameBuilder& Command(int code);
    FrameBuilder& A(int value) { return U8(5, value); }
    FrameBuilder& Seat(int value) { return U8(6, value); }
    FrameBuilder& B(int value) { return U8(7, value); }
    // Data word k (0..3) at [8 + 2k], big-endian; -32768..65535, a negative value as its two's complement.
    FrameBuilder& Word(int k, int value);
    FrameBuilder& Words(int w0, int w1 = 0, int w2 = 0, int w3 = 0);
    FrameBuilder& Session(int first, int second);

    FrameBuilder& U8(int offset, int value);
    FrameBuilder& BE16(int offset, int value);
    FrameBuilder& BE32(int offset, std::int64_t value);
    FrameBuilder& LE32(int offset, std::int64_t value);
    FrameBuilder& LE64(int offset, std::uint64_t value);
    FrameBuilder& Bytes(int offset, QByteArrayView bytes);
    // The text in the code page (GBK) from offset on; no terminator is written (the body starts zeroed).
    FrameBuilder& Text(int offset, const QString& text);

    const ServerFrame& Frame() const { return frame_; }
    operator const ServerFrame&() const { return frame_; }
    QByteArray ToBytes() const;

private:
    void CheckRange(int offset, int size) const;
    ServerFrame frame_{};
};

}  // namespace tovrak::frames
