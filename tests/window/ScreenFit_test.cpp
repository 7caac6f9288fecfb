/*
 * Runs FitScreen over a table of screen sizes and checks the form, the picture's place and size,
 * the frame paint count and the scale.
 */
#include <gtest/gtest.h>

#include "window/ScreenFit.h"

namespace tovrak {
namespace {

TEST(ScreenFit, EachDimensionIsDecidedAlone) {
    struct Case {
        int w, h;
        int formW, formH;                // pixels
        int pic1L, pic1T, pic1W, pic1H;  // pixels
        // One for each dimension in which the form is larger than the picture: 1040x796 around
        // 1024x768 gives 2.
        int framePaints;
        // Shared by both axes: 1280x720 scales by 0.78125 for its height alone. That is 25/32,
        // exact in binary, so EXPECT_EQ can compare the floats.
        float scale;
    };
    const Case cases[] = {
        {1280, 1024, 1040, 796, 8, 20, 1024, 768, 2, 1.0f},
        {1024, 768, 1024, 768, 0, 0, 1024, 768, 0, 1.0f},
        {800, 600, 800, 600, 0, 0, 800, 600, 0, 0.78125f},
        {1280, 768, 1040, 768, 8, 0, 1024, 768, 1, 1.0f},
        {1366, 768, 1040, 768, 8, 0, 1024, 768, 1, 1.0f},
        {1024, 1024, 1024, 796, 0, 20, 1024, 768, 1, 1.0f},
        {1280, 720, 1040, 720, 8, 0, 1024, 720, 1, 0.78125f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
        const ScreenFit f = FitScreen(c.w, c.h);
        EXPECT_EQ(f.FormLeft, 0);
        EXPECT_EQ(f.FormTop, 0);
        // FitScreen answers in fifteenths of a pixel, so 1040 pixels must come back as 15600.
        EXPECT_EQ(f.FormWidth, c.formW * 15);
        EXPECT_EQ(f.FormHeight, c.formH * 15);
        EXPECT_EQ(f.Pic1Left, c.pic1L * 15);
        EXPECT_EQ(f.Pic1Top, c.pic1T * 15);
        EXPECT_EQ(f.Pic1Width, c.pic1W * 15);
        EXPECT_EQ(f.Pic1Height, c.pic1H * 15);
        EXPECT_EQ(f.SkinFramePaints(), c.framePaints);
        EXPECT_EQ(f.ScaleX, c.scale);
        EXPECT_EQ(f.ScaleY, c.scale);
        EXPECT_EQ(f.Small, c.scale < 1.0f);
    }
}

}  // namespace
}  // namespace tovrak
