// The capture control on the synthetic source: the rate limit on the manual clock, the change detector and
// its yields, raw and JPEG frames, the frame format, the thread's frame target, the sources that refuse,
// keep their own format or go away, sizing, and the format dialog.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QListWidget>
#include <QTimer>
#include <memory>
#include <vector>

#include "TestFrames.h"
#include "tembo/ChangeCheck.h"
#include "tembo/DibSection.h"
#include "tembo/JpegCodec.h"
#include "tembo/SyntheticSource.h"
#include "tembo/Tembo.h"

namespace pellox {
namespace {

bool CaptionShown(Tembo& tembo) {
    return tembo.findChild<QLabel*>(QStringLiteral("caption"))->isVisibleTo(&tembo);
}

// What a capture control gets as its source: a stand-in for a SyntheticSource that the test keeps, so the
// test can look at the source after the control has let go of it.
class KeptSource final : public FrameSource {
public:
    explicit KeptSource(SyntheticSource& inner) : inner_(inner) {
        inner_.OnFrame = [this](QByteArrayView frame) {
            if (OnFrame) OnFrame(frame);
        };
    }
    ~KeptSource() override { inner_.OnFrame = nullptr; }
    bool Open() override { return inner_.Open(); }
    void RequestFormat(std::int32_t w, std::int32_t h, std::uint16_t bits) override {
        inner_.RequestFormat(w, h, bits);
    }
    QByteArray Format() const override { return inner_.Format(); }
    void SetFrameInterval(std::int32_t us) override { inner_.SetFrameInterval(us); }
    std::vector<QSize> Sizes() const override { return inner_.Sizes(); }
    bool StartPreview(int ms) override { return inner_.StartPreview(ms); }
    void Close() override { inner_.Close(); }

private:
    SyntheticSource& inner_;
};

// A capture control whose source 0 is a SyntheticSource on the manual clock; every Frame event is kept.
struct CaptureTest : testing::Test {
    ManualClock clock{test::FreshClockStart()};
    RecordingMessageSink boxes;
    SeamsScope seams{{&clock, &boxes}};
    // What the next source made is set to do, and the sources made so far.
    std::function<void(SyntheticSource&)> setUp = [](SyntheticSource&) {};
    std::vector<std::unique_ptr<SyntheticSource>> kept;
    std::vector<SyntheticSource*> made;
    FrameSourceScope sources{[this](int index) -> std::unique_ptr<FrameSource> {
        if (index != 0) return nullptr;
        kept.push_back(std::make_unique<SyntheticSource>(clock));
        setUp(*kept.back());
        made.push_back(kept.back().get());
        return std::make_unique<KeptSource>(*kept.back());
    }};
    std::unique_ptr<Tembo> tembo = MakeTembo();
    std::vector<ByteArray> frames;

    std::unique_ptr<Tembo> MakeTembo() {
        auto control = std::make_unique<Tembo>();
        QObject::connect(control.get(), &Tembo::Frame,
                         [this](const ByteArray& data) { frames.push_back(data); });
        return control;
    }
    SyntheticSource& Source() { return *made.back(); }
    void Start() {
        ASSERT_EQ(tembo->Init(), 0);
        ASSERT_EQ(tembo->StartCapture(), 0);
    }
    // Frames handed out by the source during ms, one per 66 ms.
    void Run(std::int64_t ms) { clock.Advance(ms); }
};

TEST(MicroSecPerFrame, RoundsHalvesToEven) {
    struct Case {
        std::int16_t rate;
        std::int32_t us;
    };
    const Case cases[] = {{8, 125'000}, {128, 7'812}, {0, 0}, {1, 1'000'000}, {3, 333'333}, {-5, 0}};
    for (const Case& c : cases) EXPECT_EQ(MicroSecPerFrame(c.rate), c.us) << c.rate;
}

TEST_F(CaptureTest, StartingConnectsSourceZeroAsksForTheFormatAndHidesTheCaption) {
    EXPECT_TRUE(tembo->BitmapFormat().IsNull());
    ASSERT_EQ(tembo->Init(), 0);
    EXPECT_EQ(tembo->BitmapFormat(), ByteArray::FromData(QByteArray(44, '\0')));
    ASSERT_NE(tembo->CaptureWindow(), nullptr);
    EXPECT_EQ(tembo->CaptureWindow()->geometry(), QRect(0, 0, 160, 120));
    EXPECT_TRUE(CaptionShown(*tembo));

    ASSERT_EQ(tembo->StartCapture(), 0);
    EXPECT_FALSE(CaptionShown(*tembo));
    EXPECT_TRUE(Source().IsOpen());
    EXPECT_EQ(Source().Format(), MakeFrameFormat(160, 120));
    EXPECT_EQ(Source().FrameInterval(), 125'000);
    EXPECT_EQ(Source().PreviewMs(), 66);
    EXPECT_EQ(tembo->Width(), 2'400);

    Run(66);
    ASSERT_EQ(frames.size(), 1u);
    // Raw: the array's upper bound is the frame's byte count.
    EXPECT_EQ(frames[0].UBound(), 57'600);
    EXPECT_EQ(frames[0].Data(), SyntheticSource::Picture(160, 120, 0));
    EXPECT_EQ(tembo->BitmapFormat(), ByteArray::FromData(MakeFrameFormat(160, 120)));

    tembo->StopCapture();
    Run(1'000);
    EXPECT_EQ(frames.size(), 1u);
    EXPECT_FALSE(Source().IsOpen());
}

TEST_F(CaptureTest, TheRateLimitLetsThroughOneFramePerRateth) {
    struct Case {
        const char* what;
        std::int64_t startMs;
        std::int16_t rate;
        std::size_t passed;  // of 20 frames, 66 ms apart
    };
    const Case cases[] = {
        {"rate 8", 0, 8, 10}, {"rate 8 after five days", 5LL * 24 * 3'600'000, 8, 10},
        {"rate 0", 0, 0, 0},  {"rate 16", 0, 16, 20},
        {"rate 1", 0, 1, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        frames.clear();
        made.clear();
        tembo = MakeTembo();
        clock.Advance(10'000 + c.startMs);
        tembo->SetRate(c.rate);
        Start();
        Run(20 * 66);
        EXPECT_EQ(frames.size(), c.passed);
        EXPECT_EQ(Source().FrameInterval(), MicroSecPerFrame(c.rate));
    }
}

TEST_F(CaptureTest, TheChangeDetectorDropsFramesThatHardlyDiffer) {
    tembo->SetUseCheckSame(true);
    const QByteArray reference(1'000, '\x80');
    auto differing = [&](int count, int by) {
        QByteArray frame = reference;
        for (int i = 0; i < count; ++i) frame[i * 7] = static_cast<char>(0x80 + by);
        return ByteArray::FromData(frame);
    };
    const ByteArray format = ByteArray::FromData(MakeFrameFormat(10, 10));
    tembo->CallNewFrame(ByteArray::FromData(reference), format);
    ASSERT_EQ(frames.size(), 1u);  // the first frame always passes

    struct Case {
        int count;
        int by;
        bool passes;
    };
    // Each passing frame becomes the reference, so the table goes back to the reference after one.
    const Case cases[] = {
        {100, 51, false}, {101, 50, false}, {101, -51, true}, {0, 0, false}, {101, 51, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.count << " bytes by " << c.by);
        frames.clear();
        tembo->CallNewFrame(differing(c.count, c.by), format);
        EXPECT_EQ(frames.size(), c.passes ? 1u : 0u);
        if (c.passes) {
            // It became the reference: the same frame again is dropped, the old reference passes.
            tembo->CallNewFrame(differing(c.count, c.by), format);
            EXPECT_EQ(frames.size(), 1u);
            tembo->CallNewFrame(ByteArray::FromData(reference), format);
            EXPECT_EQ(frames.size(), 2u);
        }
    }
}

TEST(ChangeCheck, TheBlockYieldGivesTheResultsOfAPerByteYield) {
    const QByteArray still(57'600, '\x40');
    struct Case {
        const char* what;
        QByteArray frame;
        QByteArray reference;
    };
    QByteArray late = still;
    for (int i = 0; i < 101; ++i) late[57'600 - 1 - i] = '\xF0';
    QByteArray hundred = still;
    for (int i = 0; i < 100; ++i) hundred[i * 500] = '\x00';
    const Case cases[] = {{"still", still, still},
                          {"101 late bytes", late, still},
                          {"100 bytes", hundred, still},
                          {"shorter frame", still.first(5'000), late},
                          {"empty reference", late, QByteArray()}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        int blockYields = 0;
        int byteYields = 0;
        const bool block = FrameChanged(c.frame, c.reference, CompareYieldBlock, [&] { ++blockYields; });
        const bool perByte = FrameChanged(c.frame, c.reference, 1, [&] { ++byteYields; });
        EXPECT_EQ(block, perByte);
        EXPECT_LE(blockYields, 57'600 / CompareYieldBlock);
        if (c.frame.size() == 57'600 && c.reference.size() == 57'600 && !block) {
            EXPECT_EQ(blockYields, 14);
            EXPECT_EQ(byteYields, 57'599);
        }
    }
}

TEST_F(CaptureTest, AFrameArrivingDuringAComparisonLeavesItsReferenceIntact) {
    tembo->SetUseCheckSame(true);
    const ByteArray format = ByteArray::FromData(MakeFrameFormat(160, 120));
    const QByteArray still = SyntheticSource::Picture(160, 120, 0);
    tembo->CallNewFrame(ByteArray::FromData(still), format);
    // While the next still frame is compared, a different frame arrives through the event loop and
    // replaces the reference; the sanitizer build sees any read of the freed one.
    int nested = 0;
    QTimer::singleShot(0, [&] {
        ++nested;
        tembo->CallNewFrame(ByteArray::FromData(SyntheticSource::Picture(160, 120, 40)), format);
    });
    tembo->CallNewFrame(ByteArray::FromData(still), format);
    EXPECT_EQ(nested, 1);
    // The nested frame passed; the still one was compared with the reference it started with and dropped.
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_EQ(frames[1].Data(), SyntheticSource::Picture(160, 120, 40));
}

TEST_F(CaptureTest, JpegFramesFitAQuarterOfTheRawSize) {
    tembo->SetUseJPG(true);
    Start();
    Run(66);
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_LE(frames[0].Count(), 14'400);
    cDIBSection dib;
    const QByteArray jpeg = frames[0].Data();
    ASSERT_TRUE(LoadJpegFromPtr(dib, reinterpret_cast<const std::uint8_t*>(jpeg.constData()),
                                static_cast<std::int32_t>(jpeg.size()), boxes));
    EXPECT_EQ(dib.Width(), 160);
    EXPECT_EQ(dib.Height(), 120);
    EXPECT_GT(test::Psnr(dib.GetPicture(),
                         [] {
                             cDIBSection d;
                             const QByteArray frame = SyntheticSource::Picture(160, 120, 0);
                             d.Create(160, 120);
                             std::memcpy(d.DIBSectionBitsPtr(), frame.constData(),
                                         static_cast<std::size_t>(frame.size()));
                             return d.GetPicture();
                         }()),
              25.0);

    // An 8 x 8 frame leaves the encoder 47 bytes: no JPEG fits, and no event is raised.
    frames.clear();
    tembo->CallNewFrame(ByteArray::FromData(SyntheticSource::Picture(8, 8, 0)),
                        ByteArray::FromData(MakeFrameFormat(8, 8)));
    EXPECT_TRUE(frames.empty());
}

TEST_F(CaptureTest, FramesTheEncoderCannotTakeAreDroppedAndRawOnesPassAsTheyCame) {
    struct Case {
        const char* what;
        std::uint16_t bits;
        qsizetype cut;
    };
    const Case cases[] = {{"16 bits", 16, -1}, {"a short frame", 24, 57'599}, {"no bytes", 24, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        setUp = [&](SyntheticSource& s) {
            s.keepBitCount = c.bits;
            s.cutFramesTo = c.cut;
        };
        frames.clear();
        tembo = MakeTembo();
        tembo->SetUseJPG(true);
        Start();
        Run(3 * 66);
        EXPECT_TRUE(frames.empty());
        tembo->SetUseJPG(false);
        Run(3 * 66);
        ASSERT_FALSE(frames.empty());
        EXPECT_EQ(frames.back().UBound(), c.cut >= 0 ? c.cut : 160 * 2 * 120);
        EXPECT_EQ(tembo->BitmapFormat(), ByteArray::FromData(MakeFrameFormat(160, 120, c.bits)));
    }
}

TEST_F(CaptureTest, ASourceThatKeepsItsOwnSizeIsDescribedAsItIs) {
    setUp = [](SyntheticSource& s) { s.keepSize = QSize(176, 144); };
    Start();
    // Without AutoResize the control takes the image's size.
    EXPECT_EQ(tembo->Width(), 176 * 15);
    EXPECT_EQ(tembo->Height(), 144 * 15);
    EXPECT_EQ(tembo->CaptureWindow()->size(), QSize(176, 144));
    Run(66);
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0].UBound(), 528 * 144);
    EXPECT_EQ(tembo->BitmapFormat(), ByteArray::FromData(MakeFrameFormat(176, 144)));
}

TEST_F(CaptureTest, NoSourceOrARefusingOneFailsTheStartAndKeepsTheCaption) {
    // No capture window.
    EXPECT_EQ(tembo->StartCapture(), 1);
    EXPECT_TRUE(made.empty());

    setUp = [](SyntheticSource& s) { s.refuseOpen = true; };
    ASSERT_EQ(tembo->Init(), 0);
    EXPECT_EQ(tembo->StartCapture(), 1);
    EXPECT_TRUE(CaptionShown(*tembo));
    Run(1'000);
    EXPECT_TRUE(frames.empty());

    // No source at all on this thread.
    FrameSourceScope none{[](int) { return std::unique_ptr<FrameSource>(); }};
    Tembo bare;
    ASSERT_EQ(bare.Init(), 0);
    EXPECT_EQ(bare.StartCapture(), 1);
    EXPECT_TRUE(CaptionShown(bare));
}

TEST_F(CaptureTest, ASourceThatGoesAwayStopsTheFramesAndTheNextStartFails) {
    Start();
    Run(2 * 66);
    const std::size_t before = frames.size();
    ASSERT_GT(before, 0u);
    Source().GoAway();
    Run(1'000);
    EXPECT_EQ(frames.size(), before);
    SyntheticSource* gone = &Source();
    setUp = [](SyntheticSource& s) { s.GoAway(); };
    EXPECT_EQ(tembo->StartCapture(), 1);
    EXPECT_NE(&Source(), gone);
}

TEST_F(CaptureTest, TheFramesOfEveryCaptureControlGoToTheOneCreatedLast) {
    Start();
    auto second = std::make_unique<Tembo>();
    std::vector<ByteArray> secondFrames;
    QObject::connect(second.get(), &Tembo::Frame,
                     [&](const ByteArray& data) { secondFrames.push_back(data); });
    Run(66);
    EXPECT_TRUE(frames.empty());
    ASSERT_EQ(secondFrames.size(), 1u);
    EXPECT_EQ(second->BitmapFormat(), ByteArray());  // no capture window of its own
    second.reset();
    Run(5 * 66);
    EXPECT_TRUE(frames.empty());
    EXPECT_EQ(secondFrames.size(), 1u);
}

TEST_F(CaptureTest, BitmapFormatOutlivesDestroy) {
    Start();
    tembo->SetRate(16);
    Run(66);
    tembo->Destroy();
    EXPECT_EQ(tembo->CaptureWindow(), nullptr);
    EXPECT_EQ(tembo->BitmapFormat(), ByteArray::FromData(MakeFrameFormat(160, 120)));
    Run(1'000);
    EXPECT_EQ(frames.size(), 1u);
    EXPECT_EQ(tembo->StartCapture(), 1);
    // No capture window: sizing does nothing.
    tembo->zoom(2);
    tembo->ReSize();
    EXPECT_EQ(tembo->Width(), 2'400);
}

TEST_F(CaptureTest, ZoomSizesTheCaptureWindowAndTheControl) {
    tembo->SetAutoResize(false);
    Start();
    tembo->zoom(1.5f);
    EXPECT_EQ(tembo->CaptureWindow()->size(), QSize(240, 180));
    EXPECT_EQ(tembo->Width(), 3'600);
    EXPECT_EQ(tembo->Height(), 2'700);
    // Halves to even: 0.0625 x 120 = 7.5 -> 8; 0.1875 x 120 = 22.5 -> 22.
    tembo->zoom(0.0625f);
    EXPECT_EQ(tembo->CaptureWindow()->size(), QSize(10, 8));
    tembo->zoom(0.1875f);
    EXPECT_EQ(tembo->CaptureWindow()->size(), QSize(30, 22));
    EXPECT_EQ(tembo->Width(), 450);
    EXPECT_EQ(tembo->Height(), 330);
}

TEST_F(CaptureTest, AutoResizeRestartsOnlyOnAChange) {
    Start();
    ASSERT_EQ(made.size(), 1u);
    tembo->SetAutoResize(false);
    EXPECT_EQ(made.size(), 1u);
    tembo->SetWidth(4'800);
    tembo->SetHeight(3'600);
    tembo->SetAutoResize(true);
    ASSERT_EQ(made.size(), 2u);
    EXPECT_FALSE(made[0]->IsOpen());
    // With AutoResize the control keeps its size and the capture window covers it.
    EXPECT_EQ(tembo->Width(), 4'800);
    EXPECT_EQ(tembo->CaptureWindow()->size(), QSize(320, 240));
    // A restart from inside a Frame handler, while the source is handing the frame out.
    QObject::connect(tembo.get(), &Tembo::Frame, [this] { tembo->SetAutoResize(!tembo->AutoResize()); });
    Run(4 * 66);
    EXPECT_GE(made.size(), 3u);
}

TEST_F(CaptureTest, TheFormatDialogListsTheSourcesSizesAndAppliesTheChoice) {
    tembo->CallDlg();  // no capture window: no dialog
    Start();
    QStringList listed;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        auto* list = dialog->findChild<QListWidget*>();
        ASSERT_NE(list, nullptr);
        for (int i = 0; i < list->count(); ++i) listed << list->item(i)->text();
        list->setCurrentRow(2);
        dialog->accept();
    });
    tembo->CallDlg();
    EXPECT_EQ(listed, QStringList({"160 x 120", "176 x 144", "320 x 240", "640 x 480"}));
    Run(66);
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0].UBound(), 960 * 240);
    EXPECT_EQ(tembo->BitmapFormat(), ByteArray::FromData(MakeFrameFormat(320, 240)));
}

}  // namespace
}  // namespace pellox
