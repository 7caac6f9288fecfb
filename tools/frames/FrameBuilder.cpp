// Builds 272-byte game server frames field by field, for tests and the scripted server: the header with
// its big-endian words, little- and big-endian numbers and GBK text anywhere in the body.
#include "frames/FrameBuilder.h"

#include <stdexcept>
#include <string>

#include "platform/Gbk.h"

namespace tovrak::frames {

namespace {

// Each setter comes down to one of a few writers that check the offset, then the value where one
// can be out of range, and only then touch frame_, so a writer that throws leaves the frame as it
// was. Setters return the builder, so calls chain, and a later write over the same bytes wins.
void CheckValue(std::int64_t value, std::int64_t lo, std::int64_t hi, const char* what) {
    if (value < lo || value > hi)
        throw std::invalid_argument(std::string(what) + " out of range: " + std::to_string(value));
}

}  // namespace

void FrameBuilder::CheckRange(int offset, int size) const {
    // A field may end exactly at the frame's end: 4 bytes at offset 268 pass, at 269 they throw.
    if (offset < 0 || size < 0 || offset + size > FrameSize)
        throw std::invalid_argument("field at " + std::to_string(offset) + " of " + std::to_string(size) +
                                    " bytes lies outside the frame");
}

FrameBuilder& FrameBuilder::Command(int code) {
    return BE16(2, code);
}

FrameBuilder& FrameBuilder::Word(int k, int value) {
    // The offset check alone would not catch k = 4, whose bytes still lie inside the frame.
    CheckValue(k, 0, 3, "data word index");
    return BE16(FrameAt::Data + 2 * k, value);
}

FrameBuilder& FrameBuilder::Words(int w0, int w1, int w2, int w3) {
    // Words left at their default are written too, so Words(5) also zeroes words 1 to 3.
    return Word(0, w0).Word(1, w1).Word(2, w2).Word(3, w3);
}

FrameBuilder& FrameBuilder::Session(int first, int second) {
    return U8(FrameAt::Session, first).U8(FrameAt::Session + 1, second);
}

FrameBuilder& FrameBuilder::U8(int offset, int value) {
    CheckRange(offset, 1);
    // Signed and unsigned readings are both accepted: -1 and 255 store the same 0xFF.
    CheckValue(value, -128, 255, "byte");
    frame_[offset] = static_cast<std::uint8_t>(value);
    return *this;
}

FrameBuilder& FrameBuilder::BE16(int offset, int value) {
    CheckRange(offset, 2);
    CheckValue(value, -32768, 65535, "16-bit word");
    const auto v = static_cast<std::uint16_t>(value);
    frame_[offset] = static_cast<std::uint8_t>(v >> 8);
    frame_[offset + 1] = static_cast<std::uint8_t>(v);
    return *this;
}

FrameBuilder& FrameBuilder::BE32(int offset, std::int64_t value) {
    CheckRange(offset, 4);
    CheckValue(value, INT32_MIN, UINT32_MAX, "32-bit number");
    const auto v = static_cast<std::uint32_t>(value);
    // Highest byte first: 0x01020304 is stored as 01 02 03 04.
    for (int i = 0; i < 4; ++i) frame_[offset + i] = static_cast<std::uint8_t>(v >> (24 - 8 * i));
    return *this;
}

FrameBuilder& FrameBuilder::LE32(int offset, std::int64_t value) {
    CheckRange(offset, 4);
    CheckValue(value, INT32_MIN, UINT32_MAX, "32-bit number");
    const auto v = static_cast<std::uint32_t>(value);
    // Lowest byte first: 0x01020304 is stored as 04 03 02 01.
    for (int i = 0; i < 4; ++i) frame_[offset + i] = static_cast<std::uint8_t>(v >> (8 * i));
    return *this;
}

FrameBuilder& FrameBuilder::LE64(int offset, std::uint64_t value) {
    CheckRange(offset, 8);
    for (int i = 0; i < 8; ++i) frame_[offset + i] = static_cast<std::uint8_t>(value >> (8 * i));
    return *this;
}

FrameBuilder& FrameBuilder::Bytes(int offset, QByteArrayView bytes) {
    CheckRange(offset, static_cast<int>(bytes.size()));
    for (qsizetype i = 0; i < bytes.size(); ++i) frame_[offset + i] = static_cast<std::uint8_t>(bytes[i]);
    return *this;
}

FrameBuilder& FrameBuilder::Text(int offset, const QString& text) {
    // The range check counts encoded bytes, not characters; a Chinese character takes two in GBK.
    return Bytes(offset, ToAnsi(text));
}

QByteArray FrameBuilder::ToBytes() const {
    return QByteArray(reinterpret_cast<const char*>(frame_.data()), FrameSize);
}

}  // namespace tovrak::frames
