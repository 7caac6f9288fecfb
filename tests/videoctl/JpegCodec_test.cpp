// The pixel buffer and the JPEG codec: row sizes and the size limit, the round trip through JPEG upright
// and close to the picture, grey images, buffers too small, and the decoder's one message at a time.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QImage>
#include <cstring>
#include <vector>

#include "TestFrames.h"
#include "tembo/DibSection.h"
#include "tembo/JpegCodec.h"

namespace pellox {
namespace {

using test::BarsAndGradient;
using test::JpegOf;
using test::Psnr;

// Encodes the picture at the quality into a buffer of the picture's raw size; the JPEG bytes.
QByteArray Encode(const QImage& picture, int quality) {
    cDIBSection dib;
    dib.CreateFromPicture(picture);
    QByteArray out(static_cast<qsizetype>(dib.ImageSize()) + 4'096, '\0');
    std::int32_t size = static_cast<std::int32_t>(out.size());
    EXPECT_TRUE(SaveJpegToPtr(dib, reinterpret_cast<std::uint8_t*>(out.data()), size, quality));
    out.truncate(size);
    return out;
}

QImage Decode(const QByteArray& jpeg, MessageSink& messages) {
    cDIBSection dib;
    if (!LoadJpegFromPtr(dib, reinterpret_cast<const std::uint8_t*>(jpeg.constData()),
                         static_cast<std::int32_t>(jpeg.size()), messages))
        return QImage();
    return dib.GetPicture();
}

TEST(DibSection, RowsArePaddedToFourBytes) {
    struct Case {
        std::int64_t width;
        std::int64_t row;
    };
    const Case cases[] = {{1, 4}, {2, 8}, {3, 12}, {4, 12}, {160, 480}, {161, 484}, {715'827'882, -1}};
    for (const Case& c : cases) EXPECT_EQ(cDIBSection::BytesPerScanLineOf(c.width), c.row) << c.width;

    cDIBSection dib;
    ASSERT_TRUE(dib.Create(160, 120));
    EXPECT_EQ(dib.BytesPerScanLine(), 480);
    EXPECT_EQ(dib.ImageSize(), 57'600);
    EXPECT_NE(dib.DIBSectionBitsPtr(), nullptr);
}

TEST(DibSection, CreateRefusesSizesBeyondItsLimitAndStaysEmpty) {
    struct Case {
        std::int32_t width;
        std::int32_t height;
        bool made;
    };
    const Case cases[] = {{4096, 4096, true},     {4097, 4096, false},   {65'535, 65'535, false},
                          {0, 10, false},         {10, 0, false},        {-5, 10, false},
                          {10, -5, false},        {1, 12'582'912, true}, {1, 12'582'913, false},
                          {715'827'883, 1, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
        cDIBSection dib;
        ASSERT_TRUE(dib.Create(8, 8));
        EXPECT_EQ(dib.Create(c.width, c.height), c.made);
        // The buffer, its address and its size are all set or all empty.
        EXPECT_EQ(dib.DIBSectionBitsPtr() != nullptr, c.made);
        EXPECT_EQ(dib.Width(), c.made ? c.width : 0);
        EXPECT_EQ(dib.Height(), c.made ? c.height : 0);
        EXPECT_EQ(dib.GetPicture().isNull(), !c.made);
    }
}

TEST(DibSection, PicturesGoInAndComeOutUpright) {
    const QImage picture = BarsAndGradient(161, 7);
    cDIBSection dib;
    dib.CreateFromPicture(picture);
    ASSERT_EQ(dib.Width(), 161);
    // The first bytes in the buffer are the bottom row's first pixel, blue first.
    const QRgb bottomLeft = picture.pixel(0, 6);
    EXPECT_EQ(dib.DIBSectionBitsPtr()[0], qBlue(bottomLeft));
    EXPECT_EQ(dib.DIBSectionBitsPtr()[2], qRed(bottomLeft));
    EXPECT_EQ(dib.GetPicture(), picture.convertToFormat(QImage::Format_RGB32));

    // Stretching takes each pixel's nearest source pixel: doubling makes 2 x 2 blocks of equal pixels.
    const QImage stretched = dib.GetStretchPicture(322, 14);
    ASSERT_EQ(stretched.size(), QSize(322, 14));
    for (int y = 0; y < 14; ++y)
        for (int x = 0; x < 322; ++x)
            ASSERT_EQ(stretched.pixel(x, y), picture.pixel(x / 2, y / 2)) << x << "," << y;

    cDIBSection empty;
    empty.CreateFromPicture(QImage());
    EXPECT_EQ(empty.DIBSectionBitsPtr(), nullptr);
    EXPECT_TRUE(empty.GetStretchPicture(10, 10).isNull());
}

// Smooth in both directions, with every row a colour of its own: what survives JPEG at small sizes.
QImage Ramps(int width, int height) {
    QImage picture(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            picture.setPixel(
                x, y, qRgb(y * 255 / (height - 1), x * 255 / (width - 1), 255 - y * 255 / (height - 1)));
    return picture;
}

TEST(JpegCodec, ARoundTripAtQualitySixtyKeepsThePictureUpright) {
    RecordingMessageSink boxes;
    struct Case {
        QImage picture;
        double floor;  // dB
    };
    // Bars and gradient at 160 x 120 measured 27.0 dB (the bars' sharp colour edges lose most to 4:2:0
    // chroma); upside down or with rows lost it falls far below 15. 8 x 16 is taller than wide.
    const Case cases[] = {{BarsAndGradient(160, 120), 25.0}, {Ramps(8, 16), 30.0}, {Ramps(161, 9), 30.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.picture.width() << " x " << c.picture.height());
        const QByteArray jpeg = Encode(c.picture, 60);
        ASSERT_GT(jpeg.size(), 2);
        EXPECT_EQ(static_cast<unsigned char>(jpeg[0]), 0xFF);
        EXPECT_EQ(static_cast<unsigned char>(jpeg[1]), 0xD8);
        const QImage back = Decode(jpeg, boxes);
        ASSERT_EQ(back.size(), c.picture.size());
        EXPECT_GT(Psnr(c.picture, back), c.floor);
        // Qt's own reader sees the same picture: the bytes are a standard JPEG.
        EXPECT_GT(Psnr(c.picture, QImage::fromData(jpeg, "JPEG")), c.floor);
    }
    EXPECT_TRUE(boxes.shown.empty());
}

TEST(JpegCodec, AGreyJpegGivesEqualBlueGreenAndRed) {
    RecordingMessageSink boxes;
    const QImage picture = BarsAndGradient(40, 30);
    const QImage back = Decode(JpegOf(picture, 90, true), boxes);
    ASSERT_EQ(back.size(), QSize(40, 30));
    for (int y = 0; y < 30; ++y) {
        for (int x = 0; x < 40; ++x) {
            const QRgb p = back.pixel(x, y);
            ASSERT_TRUE(qRed(p) == qGreen(p) && qGreen(p) == qBlue(p)) << x << "," << y;
        }
    }
    EXPECT_GT(Psnr(picture.convertToFormat(QImage::Format_Grayscale8), back), 30.0);
}

TEST(JpegCodec, ABufferTooSmallFailsWithoutWritingPastIt) {
    const QImage picture = BarsAndGradient(160, 120);
    const std::int32_t needed = static_cast<std::int32_t>(Encode(picture, 60).size());
    cDIBSection dib;
    dib.CreateFromPicture(picture);
    for (const std::int32_t room : {needed - 1, 100, 1}) {
        SCOPED_TRACE(room);
        std::vector<std::uint8_t> buffer(static_cast<std::size_t>(room) + 64, 0xA5);
        std::int32_t size = room;
        EXPECT_FALSE(SaveJpegToPtr(dib, buffer.data(), size, 60));
        EXPECT_EQ(size, room);
        for (std::size_t i = static_cast<std::size_t>(room); i < buffer.size(); ++i)
            ASSERT_EQ(buffer[i], 0xA5) << i;
    }
    std::vector<std::uint8_t> exact(static_cast<std::size_t>(needed));
    std::int32_t size = needed;
    EXPECT_TRUE(SaveJpegToPtr(dib, exact.data(), size, 60));
    EXPECT_EQ(size, needed);

    // An empty buffer and a quality outside 0-100 fail the same way.
    cDIBSection empty;
    std::int32_t unchanged = needed;
    EXPECT_FALSE(SaveJpegToPtr(empty, exact.data(), unchanged, 60));
    EXPECT_FALSE(SaveJpegToPtr(dib, exact.data(), unchanged, 101));
    EXPECT_FALSE(SaveJpegToPtr(dib, exact.data(), unchanged, -1));
    EXPECT_EQ(unchanged, needed);
    EXPECT_TRUE(SaveJpegToPtr(dib, exact.data(), unchanged, 0));
}

TEST(JpegCodec, BytesThatAreNoJpegShowTheReadMessageAndLeaveTheBufferEmpty) {
    const QByteArray good = JpegOf(BarsAndGradient(32, 24));
    const QByteArray cases[] = {QByteArray("not a jpeg at all"), QByteArray(), good.first(1),
                                QByteArray(good).replace(0, 2, "\x00\x00")};
    for (const QByteArray& bytes : cases) {
        RecordingMessageSink boxes;
        cDIBSection dib;
        ASSERT_TRUE(dib.Create(4, 4));
        EXPECT_FALSE(LoadJpegFromPtr(dib, reinterpret_cast<const std::uint8_t*>(bytes.constData()),
                                     static_cast<std::int32_t>(bytes.size()), boxes));
        EXPECT_EQ(dib.DIBSectionBitsPtr(), nullptr);
        const RecordingMessageSink::Box box{QStringLiteral("Failed to read JPG"), QStringLiteral("Pellox"),
                                            MessageIcon::Warning};
        EXPECT_EQ(boxes.shown, std::vector<RecordingMessageSink::Box>{box});
    }
}

TEST(JpegCodec, AnImageCutShortFailsQuietlyWithNothingToShow) {
    const QByteArray good = JpegOf(BarsAndGradient(160, 120));
    RecordingMessageSink boxes;
    cDIBSection dib;
    // Its header is whole; its data stops three quarters of the way.
    const QByteArray cut = good.first(good.size() * 3 / 4);
    EXPECT_FALSE(LoadJpegFromPtr(dib, reinterpret_cast<const std::uint8_t*>(cut.constData()),
                                 static_cast<std::int32_t>(cut.size()), boxes));
    EXPECT_EQ(dib.DIBSectionBitsPtr(), nullptr);
    EXPECT_TRUE(boxes.shown.empty());
}

TEST(JpegCodec, AFailureLeavesNothingBehindForTheNextImage) {
    const QByteArray good = JpegOf(BarsAndGradient(64, 48));
    const QByteArray damaged[] = {good.first(good.size() / 2), good.first(good.size() * 3 / 4), "bad"};
    for (const QByteArray& bad : damaged) {
        RecordingMessageSink boxes;
        cDIBSection dib;
        EXPECT_FALSE(LoadJpegFromPtr(dib, reinterpret_cast<const std::uint8_t*>(bad.constData()),
                                     static_cast<std::int32_t>(bad.size()), boxes));
        // The next bad bytes are read as bad bytes, with their own message ...
        const std::size_t before = boxes.shown.size();
        EXPECT_FALSE(LoadJpegFromPtr(dib, reinterpret_cast<const std::uint8_t*>("bad"), 3, boxes));
        EXPECT_EQ(boxes.shown.size(), before + 1);
        // ... and the next good ones decode.
        EXPECT_TRUE(LoadJpegFromPtr(dib, reinterpret_cast<const std::uint8_t*>(good.constData()),
                                    static_cast<std::int32_t>(good.size()), boxes));
        EXPECT_EQ(dib.Width(), 64);
    }
}

// Decodes bad bytes from inside its box, as the next frames of a peer would arrive while a modal box runs
// its event loop.
class ReenteringSink final : public MessageSink {
public:
    void Show(const QString& text, const QString&, MessageIcon) override {
        shown.push_back(text);
        for (int i = 0; i < 10; ++i) {
            cDIBSection dib;
            results.push_back(LoadJpegFromPtr(dib, reinterpret_cast<const std::uint8_t*>("bad"), 3, *this));
        }
    }
    std::vector<QString> shown;
    std::vector<bool> results;
};

TEST(JpegCodec, BadFramesWhileTheBoxIsOpenOpenNoSecondBox) {
    ReenteringSink sink;
    cDIBSection dib;
    EXPECT_FALSE(LoadJpegFromPtr(dib, reinterpret_cast<const std::uint8_t*>("bad"), 3, sink));
    EXPECT_EQ(sink.shown.size(), 1u);
    EXPECT_EQ(sink.results, std::vector<bool>(10, false));
    // Once it is closed, the next failure shows its box again.
    EXPECT_FALSE(LoadJpegFromPtr(dib, reinterpret_cast<const std::uint8_t*>("bad"), 3, sink));
    EXPECT_EQ(sink.shown.size(), 2u);
}

TEST(JpegCodec, AHeaderClaimingAHugeImageFailsBeforeAnyLargeAllocation) {
    // A real JPEG whose frame header is rewritten to 65535 x 65535.
    QByteArray jpeg = JpegOf(BarsAndGradient(16, 16));
    const qsizetype sof = jpeg.indexOf(QByteArray("\xFF\xC0", 2));
    ASSERT_GT(sof, 0);
    jpeg.replace(sof + 5, 4, QByteArray("\xFF\xFF\xFF\xFF", 4));
    RecordingMessageSink boxes;
    cDIBSection dib;
    EXPECT_FALSE(LoadJpegFromPtr(dib, reinterpret_cast<const std::uint8_t*>(jpeg.constData()),
                                 static_cast<std::int32_t>(jpeg.size()), boxes));
    EXPECT_EQ(dib.DIBSectionBitsPtr(), nullptr);
}

}  // namespace
}  // namespace pellox
