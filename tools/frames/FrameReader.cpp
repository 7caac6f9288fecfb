// Reads the frames the client sent, field by field: the 16-bit command, the header bytes, the signed data
// words, numbers of either byte order and GBK text; and cuts a byte stream into frames.
#include "frames/FrameReader.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "platform/Gbk.h"

namespace tovrak::frames {

// Both constructors copy the frame in, so a reader does not depend on the buffer it was made from.
// Every field read goes through CheckRange before it touches frame_, and the multi-byte readers
// assemble values from single bytes, so neither alignment nor the host's byte order matters.
// SplitFrames stands apart and supplies frames that a reader can be made from.
FrameReader::FrameReader(QByteArrayView bytes) {
    if (bytes.size() != FrameSize)
        throw std::invalid_argument("a frame has 272 bytes, not " + std::to_string(bytes.size()));
    std::copy_n(reinterpret_cast<const std::uint8_t*>(bytes.data()), FrameSize, frame_.begin());
}

void FrameReader::CheckRange(int offset, int size) const {
    if (offset < 0 || size < 0 || offset + size > FrameSize)
        throw std::invalid_argument("field at " + std::to_string(offset) + " of " + std::to_string(size) +
                                    " bytes lies outside the frame");
}

int FrameReader::Word(int k) const {
    // Needed besides the offset check, since k = 4 would still read bytes inside the frame.
    if (k < 0 || k > 3) throw std::invalid_argument("data word index out of range");
    // The cast restores the sign: bytes FF FE give 65534 from BE16 and -2 here.
    return static_cast<std::int16_t>(BE16(FrameAt::Data + 2 * k));
}

int FrameReader::U8(int offset) const {
    CheckRange(offset, 1);
    return frame_[offset];
}

int FrameReader::BE16(int offset) const {
    CheckRange(offset, 2);
    return frame_[offset] << 8 | frame_[offset + 1];
}

std::uint32_t FrameReader::BE32(int offset) const {
    CheckRange(offset, 4);
    std::uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v = v << 8 | frame_[offset + i];
    return v;
}

std::uint32_t FrameReader::LE32(int offset) const {
    CheckRange(offset, 4);
    std::uint32_t v = 0;
    // Starts at the last byte, the highest one: 04 03 02 01 gives 0x01020304.
    for (int i = 3; i >= 0; --i) v = v << 8 | frame_[offset + i];
    return v;
}

std::uint64_t FrameReader::LE64(int offset) const {
    CheckRange(offset, 8);
    std::uint64_t v = 0;
    for (int i = 7; i >= 0; --i) v = v << 8 | frame_[offset + i];
    return v;
}

QByteArray FrameReader::Bytes(int offset, int size) const {
    CheckRange(offset, size);
    return QByteArray(reinterpret_cast<const char*>(frame_.data() + offset), size);
}

QString FrameReader::Text(int offset, int maxBytes) const {
    // All maxBytes must lie inside the frame, even when the text ends sooner.
    CheckRange(offset, maxBytes);
    return FieldText(frame_.data() + offset, maxBytes);
}

std::vector<ServerFrame> SplitFrames(QByteArrayView stream) {
    std::vector<ServerFrame> frames;
    // 600 bytes yield frames at 0 and 272; the last 56 are dropped.
    for (qsizetype at = 0; at + FrameSize <= stream.size(); at += FrameSize) {
        ServerFrame f;
        std::copy_n(reinterpret_cast<const std::uint8_t*>(stream.data() + at), FrameSize, f.begin());
        frames.push_back(f);
    }
    return frames;
}

}  // namespace tovrak::frames
