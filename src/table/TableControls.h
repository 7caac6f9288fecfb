// The table window's controls as a model, in their design state: the form, its picture boxes Pic1 and Pic2,
// and the sprites and windowed controls on them, so logic and tests drive them without any window.
#pragma once

#include <memory>

#include "platform/BrowserPane.h"
#include "platform/PictureSource.h"
#include "platform/Sprites.h"
#include "platform/WindowedControls.h"

namespace tovrak {

// Twips of a pixel: the form measures its picture boxes in twips.
inline constexpr float TwipsPerPixel = 15;

// The nine command buttons AnNiu, by index.
namespace CommandButton {
enum : int { SendChat, ChatLog, Start, SoundSettings, Minimize, HandResult, AllResults, Rules, Exit };
inline constexpr int Count = 9;
}  // namespace CommandButton

// The claim buttons Operation, by index.
namespace ClaimButton {
enum : int { Chi, Peng, Gang, Hu, Pass };
inline constexpr int Count = 5;
}  // namespace ClaimButton

// Each container's controls are declared lowest first, so their order here is their design z-order; the
// layout creates the further elements of each array on top of it.
struct TableControls {
    TableControls();
    TableControls(const TableControls&) = delete;
    TableControls& operator=(const TableControls&) = delete;

    // --- The form. Its own surface lies beneath its picture boxes; it holds the dice pictures, which
    // nobody sees.
    SpriteLayer Form{1024, 768};
    // The form's own font size (it prints nothing itself; each control has its own font).
    qreal FormFontSize = 9;
    SpriteArray& SZ_Image;  // 0..15: the die faces 1 to 6, then ten tumbling frames
    // The window frame's controls, seen only around the table on a large screen (all in form pixels).
    Sprite& Skin;      // the skin picture, 46 x 220; only a source for painting the frame, never shown
    Sprite& ImgIcon;   // the program icon in the caption band
    Sprite& lcaption;  // the caption text
    Sprite& LbMove;    // the drag strip of the caption band
    SpriteArray&
        ImgClose;         // 0 the close button; 1, 2, 3 (hidden) hold its normal, hover and pressed pictures
    SpriteArray& ImgMin;  // the same for the minimise button

    // The table picture: 1024 x 768 pixels in the design, its content following Pic1Window's size.
    SpriteLayer Pic1{1024, 768};
    // The small-screen background, 800 x 600; never shown, only painted into Pic1 on a small screen.
    SpriteLayer Pic2{800, 600};
    // Pic1 and Pic2 as windows of the form: their place and size in twips, and whether they are shown.
    WindowedLayer FormWindows;
    WindowedControl& Pic2Window;
    WindowedControl& Pic1Window;

    // --- Sprites on Pic1, lowest first.
    // A transparent area left of the own hand whose hover asks the props plug-in for the player's video.
    Sprite& Proponeself;
    // The 144 tile images, one per physical tile; element 0 is designed hidden, stretched, 52 x 59.
    SpriteArray& MJ_Image;
    Sprite& imgLocation;  // the location strip: two phrase buttons, a caption, a black field
    Sprite& Location;     // the table name in the strip's black field
    Sprite& imgword1;     // hot spot over the strip's first phrase button
    Sprite& imgword2;     // hot spot over the second
    Sprite& Lbchat;       // hot spot that opens the chat log window
    Sprite& Darno;        // anchor of the wild-tile picture and the clock; never shown
    SpriteArray& Tou;     // avatars by relative seat
    SpriteArray& Nid;     // player names by relative seat
    SpriteArray& Cash;    // coins by relative seat
    SpriteArray& Level;   // level titles by relative seat
    SpriteArray& OK;      // ready marks by relative seat
    SpriteArray& imgKoupai;
    Sprite& ZhiNan;          // the compass
    Sprite& Host;            // the dealer marker
    Sprite& Zhuang;          // the dealer's wind beside it
    Sprite& Time_Img;        // the count-down clock
    Sprite& Number;          // its seconds
    SpriteArray& lbfont;     // the three rule labels in the table centre
    SpriteArray& Operation;  // claim buttons: chi, peng, gang, hu, pass
    SpriteArray& Chi;        // 0..5: the two tiles of each chi option, when there is a choice
    SpriteArray& Gang;       // 0..4: one tile per gang option, when there is a choice
    SpriteArray& Speak;      // 0..2: the claim bubbles beside the left, top and right seat
    SpriteArray& tsSpeak;    // 0..2: the other word bubbles beside them
    SpriteArray& imgsezi;    // the two small dice of the dice doubling
    Sprite& imgBeishu;       // dice-doubling panel
    Sprite& lblDifen;        // and its factor
    Sprite& Imgwealth;       // wealth-doubling panel
    Sprite& lbwealth;        // and its factor
    Sprite& DN_Image;        // the hand's wild tile, large
    SpriteArray& Sai_Image;  // 0..1: the two dice while they roll, pictures copied from SZ_Image
    SpriteArray& AnNiu;      // the nine command buttons
    Sprite& Bird;            // the mascot under the small browser pane
    Sprite& Bank;            // the props warehouse button
    SpriteArray& ImgProp;    // treasure boxes; element 0 is designed, the props plug-in adds the others
    Sprite& ImgShuffle;      // the re-seating banner
    Sprite& LblShuffle;      // and its text
    Sprite& LbProp;          // the props plug-in's floating text and the treasure-box prompt

    // --- Windowed controls on Pic1: above every sprite, lowest first.
    WindowedLayer Pic1Windows;
    WindowedArray& Sysmsg;         // the two-line message box, one list box a line
    WindowedControl& Chat;         // the chat input line
    WindowedControl& WebBrowser1;  // where the small browser pane sits, over Bird
    WindowedControl& WebBrowser2;  // the pane shown under the re-seating banner; placed when it is shown
    // The panes themselves; panes without a browser until the window makes the real ones.
    std::unique_ptr<BrowserPane> WebBrowser1Pane;
    std::unique_ptr<BrowserPane> WebBrowser2Pane;
};

// Puts the design pictures on the controls, as the window's own resources carry them: the two table
// backgrounds, the strip, the ready mark, the clock, the doubling panels, the mascot, the dealer marker, the
// warehouse button, an East wind tile on the tile images and a die face on the dice pictures. The window does
// this when it is made, before any layout. The table backgrounds are read from `source` when first drawn or
// asked for, so the source must outlive the controls.
void LoadDesignPictures(TableControls& controls, PictureSource& source);

// The shown word and action bubbles beside the seats go on top, so that no tile laid since covers them.
void BringBubblesToFront(TableControls& controls);

}  // namespace tovrak
