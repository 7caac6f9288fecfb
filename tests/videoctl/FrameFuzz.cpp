// The fuzz entry of the picture path: the JPEG decoder and Sorvel's Frame over arbitrary bytes.
#include "FrameFuzz.h"

#include <QByteArray>

#include "TestFrames.h"
#include "tembo/JpegCodec.h"
#include "tembo/Sorvel.h"

namespace pellox::test {

namespace {

// Runs one input through either the JPEG decoder alone or a Sorvel widget, as the first byte's low
// two bits choose, and checks that the result agrees with itself. The raw mode announces one of
// the fixed formats before the frame, while the JPEG modes set the widget's flags instead. Having
// no picture is an accepted result in every mode.
struct FixedFormat {
    std::int32_t width;
    std::int32_t height;
    std::uint16_t bits;
};
const FixedFormat formats[] = {{160, 120, 24}, {161, -3, 24}, {1, 1, 24}, {160, 120, 32}, {8, 8, 24}};

}  // namespace

bool FuzzFrame(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return true;
    const int mode = data[0] & 3;
    // An exact copy, so reading past the end shows.
    const QByteArray bytes(reinterpret_cast<const char*>(data + 2), static_cast<qsizetype>(size - 2));
    RecordingMessageSink boxes;
    SeamsScope scope{{nullptr, &boxes}};
    if (mode == 0) {
        cDIBSection dib;
        const bool decoded = LoadJpegFromPtr(dib, reinterpret_cast<const std::uint8_t*>(bytes.constData()),
                                             static_cast<std::int32_t>(bytes.size()), boxes);
        // Success and a pixel buffer must come together: a failed decode may leave none behind.
        if (decoded != (dib.DIBSectionBitsPtr() != nullptr)) return false;
        return !decoded || dib.GetPicture().size() == QSize(dib.Width(), dib.Height());
    }
    Sorvel sorvel;
    sorvel.resize(200, 100);
    if (mode == 3) {
        const FixedFormat& f = formats[data[1] % std::size(formats)];
        sorvel.StartDecompress(ByteArray::FromData(FrameFormatOf(f.width, f.height, f.bits)));
        sorvel.Frame(bytes);
        // A format's height may be negative, as in 161 x -3, whose picture must be 161 x 3.
        return sorvel.Picture().isNull() || sorvel.Picture().size() == QSize(f.width, std::abs(f.height));
    }
    sorvel.SetUserJPG(true);
    sorvel.SetAutoResize(mode == 2);
    sorvel.Frame(ByteArray::FromData(bytes));
    // Only mode 2 has a size to hold to, the widget's 200 x 100; in mode 1 any size passes.
    return sorvel.Picture().isNull() || mode != 2 || sorvel.Picture().size() == QSize(200, 100);
}

}  // namespace pellox::test
