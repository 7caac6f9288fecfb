// A peer that sends to hurt, on 127.0.0.1: a large raw format announced and then frames of a few bytes,
// which must not cost a bitmap each, and a flood of datagrams, which must leave the host's event loop its
// turns.
#include <gtest/gtest.h>

#include <QTimer>

#include "BitmapWatch.h"
#include "Transport.h"
#include "tembo/Sorvel.h"
#include "tembodemo/VideoPath.h"

namespace pellox::test {
namespace {

namespace dg = datagrams;

class HostilePeer : public TransportTest {
protected:
    // The format's 44 bytes as the sender's array carries them, its spare element too.
    static QByteArray FormatInfo(std::int32_t width, std::int32_t height) {
        return dg::FormatInfo("bob", FrameFormatOf(width, height) + QByteArray(1, '\0'));
    }
    static QByteArray Frame(int seq, const QByteArray& data) {
        return dg::FrameFragment(static_cast<std::uint16_t>(seq), 1, 1, "bob", data);
    }
};

TEST_F(HostilePeer, ShortRawFramesOfALargeFormatMakeNoBitmap) {
    RawPeer bob;
    Host& a = WithRawPeer(bob);
    Sorvel display;
    tembodemo::ShowPeer(*a, 1, display);

    constexpr int Frames = 10;
    {
        BitmapWatch watch;
        bob.Send(*a, FormatInfo(4096, 4096));
        // 38-byte datagrams, each a whole frame of 15 bytes.
        for (int seq = 1; seq <= Frames; ++seq) bob.Send(*a, Frame(seq, QByteArray(15, '\x55')));
        ASSERT_TRUE(PumpUntil([&] { return a.frames.size() == Frames; }));
        EXPECT_TRUE(display.Picture().isNull());
        // Not even one row of the announced bitmap.
        EXPECT_LT(watch.LargestBytes(), 4096u * 3);
    }

    // A frame that fits its format is shown, and its bitmap is one the watch sees.
    BitmapWatch watch;
    const QImage picture = BarsAndGradient(16, 8);
    bob.Send(*a, FormatInfo(16, 8));
    bob.Send(*a, Frame(Frames + 1, RawFrameOf(picture)));
    ASSERT_TRUE(PumpUntil([&] { return a.frames.size() == Frames + 1; }));
    EXPECT_EQ(display.Picture(), picture.convertToFormat(QImage::Format_RGB32));
    EXPECT_EQ(watch.LargestBytes(), 16u * 3 * 8);
}

TEST_F(HostilePeer, AFloodIsReadInBurstsWithTheEventLoopBetween) {
    RawPeer bob;
    Host& a = WithRawPeer(bob);
    // When the first frame is in, a call is posted to the event loop; it notes how many frames were in
    // when the loop got to it.
    std::size_t inWhenTheLoopRan = 0;
    QObject context;
    QObject::connect(a.socket, &P2PSocket::DataArrival, &context, [&] {
        if (a.frames.size() == 1)
            QTimer::singleShot(0, &context, [&] { inWhenTheLoopRan = a.frames.size(); });
    });

    // All of them wait at the socket before the control reads the first.
    constexpr int Flood = 100;
    for (int seq = 1; seq <= Flood; ++seq) bob.Send(*a, Frame(seq, "x"));
    ASSERT_TRUE(PumpUntil([&] { return a.frames.size() == Flood; }));
    EXPECT_GE(inWhenTheLoopRan, 1u);
    EXPECT_LT(inWhenTheLoopRan, std::size_t{Flood});
}

}  // namespace
}  // namespace pellox::test
