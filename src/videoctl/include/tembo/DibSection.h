// cDIBSection: the 24-bit pixel buffer between pictures and JPEG bytes, rows bottom-up in blue, green, red
// order and padded to 4 bytes, as a device-independent bitmap holds them.
#pragma once

#include <QImage>
#include <cstdint>
#include <memory>

#include "tembo/Pellox.h"

namespace pellox {

// Exported for the library's tests, fuzz entry and benchmark; hosts have no use for it.
class TEMBO_EXPORT cDIBSection {
public:
    // The largest buffer Create makes: that of a 4096 x 4096 image (48 MiB). A peer's JPEG header can
    // claim 65535 x 65535, which would be 12 GiB.
    static constexpr std::int64_t MaxImageBytes = std::int64_t{4096} * 4096 * 3;

    cDIBSection();
    ~cDIBSection();
    cDIBSection(const cDIBSection&) = delete;
    cDIBSection& operator=(const cDIBSection&) = delete;

    // (width x 3 + 3) with the low two bits cleared; -1 where width x 3 + 3 leaves 32 bits.
    static std::int64_t BytesPerScanLineOf(std::int64_t width);

    // Drops what it held, then makes a zeroed buffer of lWidth x lHeight. False, and empty, for a side
    // that is not positive, a row size that leaves 32 bits, or a buffer above MaxImageBytes; nothing is
    // allocated then.
    bool Create(std::int32_t lWidth, std::int32_t lHeight);
    // Create for a caller that writes every pixel next (the decoder): only the rows' padding is zeroed,
    // which spares a pass over the whole buffer per frame.
    bool CreateUnfilled(std::int32_t lWidth, std::int32_t lHeight);
    // Create at the picture's size, then copy the picture in. A null picture leaves the buffer empty.
    void CreateFromPicture(const QImage& picThis);

    std::int32_t BytesPerScanLine() const;
    std::int32_t Width() const { return width_; }
    std::int32_t Height() const { return height_; }
    // The first byte of the bottom row; null while empty.
    std::uint8_t* DIBSectionBitsPtr() { return bits_.get(); }
    const std::uint8_t* DIBSectionBitsPtr() const { return bits_.get(); }
    // The buffer's size in bytes: BytesPerScanLine() x Height(); 0 while empty.
    std::int64_t ImageSize() const;

    // The image upright; a null picture while empty.
    QImage GetPicture() const;
    // The whole image stretched to lDestWidth x lDestHeight without smoothing, each destination pixel
    // taking its nearest source pixel; a null picture while empty or for a size that is not positive.
    QImage GetStretchPicture(std::int32_t lDestWidth, std::int32_t lDestHeight) const;

    // Frees the buffer: empty again, width and height 0.
    void ClearUp();

private:
    bool Make(std::int32_t lWidth, std::int32_t lHeight, bool zeroed);

    std::unique_ptr<std::uint8_t[]> bits_;
    std::int32_t width_ = 0;
    std::int32_t height_ = 0;
};

}  // namespace pellox
