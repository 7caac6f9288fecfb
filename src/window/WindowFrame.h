// The table window's own frame on a large screen: the skin painted round the table, the icon, the caption,
// the drag strip LbMove and the caption buttons ImgClose and ImgMin with their pictures and clicks.
#pragma once

#include <QRect>
#include <array>
#include <functional>

namespace tovrak {

class Client;
class PictureSource;
struct SpriteMouse;
struct TableControls;

// One slice of the skin picture and where it goes on a window of the given size; all in twips.
struct SkinSlice {
    QRect source;
    QRect destination;
};
std::array<SkinSlice, 8> SkinSlices(int windowWidth, int windowHeight);

// Puts the skin and the caption buttons' normal, hover and pressed pictures (elements 1, 2, 3) on the form's
// frame controls.
void LoadFramePictures(TableControls& t, PictureSource& source);

// Paints the eight slices for the form's present size into the form's kept picture (the window draws it on
// every repaint), then shows the icon and places the caption buttons, the drag strip and the caption.
void PaintSkinFrame(TableControls& t);

// The caption band's controls hidden: on a window as high as the screen the table covers the band, and the
// icon and the close button would show only as slivers in the side borders.
void HideCaptionControls(TableControls& t);

// The caption buttons' pictures; only element 0 reacts.
void ImgClose_MouseMove(Client& c, int index);
void ImgClose_MouseDown(Client& c, int index);
void ImgClose_MouseUp(Client& c, int index);
void ImgMin_MouseMove(Client& c, int index);
void ImgMin_MouseDown(Client& c, int index);
void ImgMin_MouseUp(Client& c, int index);
// The pointer over the drag strip or the window's own surface: both buttons back to normal.
void LbMove_MouseMove(Client& c);
void Form_MouseMove(Client& c);

// Close opens or closes the exit dialog as the exit button does; minimise goes away as the hide button does.
void ImgClose_Click(Client& c, int index);
void ImgMin_Click(Client& c, int index);

// A left-button press on the drag strip hides the pop-up windows and lets the window system move the window
// (startMove) until the button comes up; other buttons do nothing.
void LbMove_MouseDown(Client& c, int button, const std::function<void()>& startMove);

// Connects the frame controls' events to the handlers; startMove begins the window system's move.
void InstallWindowFrameEvents(Client& c, std::function<void()> startMove);

}  // namespace tovrak
