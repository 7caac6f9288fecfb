// The frame painted round the table on a large screen, and its caption controls. Places are in twips of the
// window (15 to a pixel); the form's sprite layer measures in pixels.
#include "window/WindowFrame.h"

#include <QPainter>

#include "client/ChatServices.h"
#include "client/Client.h"
#include "client/PopupWindows.h"
#include "client/WindowServices.h"
#include "platform/PictureSource.h"
#include "table/DesignPictures.h"
#include "window/CommandButtons.h"

namespace tovrak {

namespace {

// Paints a stretched skin as the form's background and runs the drawn close and minimise buttons,
// the icon and the strip that drags the window. PaintSkinFrame places the controls from the right
// edge inwards and takes its pictures from the sprites that LoadFramePictures fills, so the
// pictures must be loaded first. The mouse handlers change a button's look by copying a stored
// picture into its element 0. CaptionButtonsNormal, shared by both buttons, records whether a
// hover picture has to be put back.
constexpr int Twips = 15;
// The true value of the 16-bit flags; CaptionButtonsNormal is compared with exactly this value, so
// storing 1 would not count as true.
constexpr std::int16_t True16 = -1;

// Indexes into ImgClose and ImgMin: element 0 is the button on the frame, and elements 1 to 3 hold
// the pictures it can take.
enum FramePicture : int { Shown = 0, Normal = 1, Hover = 2, Pressed = 3 };

// Divides as float, so fractions of a pixel survive: 70 twips are about 4.67 pixels.
float Px(int twips) {
    return static_cast<float>(twips) / Twips;
}

QRectF PxRect(const QRect& twips) {
    return {Px(twips.left()), Px(twips.top()), Px(twips.width()), Px(twips.height())};
}

void ShowPicture(SpriteArray& button, int which) {
    const Sprite& from = button[which];
    button[Shown].SetPicture(from.PictureId(), from.Picture());
}

// A picture that cannot be had leaves the target with what it already holds.
void SetFramePicture(PictureSource& source, const DesignPicture& d, Sprite& target) {
    const QImage picture = source.Picture(QString::fromLatin1(d.name));
    if (!picture.isNull()) target.SetPicture(0, picture);
}

void CaptionButtonMove(Client& c, SpriteArray& button, int index) {
    // Only the first move over a button acts. Later moves find the flag at 0 and return, so moving
    // with the button held does not replace the pressed picture with the hover one.
    if (index != Shown || c.form.CaptionButtonsNormal != True16) return;
    ShowPicture(button, Hover);
    c.form.CaptionButtonsNormal = 0;
}

void RestoreCaptionButtons(Client& c) {
    // Moves over the strip and the form come constantly; the flag limits the copying to the first
    // one after a hover.
    if (c.form.CaptionButtonsNormal != 0) return;
    ShowPicture(c.controls.ImgClose, Normal);
    ShowPicture(c.controls.ImgMin, Normal);
    c.form.CaptionButtonsNormal = True16;
}

}  // namespace

// Cuts a skin of 690 x 3300 twips into four corners and four edges. Corners keep their size, the
// top and bottom stretch across, and the sides stretch down. For a window of 15360 x 11520 twips
// (1024 x 768 pixels) the top middle grows from 120 to 15120 wide and the sides from 2880 to 11100
// high. The width must exceed 240 and the height 420, or the stretched pieces have no size.
std::array<SkinSlice, 8> SkinSlices(int w, int h) {
    return {{
        {{0, 0, 120, 300}, {0, 0, 120, 300}},
        {{120, 0, 120, 300}, {120, 0, w - 240, 300}},
        {{570, 0, 120, 300}, {w - 120, 0, 120, 300}},
        {{0, 300, 120, 2880}, {0, 300, 120, h - 420}},
        {{570, 300, 120, 2880}, {w - 120, 300, 120, h - 420}},
        {{0, 3180, 120, 120}, {0, h - 120, 120, 120}},
        {{120, 3180, 120, 120}, {120, h - 120, w - 240, 120}},
        {{570, 3180, 120, 120}, {w - 120, h - 120, 120, 120}},
    }};
}

void LoadFramePictures(TableControls& t, PictureSource& source) {
    namespace d = DesignPictures;
    SetFramePicture(source, d::FrameSkin, t.Skin);
    SetFramePicture(source, d::ProgramIcon, t.ImgIcon);
    SetFramePicture(source, d::CaptionClose, t.ImgClose[Normal]);
    SetFramePicture(source, d::CaptionCloseHover, t.ImgClose[Hover]);
    SetFramePicture(source, d::CaptionClosePressed, t.ImgClose[Pressed]);
    SetFramePicture(source, d::CaptionMin, t.ImgMin[Normal]);
    SetFramePicture(source, d::CaptionMinHover, t.ImgMin[Hover]);
    SetFramePicture(source, d::CaptionMinPressed, t.ImgMin[Pressed]);
}

void PaintSkinFrame(TableControls& t) {
    SpriteLayer& form = t.Form;
    const int w = qRound(form.Width() * Twips);
    const int h = qRound(form.Height() * Twips);
    QImage frame(qRound(form.Width()), qRound(form.Height()), QImage::Format_ARGB32_Premultiplied);
    // The slices leave the middle uncovered, and without a skin nothing is drawn at all; this fill
    // is what shows there.
    frame.fill(form.BackColor());
    const QImage& skin = t.Skin.Picture();
    if (!skin.isNull()) {
        QPainter p(&frame);
        // With smoothing off, stretched edges repeat the skin's pixels instead of blending them.
        p.setRenderHint(QPainter::SmoothPixmapTransform, false);
        for (const SkinSlice& s : SkinSlices(w, h))
            p.drawImage(PxRect(s.destination), skin, PxRect(s.source));
    }
    form.SetPicture(0, frame);
    // The dice pictures' holders on the form are never to be seen: with the table picture moved inside the
    // frame they would show at the window's corner, so they go where the table covers them.
    for (int i = 0; i <= t.SZ_Image.UBound(); ++i)
        if (t.SZ_Image.Exists(i)) t.SZ_Image[i].Move(Px(120), Px(300));

    if (t.ImgIcon.HasPicture()) {
        t.ImgIcon.Move(Px(50), Px(50), Px(240), Px(240));
        t.ImgIcon.SetVisible(true);
    }
    Sprite& close = t.ImgClose[Shown];
    // Placed from the right edge by its own width; the minimise button is then placed from this
    // one, and the drag strip from that, so the order matters.
    close.Move(form.Width() - close.Width() - Px(70), Px(25));
    ShowPicture(t.ImgClose, Normal);
    close.BringToFront();
    Sprite& min = t.ImgMin[Shown];
    min.Move(close.Left() - min.Width() - Px(30), Px(25));
    ShowPicture(t.ImgMin, Normal);
    min.BringToFront();
    // The strip ends where the minimise button begins, so it takes no presses meant for the
    // buttons.
    t.LbMove.Move(Px(290), 0, min.Left() - Px(290), close.Height() + Px(50));
    t.lcaption.Move(Px(300), Px(25));
    t.lcaption.SetForeColor(Qt::white);
}

void HideCaptionControls(TableControls& t) {
    for (Sprite* s : {&t.ImgIcon, &t.ImgClose[Shown], &t.ImgMin[Shown], &t.lcaption, &t.LbMove})
        s->SetVisible(false);
}

void ImgClose_MouseMove(Client& c, int index) {
    CaptionButtonMove(c, c.controls.ImgClose, index);
}

void ImgClose_MouseDown(Client& c, int index) {
    if (index == Shown) ShowPicture(c.controls.ImgClose, Pressed);
}

// Releasing goes back to the hover picture rather than the normal one, since the normal one
// returns through RestoreCaptionButtons.
void ImgClose_MouseUp(Client& c, int index) {
    if (index == Shown) ShowPicture(c.controls.ImgClose, Hover);
}

void ImgMin_MouseMove(Client& c, int index) {
    CaptionButtonMove(c, c.controls.ImgMin, index);
}

void ImgMin_MouseDown(Client& c, int index) {
    if (index == Shown) ShowPicture(c.controls.ImgMin, Pressed);
}

void ImgMin_MouseUp(Client& c, int index) {
    if (index == Shown) ShowPicture(c.controls.ImgMin, Hover);
}

void LbMove_MouseMove(Client& c) {
    // Undoes the move pointer that LbMove_MouseDown sets, at the first move over the strip after
    // it.
    c.controls.LbMove.SetMousePointer(Pointer::Default);
    RestoreCaptionButtons(c);
}

void Form_MouseMove(Client& c) {
    RestoreCaptionButtons(c);
}

void ImgClose_Click(Client& c, int index) {
    if (index == Shown) AnNiu_Click(c, CommandButton::Exit);
}

// Clicks on the elements that only store pictures are ignored. The command button's handler runs
// first, then the window is minimised.
void ImgMin_Click(Client& c, int index) {
    if (index != Shown) return;
    AnNiu_Click(c, CommandButton::Minimize);
    c.window->Minimize();
}

// The chat and the listed popups are hidden before startMove begins the drag, so they are not left
// behind at the old place.
void LbMove_MouseDown(Client& c, int button, const std::function<void()>& startMove) {
    if (button != MouseButton::Left) return;
    c.chat->SetTalkVisible(false);
    for (Popup p : {Popup::Huifu, Popup::Score, Popup::Hero, Popup::VosSet}) c.popups->SetVisible(p, false);
    c.controls.LbMove.SetMousePointer(Pointer::Move);
    startMove();
}

void InstallWindowFrameEvents(Client& c, std::function<void()> startMove) {
    TableControls& t = c.controls;
    // Adapts a handler taking the client and an index to the mouse event's signature. It keeps a
    // reference to the client, which must therefore outlive the controls' events. Click carries no
    // mouse data, so those handlers are wrapped separately.
    const auto entry = [&c](auto handler) {
        return [&c, handler](int index, const SpriteMouse&) { c.rt.RunEntry([&] { handler(c, index); }); };
    };
    t.ImgClose.events.MouseMove = entry(ImgClose_MouseMove);
    t.ImgClose.events.MouseDown = entry(ImgClose_MouseDown);
    t.ImgClose.events.MouseUp = entry(ImgClose_MouseUp);
    t.ImgClose.events.Click = [&c](int index) { c.rt.RunEntry([&] { ImgClose_Click(c, index); }); };
    t.ImgMin.events.MouseMove = entry(ImgMin_MouseMove);
    t.ImgMin.events.MouseDown = entry(ImgMin_MouseDown);
    t.ImgMin.events.MouseUp = entry(ImgMin_MouseUp);
    t.ImgMin.events.Click = [&c](int index) { c.rt.RunEntry([&] { ImgMin_Click(c, index); }); };
    t.LbMove.Array().events.MouseMove = [&c](int, const SpriteMouse&) {
        c.rt.RunEntry([&] { LbMove_MouseMove(c); });
    };
    // The handler takes over startMove and keeps it for every later press; the parameter is empty
    // or unspecified after this.
    t.LbMove.Array().events.MouseDown = [&c, startMove = std::move(startMove)](int, const SpriteMouse& m) {
        c.rt.RunEntry([&] { LbMove_MouseDown(c, m.Button, startMove); });
    };
    t.Form.events.MouseMove = [&c](int, const SpriteMouse&) { c.rt.RunEntry([&] { Form_MouseMove(c); }); };
}

}  // namespace tovrak
