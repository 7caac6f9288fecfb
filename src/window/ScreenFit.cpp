// Fitting the table window to the screen, each dimension alone.
#include "window/ScreenFit.h"

namespace tovrak {

namespace {
constexpr int TwipsAPixel = 15;
// The framed window: the 1024 x 768 table inside a 20-pixel caption band and 8-pixel borders.
constexpr int FramedHeightTwips = 11940;  // 796 pixels
constexpr int FramedWidthTwips = 15600;   // 1040 pixels
constexpr int CaptionBandTwips = 300;
constexpr int BorderTwips = 120;
}  // namespace

ScreenFit FitScreen(int screenWidth, int screenHeight) {
    ScreenFit f;
    if (screenHeight > 768) {
        f.FramedHeight = true;
        f.FormHeight = FramedHeightTwips;
        f.Pic1Top = CaptionBandTwips;
        f.Pic1Height = f.FormHeight - CaptionBandTwips - BorderTwips;
    } else {
        f.FormHeight = screenHeight * TwipsAPixel;
        f.Pic1Height = f.FormHeight;
    }
    if (screenWidth > 1024) {
        f.FramedWidth = true;
        f.FormWidth = FramedWidthTwips;
        f.Pic1Left = BorderTwips;
        f.Pic1Width = f.FormWidth - 2 * BorderTwips;
    } else {
        f.FormWidth = screenWidth * TwipsAPixel;
        f.Pic1Width = f.FormWidth;
    }
    if (screenHeight < 768 || screenWidth < 1024) {
        f.Small = true;
        f.ScaleY = 600.0f / 768.0f;
        f.ScaleX = 800.0f / 1024.0f;
    }
    return f;
}

}  // namespace tovrak
