// Test pictures for the library's tests: colour bars over a gradient, the raw bottom-up frame a capture
// driver would hand out for a picture, its 44-byte frame format, JPEG bytes of a picture, and PSNR.
#pragma once

#include <QByteArray>
#include <QImage>
#include <cstdint>

namespace pellox::test {

// Eight colour bars across the top half, a horizontal grey ramp and a vertical red ramp below.
QImage BarsAndGradient(int width, int height);

// The picture's rows bottom-up (or top-down), blue, green, red, padded to 4 bytes.
QByteArray RawFrameOf(const QImage& picture, bool bottomUp = true);

// The 44-byte frame format: size 40, width, height, 1 plane, bitCount bits, compression, image size of
// 24-bit rows, the rest 0.
QByteArray FrameFormatOf(std::int32_t width, std::int32_t height, std::uint16_t bitCount = 24,
                         std::uint32_t compression = 0);

// JPEG bytes of the picture (3 channels, or 1 when grey), through Qt's own writer so the tests do not
// check the codec against itself.
QByteArray JpegOf(const QImage& picture, int quality = 90, bool grey = false);

// A start for a test's manual clock, a day after the last one handed out: the capture controls' rate limit
// is the thread's, so no test sees another's last frame as recent.
std::int64_t FreshClockStart();

// Peak signal-to-noise ratio of b against a over their red, green and blue channels, in dB.
double Psnr(const QImage& a, const QImage& b);

}  // namespace pellox::test
