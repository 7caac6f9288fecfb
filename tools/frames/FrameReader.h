// Reads the frames the client sent, field by field: the 16-bit command, the header bytes, the signed data
// words, numbers of either byte order and GBK text; and cuts a byte stream into frames.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <cstdint>
#include <vector>

#include "state/ServerFrame.h"

namespace tovrak::frames {

// Reads past the frame's end throw std::invalid_argument.
class FrameReader {
public:
    explicit FrameReader(const ServerFrame& frame) : frame_(frame) {}
    // Exactly 272 bytes, else std::invalid_argument.
    explicit FrameReader(QByteArrayView bytes);

    // [2..3] big-endian, as the client packs it.
    int Command() const { return BE16(2); }
    int A() const { return U8(5); }
    int Seat() const { return U8(6); }
    int B() const { return U8(7); }
    // Data word k (0..3), signed 16-bit.
    int Word(int k) const;
    int Session(int i) const { return U8(FrameAt::Session + i); }

    int U8(int offset) const;
    int BE16(int offset) const;  // unsigned
    std::uint32_t BE32(int offset) const;
    std::uint32_t LE32(int offset) const;
    std::uint64_t LE64(int offset) const;
    QByteArray Bytes(int offset, int size) const;
    // GBK text from offset up to the first zero byte or maxBytes, whichever comes first.
    QString Text(int offset, int maxBytes) const;

    const ServerFrame& Frame() const { return frame_; }

private:
    void CheckRange(int offset, int size) const;
    ServerFrame frame_{};
};

// Whole frames of a byte stream, in order; a trailing part of a frame is left out.
std::vector<ServerFrame> SplitFrames(QByteArrayView stream);

}  // namespace tovrak::frames
