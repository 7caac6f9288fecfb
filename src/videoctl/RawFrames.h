// Raw frames inside the library: reading the 44-byte frame format (a bitmap header and one colour entry)
// and copying a frame it describes into a cDIBSection.
#pragma once

#include <QByteArrayView>
#include <array>
#include <cstdint>

#include "tembo/DibSection.h"

namespace pellox {

using FrameFormatBytes = std::array<std::uint8_t, 44>;

struct FrameFormatFields {
    std::int32_t width;
    std::int32_t height;  // positive: rows bottom-up; negative: top-down
    std::uint16_t bitCount;
    std::uint32_t compression;  // 0: uncompressed
};

FrameFormatFields ReadFrameFormat(const FrameFormatBytes& format);

// Fills dib from a 24-bit uncompressed frame of the format: rows padded to 4 bytes, bottom-up for a
// positive height and top-down for a negative one. False, dib empty, for any other format, a side of 0,
// an image too large for a cDIBSection, or a frame shorter than the format describes; nothing is read
// past the frame's end, and no bitmap is made for a frame that is too short.
bool DibFromRawFrame(cDIBSection& dib, const FrameFormatBytes& format, QByteArrayView frame);

}  // namespace pellox
