// The display control: JPEG frames native or stretched, raw frames upright either way round and never
// stretched, frames it cannot show, the caption label, Clear, and saving what it shows.
#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QLabel>
#include <QTemporaryDir>

#include "TestFrames.h"
#include "tembo/Sorvel.h"

namespace pellox {
namespace {

using test::BarsAndGradient;
using test::FrameFormatOf;
using test::JpegOf;
using test::Psnr;
using test::RawFrameOf;

// Feeds frames to a Sorvel and compares Picture(), and in places the painted widget, with the
// source picture. SetUserJPG chooses whether Frame reads its bytes as JPEG; raw frames need a
// format from StartDecompress first, which then holds for the frames after it. JPEG results are
// compared by PSNR because the coding is lossy, raw ones pixel by pixel. The control is never
// shown on screen, so the caption's visibility is asked relative to it.
bool CaptionShown(Sorvel& sorvel) {
    return sorvel.findChild<QLabel*>(QStringLiteral("caption"))->isVisibleTo(&sorvel);
}

// Member order matters: the scope must be in force before the control is built, and boxes must
// outlive both. Failure messages then land in boxes instead of opening a window.
struct SorvelTest : testing::Test {
    RecordingMessageSink boxes;
    SeamsScope scope{{nullptr, &boxes}};
    Sorvel sorvel;
    const QImage picture = BarsAndGradient(160, 120);
};

TEST_F(SorvelTest, AJpegFrameIsShownNativeAtTheTopLeftOrStretchedToTheControl) {
    // 320 x 240, twice the picture each way, so native and stretched drawing give different
    // results.
    sorvel.resize(4'800 / 15, 3'600 / 15);
    sorvel.SetUserJPG(true);
    sorvel.Frame(ByteArray::FromData(JpegOf(picture)));
    ASSERT_EQ(sorvel.Picture().size(), QSize(160, 120));
    EXPECT_GT(Psnr(picture, sorvel.Picture()), 25.0);
    // Drawn at the top-left, the background around it.
    const QImage shown = sorvel.grab().toImage();
    EXPECT_GT(Psnr(picture, shown.copy(0, 0, 160, 120)), 25.0);
    // This point is inside the control but outside the 160 x 120 picture.
    EXPECT_EQ(shown.pixelColor(300, 200), sorvel.palette().color(QPalette::Window));

    sorvel.SetAutoResize(true);
    sorvel.Frame(JpegOf(picture));
    ASSERT_EQ(sorvel.Picture().size(), QSize(320, 240));
    // Picture() holds the stretched pixels, so they are sampled back down to the source size
    // before comparing.
    EXPECT_GT(Psnr(picture, sorvel.Picture().scaled(160, 120, Qt::IgnoreAspectRatio, Qt::FastTransformation)),
              25.0);
    EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(SorvelTest, ARawFrameIsDrawnUprightEitherWayRoundAndNeverStretched) {
    // Stretching is on and the control is larger than the frame, so an exact 160 x 120 match shows
    // that raw frames ignore the setting.
    sorvel.SetAutoResize(true);
    sorvel.resize(320, 240);
    sorvel.StartDecompress(ByteArray::FromData(FrameFormatOf(160, 120)));
    sorvel.Frame(ByteArray::FromData(RawFrameOf(picture)));
    EXPECT_EQ(sorvel.Picture(), picture.convertToFormat(QImage::Format_RGB32));

    // A negative height marks rows stored top-down, a positive one bottom-up; the frame's row
    // order has to match.
    sorvel.StartDecompress(ByteArray::FromData(FrameFormatOf(160, -120)));
    sorvel.Frame(RawFrameOf(picture, false));
    EXPECT_EQ(sorvel.Picture(), picture.convertToFormat(QImage::Format_RGB32));

    // A width whose rows need padding.
    const QImage odd = BarsAndGradient(161, 5);
    // 161 pixels take 483 bytes, padded to 484, so a reader that ignored the padding would slip
    // one byte per row.
    sorvel.StartDecompress(ByteArray::FromData(FrameFormatOf(161, 5)));
    sorvel.Frame(RawFrameOf(odd));
    EXPECT_EQ(sorvel.Picture(), odd.convertToFormat(QImage::Format_RGB32));
}

TEST_F(SorvelTest, RawFramesItCannotDrawLeaveNoPicture) {
    struct Case {
        const char* what;
        QByteArray format;  // empty: no StartDecompress
        qsizetype frameBytes;
    };
    // A 24-bit 160 x 120 frame needs 480 * 120 = 57,600 bytes, so most cases supply enough and
    // fail on the format alone. A zero width or height needs no bytes, so a length check cannot
    // catch it. The huge size needs 12,884,705,280 bytes, more than 32 bits can hold.
    const Case cases[] = {
        {"before any format", QByteArray(), 57'600},
        {"a zero format", QByteArray(44, '\0'), 57'600},
        {"32 bits", FrameFormatOf(160, 120, 32), 76'800},
        {"16 bits", FrameFormatOf(160, 120, 16), 57'600},
        {"compressed", FrameFormatOf(160, 120, 24, 0x47504A4D), 57'600},
        {"a negative width", FrameFormatOf(-160, 120), 57'600},
        {"a zero width", FrameFormatOf(0, 120), 57'600},
        {"a zero height", FrameFormatOf(160, 0), 57'600},
        {"a huge size", FrameFormatOf(65'535, 65'535), 57'600},
        {"one byte short", FrameFormatOf(160, 120), 57'599},
        {"no bytes", FrameFormatOf(160, 120), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new control for each case, so no format or picture carries over from the one before.
        Sorvel fresh;
        fresh.SetAutoResize(true);
        if (!c.format.isEmpty()) fresh.StartDecompress(ByteArray::FromData(c.format));
        // The frame's bytes live in a buffer of exactly that size, so an over-read shows under the sanitizer.
        QByteArray frame = RawFrameOf(BarsAndGradient(160, 160)).first(c.frameBytes);
        // The source frame has 480 * 160 = 76,800 bytes, the most a case takes, so first() stays
        // in range.
        frame.squeeze();
        fresh.Frame(frame);
        EXPECT_TRUE(fresh.Picture().isNull());
        EXPECT_FALSE(CaptionShown(fresh));
    }
}

TEST_F(SorvelTest, TheFirstFrameHidesTheCaptionEvenWhenItCannotBeShown) {
    EXPECT_TRUE(CaptionShown(sorvel));
    sorvel.SetUserJPG(true);
    sorvel.Frame(QByteArray("broken"));
    EXPECT_FALSE(CaptionShown(sorvel));
    EXPECT_TRUE(sorvel.Picture().isNull());
    // Counted here, before the second broken frame below.
    EXPECT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text, QStringLiteral("Failed to read JPG"));

    // A bad frame after a good one empties the picture.
    sorvel.Frame(JpegOf(picture));
    EXPECT_FALSE(sorvel.Picture().isNull());
    sorvel.Frame(QByteArray("broken"));
    EXPECT_TRUE(sorvel.Picture().isNull());
}

TEST_F(SorvelTest, TheArrayFormReadsBelowTheUpperBound) {
    sorvel.SetUserJPG(true);
    // The format array has extra elements past 44 and the frame array extra ones past its upper bound.
    QByteArray format = FrameFormatOf(160, 120) + QByteArray(8, '\x7F');
    // 44 format bytes, 8 stray ones and a zero make 53 elements; the raw frame further down is
    // drawn from this format.
    sorvel.StartDecompress(ByteArray::FromElements(format + QByteArray(1, '\0')));
    sorvel.Frame(ByteArray::FromElements(JpegOf(picture) + QByteArray("\0junk", 5)));
    EXPECT_EQ(sorvel.Picture().size(), QSize(160, 120));
    EXPECT_TRUE(boxes.shown.empty());

    // The format given while JPEG was on still applies after switching back.
    sorvel.SetUserJPG(false);
    sorvel.Frame(ByteArray::FromData(RawFrameOf(picture)));
    EXPECT_EQ(sorvel.Picture(), picture.convertToFormat(QImage::Format_RGB32));
    // A null array and an empty one are frames of no bytes.
    sorvel.Frame(ByteArray());
    EXPECT_TRUE(sorvel.Picture().isNull());
}

TEST_F(SorvelTest, ClearThenFrameShowsTheNewFrame) {
    sorvel.StartDecompress(ByteArray::FromData(FrameFormatOf(160, 120)));
    sorvel.Frame(RawFrameOf(picture));
    sorvel.Clear();
    EXPECT_TRUE(sorvel.Picture().isNull());
    // The old picture covered this point with (172, 16, 16), so finding the background here shows
    // it was erased.
    EXPECT_EQ(sorvel.grab().toImage().pixelColor(10, 100), sorvel.palette().color(QPalette::Window));
    const QImage next = BarsAndGradient(160, 120).mirrored(true, false);
    // No second StartDecompress: Clear drops the picture but keeps the format. The mirrored
    // picture differs from the old one, so a stale image would fail.
    sorvel.Frame(RawFrameOf(next));
    EXPECT_EQ(sorvel.Picture(), next.convertToFormat(QImage::Format_RGB32));
}

TEST_F(SorvelTest, ASavedBitmapReadsBackAsTheShownPixels) {
    QTemporaryDir dir;
    sorvel.StartDecompress(ByteArray::FromData(FrameFormatOf(160, 120)));
    sorvel.Frame(RawFrameOf(picture));
    sorvel.SaveImage(QString());
    EXPECT_TRUE(QDir(dir.path()).isEmpty());
    const QString file = dir.filePath(QStringLiteral("shown.bmp"));
    sorvel.SaveImage(file);
    // Naming the format makes the load depend on real BMP content, not on the file's extension.
    const QImage saved(file, "BMP");
    EXPECT_EQ(saved.convertToFormat(QImage::Format_RGB32), picture.convertToFormat(QImage::Format_RGB32));
}

}  // namespace
}  // namespace pellox
