// The speech bubbles: the region cut by the key colour, the places by seat and scale, the fade step by step
// on the manual clock, a second phrase on a fading bubble, values that change nothing, minimising and
// restoring, and the Qt window that carries the model to the screen.
#include "chat/SpeakBoxes.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QWidget>

#include "actions/PlainLinkServices.h"
#include "chat/GameChatServices.h"
#include "chat/ReceivedChat.h"
#include "client/LinkServices.h"
#include "platform/Gbk.h"
#include "support/RecordingFormWindow.h"
#include "support/RecordingShapedWindow.h"
#include "support/SessionClient.h"
#include "support/TestClient.h"
#include "table/DesignPictures.h"
#include "window/ChatWindows.h"
#include "window/StartUp.h"

namespace tovrak {
namespace {

constexpr QRgb Magenta = 0xFFFF00FF;
constexpr QRgb White = 0xFFFFFFFF;
constexpr QRgb Red = 0xFFFF0000;
constexpr QRgb Green = 0xFF00FF00;

// The frame reader's look of a bubble.
void ShowBubble(frmSpeakBox& box, int seat, const QString& text) {
    box.SetVisible(true);
    box.showMe(seat, text, 210, 8, 4, 2000);
}

// --- The region
// ---------------------------------------------------------------------------------------------

struct RegionCase {
    const char* what;
    QSize size;
    QRgb background;
    std::vector<QRect> painted;  // filled with `paint`
    QRgb paint;
    // 0 or a negative value takes the key from pixel (0, 0); a positive one is the key itself, in
    // the byte order of ColourRef.
    int keyColour;
    std::vector<QRect> expected;
};

QImage Paint(const RegionCase& k) {
    QImage image(k.size, QImage::Format_RGB32);
    image.fill(k.background);
    for (const QRect& r : k.painted)
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x) image.setPixel(x, y, k.paint);
    return image;
}

TEST(SpeakBoxRegion, RunsOfOtherColoursLessTheLastColumn) {
    // Magenta and green read the same with red and blue swapped, so Red is the colour that reveals
    // the byte order. The alpha byte is dropped.
    const int magentaRef = ColourRef(Magenta), greenRef = ColourRef(Green);
    ASSERT_EQ(magentaRef, 0xFF00FF);
    ASSERT_EQ(ColourRef(Red), 0x0000FF);  // COLORREF: blue high, red low
    // Each row is cut into runs of pixels that differ from the key, and the last column never
    // joins a run. Width 6 with columns 2 to 5 painted gives columns 2 to 4, a rectangle 3 wide; a
    // run of column 5 alone gives nothing. With green in column 3 as the given key, both red parts
    // count: columns 0 to 2, and 4 without 5.
    const std::vector<RegionCase> cases = {
        {"a block in a key-colour surround, the key read from (0, 0)",
         {8, 5},
         Magenta,
         {{2, 1, 3, 2}},
         White,
         0,
         {{2, 1, 3, 2}}},
        {"the same with a negative key", {8, 5}, Magenta, {{2, 1, 3, 2}}, White, -7, {{2, 1, 3, 2}}},
        {"the same with the key given", {8, 5}, Magenta, {{2, 1, 3, 2}}, White, magentaRef, {{2, 1, 3, 2}}},
        {"no key-colour pixel at all: columns 0 to width - 2", {6, 3}, White, {}, White, 1, {{0, 0, 5, 3}}},
        {"a given key is used even where (0, 0) differs",
         {6, 2},
         Red,
         {{3, 0, 1, 2}},
         Green,
         greenRef,
         {{0, 0, 3, 2}, {4, 0, 1, 2}}},
        {"a run reaching the right edge stops before the last column",
         {6, 2},
         Magenta,
         {{2, 0, 4, 1}},
         White,
         0,
         {{2, 0, 3, 1}}},
        {"a lone pixel in the last column is no run", {6, 2}, Magenta, {{5, 0, 1, 2}}, White, 0, {}},
        {"two runs in a row",
         {9, 1},
         Magenta,
         {{1, 0, 2, 1}, {5, 0, 2, 1}},
         White,
         0,
         {{1, 0, 2, 1}, {5, 0, 2, 1}}},
    };
    for (const RegionCase& k : cases) {
        QRegion expected;
        for (const QRect& r : k.expected) expected += r;
        // Regions are compared by the pixels they hold, not by how their rectangles happen to be split.
        const QRegion got = KeyColourRegion(Paint(k), k.keyColour);
        EXPECT_TRUE(got.xored(expected).isEmpty()) << k.what;
    }
}

// --- Bubbles on a client
// ------------------------------------------------------------------------------------

struct Bubbles {
    Bubbles() { tc.c.chat = std::make_unique<GameChatServices>(tc.c, windows.Factory()); }
    // The cast holds only while the services set by the constructor are in place; a test that
    // replaces tc.c.chat with another type must not call this.
    SpeakBoxes& boxes() { return static_cast<GameChatServices&>(*tc.c.chat).Bubbles(); }
    // One fade event.
    void Step(int events = 1) {
        // Advancing by the timer's pace fires it once, so events can be counted exactly without
        // real time.
        for (int i = 0; i < events; ++i) tc.t.clock.Advance(FadeTimerPaceMs);
    }

    // Members are destroyed in reverse order, so this has to stay above tc.
    test::ShapedWindowRecorder windows;  // outlives the client's bubbles
    test::TestClient tc;
};

TEST(SpeakBoxes, TheFadeRisesHoldsFallsAndUnloads) {
    Bubbles b;
    b.boxes().CreateSpeakBox(2);
    frmSpeakBox* box = b.boxes().FindSpeakBox(2);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->Tag(), QStringLiteral("speak2"));
    EXPECT_FALSE(box->FadeInEnabled());
    ShowBubble(*box, 2, QStringLiteral("好"));

    for (int event = 1; event <= 328; ++event) {
        b.Step();
        // Events 1 to 26 climb to 8 * 26 = 208; one more step would make 216, above the ceiling of
        // 210. The hold lasts 2000 / 8 = 250 events, 27 to 276. The fall counts down from 210, not
        // from the 208 last set, so event 277 gives 206 and event 328 gives 206 - 4 * 51 = 2.
        const int expected = event <= 26 ? 8 * event : event <= 276 ? 208 : 206 - 4 * (event - 277);
        ASSERT_EQ(box->Opacity(), expected) << "event " << event;
        ASSERT_EQ(b.boxes().FindSpeakBox(2), box) << "event " << event;
    }
    EXPECT_EQ(box->Opacity(), 2);
    b.Step();  // event 329: -2 changes nothing, and the window goes
    EXPECT_EQ(b.boxes().FindSpeakBox(2), nullptr);
    EXPECT_TRUE(b.boxes().OpenSpeakBoxes().empty());
    // The recorder keeps its entry after the bubble is unloaded, so the window's last state is
    // read here and no longer through box.
    const test::ShapedWindowRecord& w = *b.windows.windows.at(0);
    EXPECT_EQ(w.opacities.back(), 2);
    EXPECT_FALSE(w.visible);
    EXPECT_TRUE(w.label.isEmpty());
    // 329 events at the timer's pace: about five seconds.
    EXPECT_EQ(329 * FadeTimerPaceMs, 5264);
    // Nothing runs on: a later bubble gets a window of its own.
    b.Step(100);
    b.boxes().CreateSpeakBox(2);
    EXPECT_EQ(b.windows.windows.size(), 2u);
    EXPECT_TRUE(w.destroyed);
}

TEST(SpeakBoxes, CreatedShapedParkedBlankTopMostAndShown) {
    Bubbles b;
    for (int seat = 0; seat <= 3; ++seat) b.boxes().CreateSpeakBox(seat);
    ASSERT_EQ(b.windows.windows.size(), 4u);
    const QRect labels[4] = {{17, 12, 140, 50}, {38, 23, 140, 50}, {30, 41, 140, 50}, {18, 31, 140, 50}};
    for (int seat = 0; seat <= 3; ++seat) {
        const frmSpeakBox& box = *b.boxes().FindSpeakBox(seat);
        const DesignPicture& picture = DesignPictures::SpeakBoxPictures[seat];
        EXPECT_EQ(box.Tag(), QStringLiteral("speak") + QString::number(seat));
        EXPECT_EQ(box.Size(), QSize(picture.width, picture.height)) << seat;
        EXPECT_FALSE(box.Region().isEmpty()) << seat;
        EXPECT_EQ(box.Phrase(), QStringLiteral("  "));
        EXPECT_EQ(box.LabelRect(), labels[seat]) << seat;
        EXPECT_TRUE(box.TopMost());
        EXPECT_TRUE(box.Visible());
        // Visible but fully see-through, so the fade only has to raise the opacity. The single
        // recorded value below shows that it was set once.
        EXPECT_EQ(box.Opacity(), 0);
        const test::ShapedWindowRecord& w = *b.windows.windows[static_cast<std::size_t>(seat)];
        EXPECT_EQ(w.size, box.Size());
        EXPECT_EQ(w.region, box.Region());
        EXPECT_TRUE(w.visible && w.topMost);
        EXPECT_EQ(w.opacities, std::vector<int>{0});
    }
    // One window per seat: a second creation makes none, and shaping a new window for a seat with a bubble
    // fails and leaves it untouched.
    b.boxes().CreateSpeakBox(1);
    EXPECT_EQ(b.windows.windows.size(), 4u);
    EXPECT_EQ(b.boxes().OpenSpeakBoxes().size(), 4u);
    frmSpeakBox spare(b.boxes(), b.tc.t.clock, std::make_unique<PlainShapedWindow>());
    EXPECT_FALSE(b.boxes().MakeShapedForm(spare, 3, 0));
    EXPECT_TRUE(spare.Tag().isEmpty());
    EXPECT_EQ(spare.Seat(), -1);
}

TEST(SpeakBoxes, PlacedBySeatAtBothScalesBesideTheTableWindow) {
    // Both places are in pixels. The table window's (150, 300) twips are (10, 20) pixels at 15
    // twips each, and this offset is not scaled. Seat 0 belongs at (100, 570) on the unscaled
    // table; at 0.78125 that rounds to (78, 445), and the offset makes it (88, 465). Parking
    // ignores the scale on the axis that leaves the screen: seat 1, 198 wide, goes to x = -198,
    // and seats 2 and 3, 104 high, to y = -104.
    struct Place {
        float scale;
        int seat;
        QPoint bubble, parked;
    };
    // The table window at (150, 300) twips; the parked side is off the screen's left or top edge.
    const Place places[] = {
        {1.0f, 0, {110, 590}, {-174, 590}},    {1.0f, 1, {80, 220}, {-198, 220}},
        {1.0f, 2, {420, 90}, {420, -104}},     {1.0f, 3, {770, 220}, {770, -104}},
        {0.78125f, 0, {88, 465}, {-174, 465}}, {0.78125f, 1, {65, 176}, {-198, 176}},
        {0.78125f, 2, {330, 75}, {330, -104}}, {0.78125f, 3, {604, 176}, {604, -104}},
    };
    for (const Place& p : places) {
        test::TestClient tc;
        // The scale must be set before the bubble is created, since the parked place already uses
        // it.
        tc.c.table.ScaleX = tc.c.table.ScaleY = p.scale;
        SpeakBoxes boxes(
            tc.c, [] { return QPoint(150, 300); }, OpenNoWindow);
        boxes.CreateSpeakBox(p.seat);
        frmSpeakBox& box = *boxes.FindSpeakBox(p.seat);
        EXPECT_EQ(box.Position(), p.parked) << p.scale << " seat " << p.seat;
        ShowBubble(box, p.seat, QStringLiteral("x"));
        EXPECT_EQ(box.Position(), p.bubble) << p.scale << " seat " << p.seat;
    }
}

TEST(SpeakBoxes, ValuesOutsideTheirRangesChangeNothing) {
    Bubbles b;
    // No seat, no window.
    for (int seat : {-1, 4, 9}) b.boxes().CreateSpeakBox(seat);
    EXPECT_TRUE(b.boxes().OpenSpeakBoxes().empty());

    b.boxes().CreateSpeakBox(1);
    frmSpeakBox& box = *b.boxes().FindSpeakBox(1);
    b.boxes().SetWindowAlpha(box, 100);
    // Values outside 0 to 255 are ignored, not clamped: 256 and 1000 do not become 255, and -1 and
    // -2 do not become 0.
    for (int alpha : {256, -1, 1000, -2}) b.boxes().SetWindowAlpha(box, alpha);
    EXPECT_EQ(box.Opacity(), 100);
    b.boxes().SetWindowAlpha(box, 255);
    EXPECT_EQ(box.Opacity(), 255);

    // showMe for no seat leaves the window where it is, and still shows the text and fades.
    const QPoint parked = box.Position();
    box.showMe(5, QStringLiteral("still"), 210, 8, 4, 2000);
    EXPECT_EQ(box.Position(), parked);
    EXPECT_EQ(box.Phrase(), QStringLiteral("still"));
    b.Step();
    // The opacity was 255 before showMe, so 8 shows that the fade starts over from 0 and not from
    // the current value.
    EXPECT_EQ(box.Opacity(), 8);
}

// Pictures for no name at all.
class NoPictures final : public PictureSource {
public:
    QImage Picture(int) override { return {}; }
    QImage Picture(const QString&) override { return {}; }
};

TEST(SpeakBoxes, WithoutItsPictureASeatGetsNoBubble) {
    Bubbles b;
    // The picture is asked for when a bubble is created, so swapping the source after the services
    // were built is enough.
    b.tc.c.pictureSource = std::make_unique<NoPictures>();
    b.boxes().CreateSpeakBox(2);
    EXPECT_EQ(b.boxes().FindSpeakBox(2), nullptr);
}

// --- Through the frame reader
// -------------------------------------------------------------------------------

// Own seat East, South on the left; the phrase file in the program folder.
struct PhraseTable : Bubbles {
    PhraseTable() {
        // The base constructor has already built the chat services, so the phrases have to be read
        // from this file later, by the time the first one is shown.
        QFile ini(tc.t.rt.programFolder + QStringLiteral("/chat.ini"));
        EXPECT_TRUE(ini.open(QIODevice::WriteOnly));
        // The file is read in the ANSI code page, hence ToAnsi. num gives the count of entries,
        // which are numbered from 1.
        ini.write(ToAnsi(
            QString::fromUtf8("[Phrase1]\r\nnum=2\r\n1=大家好\r\n2=快点吧\r\n[Phrase2]\r\nnum=0\r\n")));
        ini.close();
        tc.c.table.Own().Wind = Wind::East;
    }
    void Phrase(std::uint8_t wind, int number) {
        ShowReceivedChat(tc.c, {wind, 1, number, QStringLiteral("(x)说道: ...")});
    }
};

TEST(SpeakBoxes, ASecondPhraseRestartsTheSameWindowFromZero) {
    PhraseTable t;
    t.Phrase(Wind::South, 1);
    frmSpeakBox* box = t.boxes().FindSpeakBox(LeftSeat);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->Phrase(), QString::fromUtf8("大家好"));
    t.Step(100);
    EXPECT_EQ(box->Opacity(), 208);
    // Kept to show that the second phrase places the window exactly once more, although it already
    // stands there.
    const std::size_t moves = t.windows.windows[0]->moves.size();

    t.Phrase(Wind::South, 2);
    EXPECT_EQ(t.boxes().FindSpeakBox(LeftSeat), box);
    EXPECT_EQ(t.windows.windows.size(), 1u);
    EXPECT_EQ(box->Phrase(), QString::fromUtf8("快点吧"));
    EXPECT_EQ(t.windows.windows[0]->moves.size(), moves + 1);
    EXPECT_EQ(box->Position(), t.boxes().BubblePlace(LeftSeat));
    // A fade that ran on would still be holding at 208; 8 is the first step from 0.
    t.Step();
    EXPECT_EQ(box->Opacity(), 8);
}

TEST(SpeakBoxes, MinimisingHidesAndRestoringResetsThem) {
    PhraseTable t;
    test::RecordingFormWindow form;
    Client& c = t.tc.c;
    c.table.HandCounter = 1;
    t.Phrase(Wind::South, 1);
    t.Phrase(Wind::North, 2);
    t.Step(30);
    form.minimized = true;
    c.rt.RunEntry([&] { Form_Resize(c, form); });
    for (SpeakBox* b : t.boxes().OpenSpeakBoxes()) EXPECT_FALSE(static_cast<frmSpeakBox*>(b)->Visible());

    form.minimized = false;
    c.rt.RunEntry([&] { Form_Resize(c, form); });
    ASSERT_EQ(t.boxes().OpenSpeakBoxes().size(), 2u);
    // Restoring keeps the windows and puts them back to nearly their state after creation: fade
    // off, opacity 0, still topmost, but hidden.
    for (SpeakBox* s : t.boxes().OpenSpeakBoxes()) {
        const auto& b = static_cast<const frmSpeakBox&>(*s);
        EXPECT_FALSE(b.FadeInEnabled());
        EXPECT_EQ(b.Opacity(), 0);
        EXPECT_FALSE(b.Visible());
        EXPECT_TRUE(b.TopMost());
    }
    // Kept until the seat's next phrase shows the same window again.
    frmSpeakBox* left = t.boxes().FindSpeakBox(LeftSeat);
    // A whole fade takes 329 events, so a timer still running would have unloaded the window
    // within these 400.
    t.Step(400);
    EXPECT_EQ(t.boxes().FindSpeakBox(LeftSeat), left);
    t.Phrase(Wind::South, 2);
    EXPECT_EQ(t.boxes().FindSpeakBox(LeftSeat), left);
    EXPECT_TRUE(left->Visible());
    t.Step();
    EXPECT_EQ(left->Opacity(), 8);
    EXPECT_EQ(t.windows.windows.size(), 2u);
}

TEST(SpeakBoxes, LeavingTheTableLeavesNone) {
    test::ShapedWindowRecorder windows;
    test::SessionClient s;
    s.c.chat = std::make_unique<GameChatServices>(s.c, windows.Factory());
    s.chat = nullptr;
    s.c.linkServices = std::make_unique<PlainLinkServices>();
    SpeakBoxes& boxes = static_cast<GameChatServices&>(*s.c.chat).Bubbles();
    boxes.CreateSpeakBox(1);
    boxes.CreateSpeakBox(3);
    // Seat 1 is set fading and seat 3 is left as created, so leaving has to deal with both. The
    // clock has not moved yet.
    ShowBubble(*boxes.FindSpeakBox(1), 1, QStringLiteral("x"));
    s.c.linkServices->LeaveTable(s.c);
    EXPECT_TRUE(boxes.OpenSpeakBoxes().empty());
    s.Tick(200);  // no fade runs on
    for (const auto& w : windows.windows) {
        EXPECT_FALSE(w->visible);
        // The 0 comes from creation. A fade that outlived the table would have added 8 during the
        // ticks.
        EXPECT_EQ(w->opacities, std::vector<int>{0});
    }
}

// --- The Qt window
// --------------------------------------------------------------------------------------------

QWidget* SpeakBoxWindow() {
    // Returns the first window with this title, so a test should have only one bubble window when
    // it calls this.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->windowTitle() == QStringLiteral("speakbox")) return w;
    return nullptr;
}

TEST(SpeakBoxWindow, AFramelessTopMostToolWindowWithTheRegionAndOpacity) {
    test::TestClient tc;
    QWidget table;
    table.move(40, 20);
    {
        ChatWindows chat(tc.c, table);
        chat.CreateSpeakBox(3);
        frmSpeakBox& box = *chat.Bubbles().FindSpeakBox(3);
        QWidget* w = SpeakBoxWindow();
        ASSERT_NE(w, nullptr);
        EXPECT_TRUE(w->isVisible());
        EXPECT_EQ(w->size(), box.Size());
        EXPECT_EQ(w->mask(), box.Region());
        EXPECT_EQ(w->windowOpacity(), 0.0);
        const Qt::WindowFlags flags = w->windowFlags();
        EXPECT_TRUE(flags.testFlag(Qt::FramelessWindowHint));
        EXPECT_TRUE(flags.testFlag(Qt::WindowStaysOnTopHint));
        EXPECT_TRUE(flags.testFlag(Qt::WindowDoesNotAcceptFocus));
        EXPECT_EQ(w->windowType(), Qt::Tool);

        ShowBubble(box, 3, QStringLiteral("你好"));
        EXPECT_EQ(w->pos(), box.Position());
        chat.SetWindowAlpha(box, 153);
        // 153 / 255 = 0.6. The tolerance is a little more than one step of 1 / 255, about 0.0039,
        // so an opacity rounded to a byte passes.
        EXPECT_NEAR(w->windowOpacity(), 0.6, 0.005);
        // Qt hides a widget when its window flags are changed, so SetTopMost has to show it again;
        // the visibility check below would catch a bubble lost that way.
        chat.SetTopMost(box, false);
        EXPECT_FALSE(w->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        EXPECT_TRUE(w->isVisible());
        // Unloading hides the window but must not delete the widget at once, as w is still read on
        // the next line. It has to be gone when chat is destroyed at the end of the block.
        chat.UnloadSpeakBox(box);
        EXPECT_FALSE(w->isVisible());
    }
    EXPECT_EQ(SpeakBoxWindow(), nullptr);
}

}  // namespace
}  // namespace tovrak
