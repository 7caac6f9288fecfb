// The camera source on a scripted V4L2 device: the call sequence from start to close, negotiation, the
// frames as a capture driver hands them out, a device that vanishes or hands out short or corrupted buffers,
// errors from any request, the choice of node, and the sizes for the format dialog. A real camera is tried
// only where one exists.
#include <gtest/gtest.h>
#include <linux/videodev2.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QLabel>
#include <cerrno>
#include <cstring>
#include <vector>

#include "ScriptedV4l2Device.h"
#include "TestFrames.h"
#include "tembo/Tembo.h"
#include "tembo/V4l2Source.h"

namespace pellox {
namespace {

using test::ScriptedV4l2Device;
using Log = std::vector<std::string>;

// A top-down BGR24 picture of width x height with the given row stride; the bytes past each row's pixels
// are 0xEE, so they show if they leak into a frame.
QByteArray TopDown(int width, int height, int stride) {
    QByteArray rows(stride * height, '\xEE');
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width * 3; ++x) rows[y * stride + x] = static_cast<char>((x * 7 + y * 13) & 0xFF);
    return rows;
}

// The frame a capture driver hands out for TopDown(width, height, ...): bottom-up, rows padded with zeros.
QByteArray Expected(int width, int height) {
    const int row = (width * 3 + 3) & ~3;
    QByteArray frame(row * height, '\0');
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width * 3; ++x)
            frame[(height - 1 - y) * row + x] = static_cast<char>((x * 7 + y * 13) & 0xFF);
    return frame;
}

struct V4l2Test : testing::Test {
    ManualClock clock{test::FreshClockStart()};
    SeamsScope seams{{&clock, nullptr}};
    ScriptedV4l2Device device;
    FrameSourceScope sources{[this](int index) { return std::make_unique<V4l2Source>(device, index); }};
    Tembo tembo;
    std::vector<ByteArray> frames;

    void SetUp() override {
        QObject::connect(&tembo, &Tembo::Frame, [this](const ByteArray& data) { frames.push_back(data); });
        ASSERT_EQ(tembo.Init(), 0);
        tembo.SetRate(1'000);  // every frame passes the rate limit
    }
    // One frame from the device, 100 ms after the last, as it has bytes.
    void Deliver(const QByteArray& bytes, long used = -1, int index = -1, std::uint32_t flags = 0) {
        clock.Advance(100);
        device.Deliver(bytes, used, index, flags);
    }
    bool CaptionShown() { return tembo.findChild<QLabel*>(QStringLiteral("caption"))->isVisibleTo(&tembo); }
};

TEST_F(V4l2Test, TheCallSequenceFromStartToCloseLeavesNothingMapped) {
    ASSERT_EQ(tembo.StartCapture(), 0);
    const Log start = {// Finding the first capture node, then opening it.
                       "OPEN /dev/video0", "QUERYCAP", "CLOSE", "OPEN /dev/video0", "QUERYCAP",
                       // The format asked for and read back, the frame interval, the buffers, streaming.
                       "S_FMT 160x120", "G_FMT", "S_PARM 66/1000", "REQBUFS 4", "QUERYBUF 0", "MMAP 0",
                       "QUERYBUF 1", "MMAP 1", "QUERYBUF 2", "MMAP 2", "QUERYBUF 3", "MMAP 3", "QBUF 0",
                       "QBUF 1", "QBUF 2", "QBUF 3", "STREAMON"};
    EXPECT_EQ(device.TakeLog(), start);
    EXPECT_TRUE(device.watching);

    Deliver(TopDown(160, 120, 480));
    EXPECT_EQ(device.TakeLog(), (Log{"DQBUF 0", "QBUF 0"}));
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0].Data(), Expected(160, 120));
    EXPECT_EQ(tembo.BitmapFormat(), ByteArray::FromData(MakeFrameFormat(160, 120)));

    tembo.StopCapture();
    EXPECT_EQ(device.TakeLog(),
              (Log{"STREAMOFF", "MUNMAP 0", "MUNMAP 1", "MUNMAP 2", "MUNMAP 3", "REQBUFS 0", "CLOSE"}));
    EXPECT_TRUE(device.mapped.empty());
    EXPECT_FALSE(device.watching);
}

TEST_F(V4l2Test, TheFormatTheDeviceChoosesIsTheOneReported) {
    struct Case {
        const char* what;
        QSize chooses;
        std::uint32_t stride;
        std::string refuses;
        QSize reported;
    };
    const Case cases[] = {
        {"takes 160 x 120", QSize(), 0, "", QSize(160, 120)},
        {"answers 176 x 144", QSize(176, 144), 0, "", QSize(176, 144)},
        // It keeps the format it has, the one of the case before.
        {"refuses the format", QSize(), 0, "S_FMT", QSize(176, 144)},
        {"refuses frame intervals", QSize(), 0, "S_PARM", QSize(160, 120)},
        {"a stride of 512", QSize(), 512, "", QSize(160, 120)},
        {"161 wide", QSize(161, 120), 0, "", QSize(161, 120)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        device.chooses = c.chooses;
        device.stride = c.stride;
        device.fails.clear();
        if (!c.refuses.empty()) device.fails[c.refuses] = EINVAL;
        frames.clear();
        ASSERT_EQ(tembo.StartCapture(), 0);
        const int w = c.reported.width();
        const int h = c.reported.height();
        Deliver(TopDown(w, h, c.stride ? static_cast<int>(c.stride) : w * 3));
        ASSERT_EQ(frames.size(), 1u);
        EXPECT_EQ(frames[0].Data(), Expected(w, h));
        EXPECT_EQ(tembo.BitmapFormat(), ByteArray::FromData(MakeFrameFormat(w, h)));
        tembo.StopCapture();
        EXPECT_TRUE(device.mapped.empty());
    }
}

TEST(V4l2Frames, RowsAreTurnedBottomUpAndPaddedWithZeros) {
    EXPECT_EQ(V4l2Source::BottomUpFrame(
                  reinterpret_cast<const std::uint8_t*>(TopDown(160, 120, 480).constData()), 160, 120, 480),
              Expected(160, 120));
    const QByteArray odd = V4l2Source::BottomUpFrame(
        reinterpret_cast<const std::uint8_t*>(TopDown(161, 3, 483).constData()), 161, 3, 483);
    ASSERT_EQ(odd.size(), 484 * 3);
    EXPECT_EQ(odd, Expected(161, 3));
    EXPECT_EQ(V4l2Source::BottomUpFrame(
                  reinterpret_cast<const std::uint8_t*>(TopDown(160, 120, 512).constData()), 160, 120, 512),
              Expected(160, 120));
}

TEST_F(V4l2Test, ADeviceThatVanishesStopsTheFramesAndTheNextStartFailsCleanly) {
    ASSERT_EQ(tembo.StartCapture(), 0);
    Deliver(TopDown(160, 120, 480));
    ASSERT_EQ(frames.size(), 1u);
    device.fails["DQBUF"] = ENODEV;
    Deliver(TopDown(160, 120, 480));
    EXPECT_FALSE(device.watching);
    EXPECT_EQ(frames.size(), 1u);
    // The node is gone too.
    device.nodes.clear();
    EXPECT_EQ(tembo.StartCapture(), 1);
    EXPECT_TRUE(device.mapped.empty());
}

TEST_F(V4l2Test, BuffersThatCannotBeReadAreDropped) {
    ASSERT_EQ(tembo.StartCapture(), 0);
    Deliver(TopDown(160, 120, 480), 57'599);
    Deliver(TopDown(160, 120, 480), -1, 9);
    Deliver(TopDown(160, 120, 480), 0);
    EXPECT_TRUE(frames.empty());
    // The buffers that were not lost go back into the queue and the next frame comes through.
    Deliver(TopDown(160, 120, 480));
    EXPECT_EQ(frames.size(), 1u);
}

TEST_F(V4l2Test, BuffersTheDeviceFlagsAsCorruptedGoBackWithoutAFrame) {
    ASSERT_EQ(tembo.StartCapture(), 0);
    device.TakeLog();
    // Whole buffers, but flagged; more of them than there are buffers, so each must have gone back for the
    // next to be filled.
    for (int n = 0; n < 6; ++n) Deliver(TopDown(160, 120, 480), -1, -1, V4L2_BUF_FLAG_ERROR);
    EXPECT_TRUE(frames.empty());
    EXPECT_EQ(device.TakeLog(), (Log{"DQBUF 0", "QBUF 0", "DQBUF 1", "QBUF 1", "DQBUF 2", "QBUF 2", "DQBUF 3",
                                     "QBUF 3", "DQBUF 0", "QBUF 0", "DQBUF 1", "QBUF 1"}));
    EXPECT_TRUE(device.watching);
    Deliver(TopDown(160, 120, 480));
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0].Data(), Expected(160, 120));
}

TEST_F(V4l2Test, AnyFailingRequestFailsTheStartAndReleasesEverything) {
    const std::string requests[] = {"QUERYCAP", "G_FMT", "REQBUFS", "QUERYBUF", "QBUF", "STREAMON"};
    for (const std::string& request : requests) {
        SCOPED_TRACE(request);
        device.fails = {{request, request == "STREAMON" ? EBUSY : EINVAL}};
        EXPECT_EQ(tembo.StartCapture(), 1);
        EXPECT_TRUE(device.mapped.empty());
        EXPECT_FALSE(device.watching);
        const Log log = device.TakeLog();
        EXPECT_EQ(log.back(), "CLOSE");
        EXPECT_TRUE(CaptionShown());
    }
    device.fails.clear();
    device.failMap = true;
    EXPECT_EQ(tembo.StartCapture(), 1);
    EXPECT_TRUE(device.mapped.empty());
    // A device that answers with a format it cannot convert to BGR24 has no frames to give.
    device.failMap = false;
    device.answersPixelFormat = 0x56595559;  // YUYV
    EXPECT_EQ(tembo.StartCapture(), 1);
    device.failOpen = true;
    EXPECT_EQ(tembo.StartCapture(), 1);
}

TEST_F(V4l2Test, TheIndexCountsOnlyCaptureNodesInOrder) {
    device.nodes = {{"/dev/video0", false}, {"/dev/video1", true}, {"/dev/video2", true}};
    V4l2Source second(device, 1);
    ASSERT_TRUE(second.Open());
    const Log log = device.TakeLog();
    EXPECT_EQ(log[log.size() - 2], "OPEN /dev/video2");
    V4l2Source third(device, 2);
    EXPECT_FALSE(third.Open());
    EXPECT_FALSE(V4l2Source(device, -1).Open());
}

TEST_F(V4l2Test, NoCaptureNodeFailsTheStartAndKeepsTheCaption) {
    device.nodes = {{"/dev/video0", false}};
    EXPECT_EQ(tembo.StartCapture(), 1);
    EXPECT_TRUE(CaptionShown());
    device.nodes.clear();
    EXPECT_EQ(tembo.StartCapture(), 1);
    EXPECT_TRUE(CaptionShown());
}

TEST_F(V4l2Test, TheFormatDialogListsTheDevicesSizes) {
    V4l2Source source(device, 0);
    EXPECT_TRUE(source.Sizes().empty());
    ASSERT_TRUE(source.Open());
    EXPECT_EQ(source.Sizes(), (std::vector<QSize>{{160, 120}, {320, 240}, {640, 480}}));
}

// Only where a camera is attached; skipped elsewhere.
TEST(V4l2RealDevice, ACameraDeliversAFrame) {
    V4l2Source probe(SystemV4l2Device(), 0);
    if (!probe.Open())
        GTEST_SKIP() << "no video capture device here; check the camera path by hand with a webcam";
    probe.Close();
    Tembo tembo;
    std::vector<ByteArray> frames;
    QObject::connect(&tembo, &Tembo::Frame, [&](const ByteArray& data) { frames.push_back(data); });
    ASSERT_EQ(tembo.Init(), 0);
    ASSERT_EQ(tembo.StartCapture(), 0);
    // A camera takes its own time to start: wait for its first frame, at most ten seconds.
    const QDeadlineTimer deadline(10'000);
    while (frames.empty() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 100);
    ASSERT_FALSE(frames.empty());
    const QByteArray format = tembo.BitmapFormat().Data();
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::memcpy(&width, format.constData() + 4, 4);
    std::memcpy(&height, format.constData() + 8, 4);
    EXPECT_EQ(frames[0].UBound(), ((width * 3 + 3) & ~3) * height);
}

}  // namespace
}  // namespace pellox
