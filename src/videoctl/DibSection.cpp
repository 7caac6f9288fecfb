// cDIBSection: a 24-bit bottom-up pixel buffer. The device contexts of a bitmap section have no counterpart
// here: making the section is Create itself, and copying a picture in is part of CreateFromPicture.
#include "tembo/DibSection.h"

#include <cstring>
#include <limits>
#include <new>

namespace pellox {

cDIBSection::cDIBSection() = default;

cDIBSection::~cDIBSection() = default;

// Rows take 3 bytes a pixel, rounded up to a multiple of 4: width 5 gives 15 + 3 = 18, masked to
// 16, and width 4 gives 15, masked to 12. The result is -1 when the padded sum does not fit 32
// bits, so callers must test for a negative row.
std::int64_t cDIBSection::BytesPerScanLineOf(std::int64_t width) {
    const std::int64_t padded = width * 3 + 3;
    if (padded > std::numeric_limits<std::int32_t>::max() ||
        padded < std::numeric_limits<std::int32_t>::min())
        return -1;
    return padded & ~std::int64_t{3};
}

bool cDIBSection::Create(std::int32_t lWidth, std::int32_t lHeight) {
    return Make(lWidth, lHeight, true);
}

bool cDIBSection::CreateUnfilled(std::int32_t lWidth, std::int32_t lHeight) {
    return Make(lWidth, lHeight, false);
}

// The old buffer goes first, so every failure below leaves an empty section with both sizes 0. The
// sizes are set only once the allocation has succeeded.
bool cDIBSection::Make(std::int32_t lWidth, std::int32_t lHeight, bool zeroed) {
    ClearUp();
    if (lWidth <= 0 || lHeight <= 0) return false;
    const std::int64_t row = BytesPerScanLineOf(lWidth);
    // Both factors fit in 31 bits, so the 64-bit product cannot overflow before it is compared.
    if (row < 0 || row * lHeight > MaxImageBytes) return false;
    const auto size = static_cast<std::size_t>(row * lHeight);
    bits_.reset(zeroed ? new (std::nothrow) std::uint8_t[size]() : new (std::nothrow) std::uint8_t[size]);
    if (!bits_) return false;
    width_ = lWidth;
    height_ = lHeight;
    // Without zeroing, the pixels stay indeterminate until the caller writes them, but the padding
    // is cleared: at width 5 that is the one byte at offset 15 of each 16-byte row.
    if (!zeroed && row > std::int64_t{lWidth} * 3) {
        for (std::int32_t y = 0; y < lHeight; ++y)
            std::memset(bits_.get() + y * row + std::int64_t{lWidth} * 3, 0,
                        static_cast<std::size_t>(row - std::int64_t{lWidth} * 3));
    }
    return true;
}

void cDIBSection::CreateFromPicture(const QImage& picThis) {
    // A null image has width 0, so Create refuses it and the section ends up empty.
    if (!Create(picThis.width(), picThis.height())) return;
    const QImage bgr = picThis.convertToFormat(QImage::Format_BGR888);
    const std::int32_t row = BytesPerScanLine();
    // The picture's top row is the buffer's last.
    for (std::int32_t y = 0; y < height_; ++y)
        std::memcpy(bits_.get() + static_cast<std::int64_t>(height_ - 1 - y) * row, bgr.constScanLine(y),
                    static_cast<std::size_t>(width_) * 3);
}

std::int32_t cDIBSection::BytesPerScanLine() const {
    return static_cast<std::int32_t>(BytesPerScanLineOf(width_));
}

std::int64_t cDIBSection::ImageSize() const {
    return bits_ ? std::int64_t{BytesPerScanLine()} * height_ : 0;
}

QImage cDIBSection::GetPicture() const {
    if (!bits_) return QImage();
    // A view of the buffer, turned upright into an image of its own.
    const QImage view(bits_.get(), width_, height_, BytesPerScanLine(), QImage::Format_BGR888);
    // mirrored makes a new image, so the result does not depend on bits_ after the return.
    return view.mirrored(false, true).convertToFormat(QImage::Format_RGB32);
}

QImage cDIBSection::GetStretchPicture(std::int32_t lDestWidth, std::int32_t lDestHeight) const {
    if (!bits_ || lDestWidth <= 0 || lDestHeight <= 0) return QImage();
    // The picture is stretched to exactly the size asked for, without keeping its proportions or
    // smoothing it.
    return GetPicture().scaled(lDestWidth, lDestHeight, Qt::IgnoreAspectRatio, Qt::FastTransformation);
}

void cDIBSection::ClearUp() {
    bits_.reset();
    width_ = 0;
    height_ = 0;
}

}  // namespace pellox
