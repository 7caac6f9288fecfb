// Raw frames inside the library: the frame format's fields and the copy of a 24-bit frame into a
// cDIBSection.
#include "RawFrames.h"

#include <cstdlib>
#include <cstring>
#include <limits>

namespace pellox {

namespace {

template <typename T>
T ReadLittle(const FrameFormatBytes& bytes, std::size_t at) {
    std::uint64_t value = 0;
    for (std::size_t i = 0; i < sizeof(T); ++i) value |= std::uint64_t{bytes[at + i]} << (8 * i);
    return static_cast<T>(value);
}

}  // namespace

FrameFormatFields ReadFrameFormat(const FrameFormatBytes& format) {
    return {ReadLittle<std::int32_t>(format, 4), ReadLittle<std::int32_t>(format, 8),
            ReadLittle<std::uint16_t>(format, 14), ReadLittle<std::uint32_t>(format, 16)};
}

bool DibFromRawFrame(cDIBSection& dib, const FrameFormatBytes& format, QByteArrayView frame) {
    dib.ClearUp();
    const FrameFormatFields f = ReadFrameFormat(format);
    if (f.bitCount != 24 || f.compression != 0 || f.width <= 0 || f.height == 0 ||
        f.height == std::numeric_limits<std::int32_t>::min())
        return false;
    const std::int32_t rows = std::abs(f.height);
    // The frame's length is checked before the bitmap is made: a peer can announce a large format and then
    // send frames of a few bytes, and each of them would cost a bitmap of the whole format.
    const std::int64_t row = cDIBSection::BytesPerScanLineOf(f.width);
    if (row < 0 || frame.size() < row * rows) return false;
    // Every byte of the bitmap, the rows' padding too, is copied from the frame below.
    if (!dib.CreateUnfilled(f.width, rows)) return false;
    const auto* source = reinterpret_cast<const std::uint8_t*>(frame.data());
    if (f.height > 0) {
        std::memcpy(dib.DIBSectionBitsPtr(), source, static_cast<std::size_t>(row * rows));
    } else {
        for (std::int32_t y = 0; y < rows; ++y)
            std::memcpy(dib.DIBSectionBitsPtr() + (rows - 1 - y) * row, source + y * row,
                        static_cast<std::size_t>(row));
    }
    return true;
}

}  // namespace pellox
