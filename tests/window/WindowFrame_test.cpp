// The framed window on a large screen: the skin's eight slices for the window's size, the caption controls'
// places, the caption buttons' pictures by the pointer's path, their clicks, and the drag strip.
#include "window/WindowFrame.h"

#include <gtest/gtest.h>

#include <QPainter>

#include "client/ChatServices.h"
#include "client/PopupWindows.h"
#include "client/WindowServices.h"
#include "support/RecordingFormWindow.h"
#include "support/RecordingWindowMover.h"
#include "support/TestClient.h"
#include "table/TableLayout.h"
#include "window/CommandButtons.h"
#include "window/MainForm.h"
#include "window/StartUp.h"

namespace tovrak {
namespace {

// A skin whose regions each have one colour: band, side edges, bottom edge, and the corners apart.
const QColor Band(200, 0, 0), Side(0, 200, 0), Bottom(0, 0, 200), Corner(200, 200, 0);

// The whole image is filled with the corner colour first and the edges are painted over it, so
// only the four corners keep it. The sizes add up to the skin: 8 + 30 + 8 = 46 across and 20 + 192
// + 8 = 220 down.
QImage PlainSkin() {
    QImage skin(46, 220, QImage::Format_ARGB32_Premultiplied);
    QPainter p(&skin);
    p.fillRect(0, 0, 46, 220, Corner);
    p.fillRect(8, 0, 30, 20, Band);
    p.fillRect(0, 20, 8, 192, Side);
    p.fillRect(38, 20, 8, 192, Side);
    p.fillRect(8, 212, 30, 8, Bottom);
    return skin;
}

// Building a QColor from the pixel value drops its alpha, so the comparison with the opaque
// colours above goes by red, green and blue alone.
QColor At(const QImage& image, int x, int y) {
    return QColor(image.pixel(x, y)).toRgb();
}

// A client whose form has the framed size and its frame events installed.
struct Frame {
    // Pop-up geometry is in twips, 15 to the pixel, so the default form is 15600 x 11940. The raw
    // pointers are taken before ownership moves to the client and stay valid as long as it keeps
    // these services.
    explicit Frame(int width = 1040, int height = 796) {
        auto p = std::make_unique<PlainPopupWindows>();
        popups = p.get();
        popups->form = QRect(0, 0, width * 15, height * 15);
        popups->geometry[PlainPopupWindows::Index(Popup::FrmExit)] = QRect(0, 0, 4800, 2730);
        tc.c.popups = std::move(p);
        auto w = std::make_unique<PlainWindowServices>();
        window = w.get();
        tc.c.window = std::move(w);
        tc.c.form.CaptionButtonsNormal = -1;
        LoadFramePictures(t, *tc.pictures);
        // The size has to be set before the frame is painted, since the slices and the caption
        // controls' places follow from it.
        t.Form.SetSize(static_cast<float>(width), static_cast<float>(height));
        PaintSkinFrame(t);
        // Counts the moves instead of moving a window. The callback holds this, so a Frame must
        // stay where it was built and not be copied.
        InstallWindowFrameEvents(tc.c, [this] { ++moves; });
    }
    // The pointer over a control of the form, at its centre.
    void MoveOnto(const Sprite& s) { t.Form.MouseMove(s.Rect().center(), 0, 0); }
    // Element 0 is the button on the window; elements 1, 2 and 3 hold its normal, hover and
    // pressed pictures. The state is read by comparing pictures.
    bool Shows(SpriteArray& button, int which) const {
        return button[0].Picture() == button[which].Picture();
    }
    bool Shown(Popup p) const { return popups->visible[PlainPopupWindows::Index(p)]; }

    // Must come before t, which is bound to the controls inside it.
    test::TestClient tc;
    TableControls& t = tc.c.controls;
    PlainPopupWindows* popups = nullptr;
    PlainWindowServices* window = nullptr;
    int moves = 0;
};

TEST(WindowFrame, TheSlicesCoverTheWindowRoundTheTable) {
    // In twips the borders are 8 * 15 = 120 and the band 20 * 15 = 300. That leaves 15600 - 2 *
    // 120 = 15360 for the middle column and 11940 - 300 - 120 = 11520 for the sides.
    const std::array<SkinSlice, 8> s = SkinSlices(15600, 11940);
    const QRect expected[8] = {
        {0, 0, 120, 300},         {120, 0, 15360, 300}, {15480, 0, 120, 300},     {0, 300, 120, 11520},
        {15480, 300, 120, 11520}, {0, 11820, 120, 120}, {120, 11820, 15360, 120}, {15480, 11820, 120, 120},
    };
    for (int i = 0; i < 8; ++i) EXPECT_EQ(s[static_cast<std::size_t>(i)].destination, expected[i]) << i;
    // The sources lie inside the 46 x 220 skin (690 x 3300 twips).
    for (const SkinSlice& slice : s) EXPECT_TRUE(QRect(0, 0, 690, 3300).contains(slice.source));
}

TEST(WindowFrame, PaintsA20PixelBandAnd8PixelBordersAndPlacesTheCaptionControls) {
    Frame f;
    // The constructor has already painted once with the loaded skin; painting again with the plain
    // one lets a pixel's colour tell which slice it came from.
    f.t.Skin.SetPicture(0, PlainSkin());
    PaintSkinFrame(f.t);
    const QImage& frame = f.t.Form.Picture();
    // Stops the test on a wrong size, because the samples below reach to the last row and column.
    ASSERT_EQ(frame.size(), QSize(1040, 796));
    EXPECT_EQ(At(frame, 520, 0), Band);
    // The last row of the band. Together with row 0 it pins the height of 20, as columns 0 and 7
    // pin the left border and rows 788 and 795 the bottom one.
    EXPECT_EQ(At(frame, 520, 19), Band);
    EXPECT_EQ(At(frame, 0, 400), Side);
    EXPECT_EQ(At(frame, 7, 400), Side);
    EXPECT_EQ(At(frame, 1039, 400), Side);
    EXPECT_EQ(At(frame, 520, 788), Bottom);
    EXPECT_EQ(At(frame, 520, 795), Bottom);
    EXPECT_EQ(At(frame, 1039, 795), Corner);
    // Nothing is painted where the table lies.
    EXPECT_EQ(At(frame, 520, 400), f.t.Form.BackColor());

    const Sprite& close = f.t.ImgClose[0];
    const Sprite& min = f.t.ImgMin[0];
    // Close ends 70 twips from the right edge, at about 1035.3, so it starts at 1019.3. Minimise
    // ends 2 pixels before that and starts at 1001.3.
    EXPECT_FLOAT_EQ(close.Left() + close.Width(), 1040 - 70 / 15.0f);
    EXPECT_FLOAT_EQ(min.Left() + min.Width(), close.Left() - 2);
    for (const Sprite* b : {&close, &min}) {
        EXPECT_EQ(b->Width(), 16);
        EXPECT_FLOAT_EQ(b->Top(), 25 / 15.0f);
        EXPECT_LE(b->Top() + b->Height(), 20) << "inside the caption band";
        EXPECT_TRUE(b->Visible());
    }
    EXPECT_TRUE(f.Shows(f.t.ImgClose, 1));
    EXPECT_TRUE(f.Shows(f.t.ImgMin, 1));
    EXPECT_FLOAT_EQ(f.t.LbMove.Left(), 290 / 15.0f);
    // The strip fills the space from 290 twips (about 19.3 pixels) up to minimise, here 982
    // pixels, so it does not overlap the buttons.
    EXPECT_FLOAT_EQ(f.t.LbMove.Width(), min.Left() - 290 / 15.0f);
    EXPECT_TRUE(f.t.ImgIcon.Visible());
    EXPECT_NEAR(f.t.ImgIcon.Left(), 50 / 15.0, 1e-4);
    EXPECT_NEAR(f.t.ImgIcon.Top(), 50 / 15.0, 1e-4);
    EXPECT_EQ(f.t.ImgIcon.Width(), 16);
    EXPECT_EQ(f.t.ImgIcon.Height(), 16);
    EXPECT_EQ(f.t.lcaption.Caption(), QStringLiteral("Tolvan麻将"));
    EXPECT_EQ(f.t.lcaption.ForeColor(), QColor(Qt::white));
    EXPECT_FALSE(f.t.Skin.Visible());
}

TEST(WindowFrame, CaptionButtonPicturesFollowThePointersPath) {
    struct Case {
        const char* path;
        std::vector<const char*> steps;  // "close", "min", "gap" (the window's surface), "strip"
        bool closeHover, minHover;
    };
    // Hover is taken back by a move over the window's surface or the strip, not by the other
    // button. Going straight from close to minimise therefore leaves close in hover and minimise
    // normal.
    const std::vector<Case> cases = {
        {"onto close", {"close"}, true, false},
        {"close, the gap, minimise", {"close", "gap", "min"}, false, true},
        {"close straight onto minimise", {"close", "min"}, true, false},
        {"onto the drag strip", {"close", "strip"}, false, false},
    };
    for (const Case& k : cases) {
        // A new frame for each path, so no hover is left over from the one before.
        Frame f;
        const Sprite& close = f.t.ImgClose[0];
        const Sprite& min = f.t.ImgMin[0];
        for (const char* step : k.steps) {
            const std::string s = step;
            if (s == "close") f.MoveOnto(close);
            if (s == "min") f.MoveOnto(min);
            if (s == "strip") f.MoveOnto(f.t.LbMove);
            // One pixel left of close lies within the 2-pixel gap between the buttons, so the move
            // reaches the form itself.
            if (s == "gap") f.t.Form.MouseMove(QPointF(close.Left() - 1, close.Top() + 8), 0, 0);
        }
        // Both pictures are checked for each button, so a wrong state such as pressed cannot pass
        // as merely not hovering.
        EXPECT_EQ(f.Shows(f.t.ImgClose, 2), k.closeHover) << k.path;
        EXPECT_EQ(f.Shows(f.t.ImgClose, 1), !k.closeHover) << k.path;
        EXPECT_EQ(f.Shows(f.t.ImgMin, 2), k.minHover) << k.path;
        EXPECT_EQ(f.Shows(f.t.ImgMin, 1), !k.minHover) << k.path;
    }
}

TEST(WindowFrame, CloseShowsPressedThenHoverAndTogglesTheCentredExitDialog) {
    Frame f;
    const QPointF onClose = f.t.ImgClose[0].Rect().center();
    // The press changes only the picture; the dialog waits for the release.
    f.t.Form.MouseDown(onClose, MouseButton::Left, 0);
    EXPECT_TRUE(f.Shows(f.t.ImgClose, 3));
    EXPECT_FALSE(f.Shown(Popup::FrmExit));
    f.t.Form.MouseUp(onClose, MouseButton::Left, 0);
    EXPECT_TRUE(f.Shows(f.t.ImgClose, 2));
    EXPECT_TRUE(f.Shown(Popup::FrmExit));
    // Centred in twips: (15600 - 4800) / 2 = 5400 across and (11940 - 2730) / 2 = 4605 down.
    EXPECT_EQ(f.popups->Geometry(Popup::FrmExit).topLeft(), QPoint((15600 - 4800) / 2, (11940 - 2730) / 2));
    f.t.Form.MouseDown(onClose, MouseButton::Left, 0);
    f.t.Form.MouseUp(onClose, MouseButton::Left, 0);
    EXPECT_FALSE(f.Shown(Popup::FrmExit));
    // Only element 0 reacts.
    ImgClose_MouseDown(f.tc.c, 1);
    ImgClose_Click(f.tc.c, 2);
    // Had either call been acted on, element 0 would show the pressed picture or the exit dialog
    // would be open again.
    EXPECT_TRUE(f.Shows(f.t.ImgClose, 2));
    EXPECT_FALSE(f.Shown(Popup::FrmExit));
}

TEST(WindowFrame, MinimiseGoesAwayAsTheHideButtonDoes) {
    Frame f;
    // Set beforehand to show that going away leaves the turn limit alone while AwayMode becomes -1
    // and the score window is hidden.
    f.tc.c.modes.TurnLimit = 8;
    f.popups->visible[PlainPopupWindows::Index(Popup::Score)] = true;
    ImgMin_Click(f.tc.c, 0);
    EXPECT_TRUE(f.window->minimized);
    EXPECT_EQ(f.tc.c.modes.AwayMode, -1);
    EXPECT_EQ(f.tc.c.modes.TurnLimit, 8);
    EXPECT_FALSE(f.Shown(Popup::Score));
}

TEST(WindowFrame, ALeftPressOnTheStripHidesThePopUpsAndMovesTheWindow) {
    Frame f;
    // The rules window is opened along with the others to show that the strip hides a fixed set of
    // pop-ups and not whatever is open.
    for (Popup p : {Popup::Huifu, Popup::Score, Popup::Hero, Popup::VosSet, Popup::FrmRule})
        f.popups->visible[PlainPopupWindows::Index(p)] = true;
    f.tc.c.chat->SetTalkVisible(true);
    const QPointF onStrip = f.t.LbMove.Rect().center();

    // A right press must do nothing: it neither starts a move nor hides the pop-ups.
    f.t.Form.MouseDown(onStrip, MouseButton::Right, 0);
    f.t.Form.MouseUp(onStrip, MouseButton::Right, 0);
    EXPECT_EQ(f.moves, 0);
    EXPECT_TRUE(f.Shown(Popup::Score));

    f.t.Form.MouseDown(onStrip, MouseButton::Left, 0);
    // The move starts on the press, while the button is still down, and not on the release.
    EXPECT_EQ(f.moves, 1);
    EXPECT_EQ(f.t.LbMove.MousePointer(), Pointer::Move);
    EXPECT_FALSE(f.tc.c.chat->TalkVisible());
    for (Popup p : {Popup::Huifu, Popup::Score, Popup::Hero, Popup::VosSet})
        EXPECT_FALSE(f.Shown(p)) << static_cast<int>(p);
    EXPECT_TRUE(f.Shown(Popup::FrmRule)) << "the rules window is not the drag's";
    f.t.Form.MouseUp(onStrip, MouseButton::Left, 0);
    // A move with no button held, after which the strip must have its ordinary pointer again.
    f.t.Form.MouseMove(onStrip, 0, 0);
    EXPECT_EQ(f.t.LbMove.MousePointer(), Pointer::Default);
}

// The table window itself, fitted to each screen: framed and frameless, or as it was.
TEST(WindowFrame, TheWindowIsFramelessAndPaintedOnlyOnALargeScreen) {
    struct Case {
        int screenWidth, screenHeight;
        QSize painted;  // empty: nothing painted
    };
    // The full frame is a 1024 x 768 table plus borders: 1024 + 2 * 8 = 1040 and 768 + 20 + 8 =
    // 796. On a screen 768 high the window is cut to that height, and the two smaller screens get
    // no frame.
    const std::vector<Case> cases = {
        {1280, 1024, {1040, 796}}, {1280, 768, {1040, 768}}, {1024, 768, {}}, {800, 600, {}}};
    for (const Case& k : cases) {
        test::TestClient tc;
        MainForm form(tc.c);
        FitToScreen(tc.c, form, k.screenWidth, k.screenHeight);
        const QString at = QStringLiteral("%1x%2").arg(k.screenWidth).arg(k.screenHeight);
        EXPECT_EQ(form.Framed(), !k.painted.isEmpty()) << at.toStdString();
        EXPECT_EQ(form.windowFlags().testFlag(Qt::FramelessWindowHint), !k.painted.isEmpty())
            << at.toStdString();
        // An empty case holds a default QSize, which is -1 x -1, while a picture that was never
        // painted reports 0 x 0, hence the substitution.
        EXPECT_EQ(tc.c.controls.Form.Picture().size(), k.painted.isEmpty() ? QSize(0, 0) : k.painted)
            << at.toStdString();
        // The dice pictures' holders on the form stay under the table picture, also inside the frame.
        const QRectF table = tc.c.controls.Pic1Window.PixelRect(TwipsPerPixel);
        // Pic1Window is placed in twips and the dice holders in pixels, so the table's rectangle
        // is converted before the two are compared.
        EXPECT_TRUE(table.contains(tc.c.controls.SZ_Image[0].Rect())) << at.toStdString();
        if (k.painted.isEmpty()) continue;
        EXPECT_EQ(form.size(), k.painted);
        // As high as the screen, the table covers the caption band, and nothing of its controls shows.
        const TableControls& t = tc.c.controls;
        // Only the full height of 796 leaves room for the 20-pixel band above the table, so it
        // decides whether the caption controls may show.
        const bool band = k.painted.height() == 796;
        for (const Sprite* s : {&t.ImgIcon, &t.ImgClose[0], &t.ImgMin[0], &t.lcaption, &t.LbMove})
            EXPECT_EQ(s->Visible(), band) << at.toStdString() << " " << s->Name().toStdString();

        // The drag goes to the window system through the form's mover (with no strip to hold, nothing moves).
        auto mover = std::make_unique<test::RecordingWindowMover>();
        // Taken before the mover is handed to the form, so its record can still be read
        // afterwards.
        test::RecordingWindowMover& moves = *mover;
        form.setObjectName(QStringLiteral("MainForm"));
        form.SetFormMover(std::move(mover));
        // The same press is sent in both framed cases. With the strip hidden it must not reach the
        // mover, so the list stays empty; otherwise it holds the form's object name once.
        tc.c.controls.Form.MouseDown(tc.c.controls.LbMove.Rect().center(), MouseButton::Left, 0);
        EXPECT_EQ(moves.moves, band ? QStringList{QStringLiteral("MainForm")} : QStringList())
            << at.toStdString();
    }
}

}  // namespace
}  // namespace tovrak
