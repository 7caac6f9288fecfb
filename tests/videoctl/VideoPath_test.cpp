// The whole video path on 127.0.0.1, wired as a host wires it: the synthetic source into a capture control
// that encodes JPEG, a transport control that sends to its peer directly or through the relay, and the
// peer's display control, whose picture is compared with what the source drew.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "Transport.h"
#include "tembo/Sorvel.h"
#include "tembo/SyntheticSource.h"
#include "tembo/Tembo.h"
#include "tembodemo/VideoPath.h"

namespace pellox::test {
namespace {

// The synthetic source's raw frame (24-bit rows bottom-up, 160 pixels wide so no padding) as a picture.
QImage PictureOfRaw(const QByteArray& raw, int width, int height) {
    QImage picture(width, height, QImage::Format_RGB32);
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(raw.constData());
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* row = bytes + static_cast<qsizetype>(height - 1 - y) * width * 3;
        for (int x = 0; x < width; ++x)
            picture.setPixel(x, y, qRgb(row[x * 3 + 2], row[x * 3 + 1], row[x * 3]));
    }
    return picture;
}

// The capture control's JPEG (quality 60) of the synthetic pictures measured 24.7 to 25.0 dB against the
// source's own frame, and 20.3 to 20.5 dB against the next frame, whose square has moved on; 23 dB tells
// the two apart.
constexpr double MatchingPicture = 23.0;

class VideoPath : public TransportTest, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override {
        TransportTest::SetUp();
        sim.deadPorts = GetParam();
        alice = &LoggedIn(QStringLiteral("alice"));
        bob = &LoggedIn(QStringLiteral("bob"));
        capture->SetUseJPG(true);
        display->SetUserJPG(true);
        tembodemo::SendCapture(*capture, **alice, 1);
        tembodemo::ShowPeer(**bob, 1, *display);
        QObject::connect(capture.get(), &Tembo::Frame, [this] {
            // The source has just handed out this frame; its number is one below the count.
            sentPictures.push_back(source->FramesHandedOut() - 1);
        });
        ASSERT_EQ(capture->Init(), 0);
        ASSERT_EQ(capture->StartCapture(), 0);
    }

    // alice calls bob and both reach each other; over dead ports the hellos run out and the relay carries.
    void Call() {
        (*alice)->Connect(1, QStringLiteral("bob"));
        if (GetParam()) {
            ASSERT_TRUE(PumpUntil([&] { return (*bob)->state(1) == 1 && sim.DeadReceived().size() == 2; }));
            for (int tick = 0; tick < 101; ++tick) clock.Advance(200);
        }
        const std::int16_t reached = GetParam() ? tembodemo::ReachedThroughRelay : tembodemo::ReachedDirectly;
        ASSERT_TRUE(PumpUntil([&] { return (*alice)->state(1) == reached && (*bob)->state(1) == reached; }));
    }

    // Lets the source run for a frame interval at 8 frames a second and waits for what was sent to arrive.
    void NextFrame() {
        const std::size_t sent = sentPictures.size();
        clock.Advance(125);
        ASSERT_GT(sentPictures.size(), sent) << "the capture control let no frame through";
    }

    std::unique_ptr<SyntheticSource> owned = std::make_unique<SyntheticSource>(clock);
    SyntheticSource* source = owned.get();
    FrameSourceScope sources{[this](int index) -> std::unique_ptr<FrameSource> {
        if (index != 0 || !owned) return nullptr;
        return std::move(owned);
    }};
    std::unique_ptr<Tembo> capture = std::make_unique<Tembo>();
    std::unique_ptr<Sorvel> display = std::make_unique<Sorvel>();
    Host* alice = nullptr;
    Host* bob = nullptr;
    std::vector<int> sentPictures;
};

TEST_P(VideoPath, TheSourcesPicturesAppearInThePeersDisplay) {
    NextFrame();  // before the call: nowhere to go
    Call();
    ASSERT_TRUE(PumpUntil([&] { return bob->Saw("RateChange 1 8"); }));
    EXPECT_TRUE(bob->Saw("FormatChange 1 45"));

    for (int frame = 0; frame < 4; ++frame) {
        NextFrame();
        ASSERT_TRUE(PumpUntil([&] { return bob->frames.size() == static_cast<std::size_t>(frame + 1); }));
        const QImage expected =
            PictureOfRaw(SyntheticSource::Picture(160, 120, sentPictures.back()), 160, 120);
        ASSERT_EQ(display->Picture().size(), expected.size());
        EXPECT_GT(Psnr(expected, display->Picture()), MatchingPicture) << "frame " << frame;
    }
}

// The relay is where a fragment can be lost on purpose.
class VideoPathThroughRelay : public VideoPath {};

TEST_P(VideoPathThroughRelay, AFrameWithALostFragmentIsNeverShownAndTheNextIs) {
    Call();
    ASSERT_TRUE(PumpUntil([&] { return bob->Saw("RateChange 1 8"); }));
    sim.loseRelayedFragments = 1;
    NextFrame();
    NextFrame();
    ASSERT_TRUE(PumpUntil([&] { return bob->frames.size() == 1; }));
    SettleServer();
    EXPECT_EQ(bob->frames.size(), 1u);
    const QImage expected = PictureOfRaw(SyntheticSource::Picture(160, 120, sentPictures.back()), 160, 120);
    EXPECT_GT(Psnr(expected, display->Picture()), MatchingPicture);
}

INSTANTIATE_TEST_SUITE_P(Ways, VideoPath, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& way) {
                             return way.param ? std::string("Relayed") : std::string("Direct");
                         });

INSTANTIATE_TEST_SUITE_P(Relayed, VideoPathThroughRelay, ::testing::Values(true));

}  // namespace
}  // namespace pellox::test
