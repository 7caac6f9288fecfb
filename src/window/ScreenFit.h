// Fitting the table window to the screen: each dimension alone. A screen larger than the 1024 x 768 design
// gets a framed window of 1040 x 796 at most; a smaller one shrinks the whole table by 0.78125.
#pragma once

namespace tovrak {

struct ScreenFit {
    // The window and the table picture Pic1 in it, in twips (15 to a pixel, as the form measures).
    int FormLeft = 0, FormTop = 0, FormWidth = 0, FormHeight = 0;
    int Pic1Left = 0, Pic1Top = 0, Pic1Width = 0, Pic1Height = 0;
    // The skin frame is painted once after the framed height is set and once after the framed width.
    bool FramedHeight = false;
    bool FramedWidth = false;
    // A screen under 1024 x 768 in either dimension: the small background and scale.
    bool Small = false;
    float ScaleX = 1.0f;
    float ScaleY = 1.0f;

    int SkinFramePaints() const { return (FramedHeight ? 1 : 0) + (FramedWidth ? 1 : 0); }
};

// screenWidth and screenHeight in pixels.
ScreenFit FitScreen(int screenWidth, int screenHeight);

}  // namespace tovrak
