// Test pictures for the library's tests.
#include "TestFrames.h"

#include <QBuffer>
#include <QColor>
#include <QImageWriter>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace pellox::test {

// Makes repeatable pictures and turns them into the bytes a control receives, then scores what
// comes back. RawFrameOf and FrameFormatOf share one row rule, width * 3 rounded up to 4, so a
// frame and a 24-bit format of the same size agree. Row order must be matched by the caller:
// bottomUp goes with a positive height.
QImage BarsAndGradient(int width, int height) {
    static const QRgb bars[] = {0xFFFFFF, 0xFFFF00, 0x00FFFF, 0x00FF00,
                                0xFF00FF, 0xFF0000, 0x0000FF, 0x000000};
    QImage picture(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            if (y < height / 2) {
                // At width 160 each bar is 20 pixels wide; x = 159 gives index 7, the last.
                picture.setPixel(x, y, bars[x * 8 / width] | 0xFF000000);
            } else {
                const int grey = x * 255 / std::max(width - 1, 1);
                // At height 120, rows 60 to 119 run from 0 to 255; max() avoids dividing by zero
                // when there is a single row.
                const int red = (y - height / 2) * 255 / std::max(height - height / 2 - 1, 1);
                picture.setPixel(x, y, qRgb(red, grey, grey));
            }
        }
    }
    return picture;
}

QByteArray RawFrameOf(const QImage& picture, bool bottomUp) {
    const QImage bgr = picture.convertToFormat(QImage::Format_BGR888);
    // 161 pixels: 483 + 3 = 486, cut to 484.
    const int row = (bgr.width() * 3 + 3) & ~3;
    QByteArray frame(row * bgr.height(), '\0');
    for (int y = 0; y < bgr.height(); ++y) {
        const int at = bottomUp ? bgr.height() - 1 - y : y;
        // Copies pixels only, so the padding keeps its zeros.
        std::memcpy(frame.data() + at * row, bgr.constScanLine(y), static_cast<std::size_t>(bgr.width()) * 3);
    }
    return frame;
}

QByteArray FrameFormatOf(std::int32_t width, std::int32_t height, std::uint16_t bitCount,
                         std::uint32_t compression) {
    QByteArray format(44, '\0');
    // Writes the low byte first on any host; a height of -120 becomes 88 FF FF FF.
    auto put = [&](int at, std::uint64_t value, int bytes) {
        for (int i = 0; i < bytes; ++i) format[at + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
    };
    put(0, 40, 4);
    put(4, static_cast<std::uint32_t>(width), 4);
    put(8, static_cast<std::uint32_t>(height), 4);
    put(12, 1, 2);
    put(14, bitCount, 2);
    put(16, compression, 4);
    // Worked out in 64 bits so that 65,535 x 65,535 does not overflow; put then keeps the low 4
    // bytes.
    put(20, static_cast<std::uint64_t>(((std::int64_t{width} * 3 + 3) & ~3) * std::abs(std::int64_t{height})),
        4);
    return format;
}

QByteArray JpegOf(const QImage& picture, int quality, bool grey) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "JPEG");
    writer.setQuality(quality);
    writer.write(grey ? picture.convertToFormat(QImage::Format_Grayscale8) : picture);
    return bytes;
}

std::int64_t FreshClockStart() {
    static std::int64_t start = 1'000'000;
    // Adds before returning, so the first start is 87,400,000.
    return start += 24 * 3'600'000;
}

double Psnr(const QImage& a, const QImage& b) {
    const QImage x = a.convertToFormat(QImage::Format_RGB32);
    const QImage y = b.convertToFormat(QImage::Format_RGB32);
    // 0 dB fails a minimum-quality check, so a wrong size cannot pass.
    if (x.size() != y.size()) return 0;
    double squares = 0;
    for (int row = 0; row < x.height(); ++row) {
        for (int col = 0; col < x.width(); ++col) {
            const QRgb p = x.pixel(col, row);
            const QRgb q = y.pixel(col, row);
            for (const int d : {qRed(p) - qRed(q), qGreen(p) - qGreen(q), qBlue(p) - qBlue(q)})
                squares += d * d;
        }
    }
    const double mean = squares / (3.0 * x.width() * x.height());
    // Identical pictures would divide by zero, hence infinity. An error of 1 in every channel
    // gives about 48 dB.
    return mean == 0 ? std::numeric_limits<double>::infinity() : 10 * std::log10(255.0 * 255.0 / mean);
}

}  // namespace pellox::test
