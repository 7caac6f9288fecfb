// Golden geometry of the table layout at both scales, its z-order, pictures, fonts and start values, and the
// message box's whole-row heights.
#include "table/TableLayout.h"

#include <gtest/gtest.h>

#include "support/TestClient.h"
#include "window/StartUp.h"

namespace tovrak {
namespace {

// Equals 800/1024 and 600/768, the ratio of the two table sizes. It is also 25/32, which a float
// holds exactly, so scaled whole coordinates can be compared with EXPECT_EQ: 9 * 0.78125 is
// 7.03125 with no rounding.
constexpr float Small = 0.78125f;

// A client whose window has just been made, with the scale fixed and the id tables filled as start-up does,
// and fake pictures at the artwork's sizes where the size decides a control's size.
struct LaidOut {
    // Prepares everything the layout reads, in order: scale, id tables, picture sizes, design
    // pictures, message font. With run false it stops before the layout, so that a test can alter
    // the state first and then call Run() itself.
    explicit LaidOut(float scale, bool run = true) {
        tc.c.table.ScaleX = tc.c.table.ScaleY = scale;
        InitImageIds(tc.c.pictures, scale);
        auto& sizes = tc.pictures->sizes;
        // Button entries 0 and 1 have ids 101 and 102 at both scales. The later entries have a set
        // for each scale, 103 to 120 at 60 x 30 and 381 to 398 at 47 x 23, so the id table chosen
        // by the scale decides the button's size.
        for (int id = 101; id <= 102; ++id) sizes[id] = {50, 30};
        for (int id = 103; id <= 120; ++id) sizes[id] = {60, 30};
        for (int id = 381; id <= 398; ++id) sizes[id] = {47, 23};
        // The claim button ids that have artwork. 143, 146, 149 and 155 are skipped because they
        // belong to ClaimButton entries 2, 5, 8 and 11, which have no picture.
        for (int id : {141, 142, 144, 145, 147, 148, 153, 154, 156, 157}) sizes[id] = {50, 71};
        for (int id = 161; id <= 176; ++id) sizes[id] = {30, 30};
        tc.pictures->sizes[450] = {54, 31};
        // The sizes above are registered before this call, so a picture loaded here already comes
        // at its artwork size.
        tc.LoadDesignPictures();
        // A small screen gives the message lines 8-point text before the layout runs.
        if (scale < 1)
            for (int i = 0; i < 2; ++i) tc.c.controls.Sysmsg[i].SetFontSize(8);
        if (run) Run();
    }
    // Runs the two layout passes in sequence. The golden values describe the state after both, so
    // a test that builds with run false must call this before it checks any geometry.
    void Run() {
        StartLayout(tc.c);
        LayoutTable2(tc.c.View());
    }

    // Single controls are stored as arrays too, so index -1 stands for element 0. An unknown name
    // throws with the name in the message instead of dereferencing null. Though const, it returns
    // a sprite that can be changed, which lets a test move a control before Run().
    Sprite& Get(const char* name, int index) const {
        SpriteArray* a = tc.c.controls.Pic1.Find(QString::fromLatin1(name));
        if (!a) throw std::runtime_error(std::string("no control ") + name);
        return (*a)[index < 0 ? 0 : index];
    }

    test::TestClient tc;
};

// One expected box. The values are compared exactly, without a tolerance, so a fractional
// expectation must be written out in full, as 7.03125 is.
struct Geometry {
    const char* name;
    int index;  // -1 for a single control
    float left, top, width, height;
    bool visible;
};

void ExpectSprites(const LaidOut& f, const std::vector<Geometry>& cases) {
    for (const Geometry& g : cases) {
        // The trace adds the control's name and index to a failure, since the assertions below are
        // shared by all rows and would not show which one failed.
        SCOPED_TRACE(std::string(g.name) + "(" + std::to_string(g.index) + ")");
        const Sprite& s = f.Get(g.name, g.index);
        EXPECT_EQ(s.Left(), g.left);
        EXPECT_EQ(s.Top(), g.top);
        EXPECT_EQ(s.Width(), g.width);
        EXPECT_EQ(s.Height(), g.height);
        EXPECT_EQ(s.Visible(), g.visible);
    }
}

void ExpectWindows(const LaidOut& f, const std::vector<Geometry>& cases) {
    for (const Geometry& g : cases) {
        SCOPED_TRACE(std::string(g.name) + "(" + std::to_string(g.index) + ")");
        // Here -1 is passed on unchanged, unlike in LaidOut::Get, which turns it into element 0.
        // The windowed controls live in their own layer and are looked up by name and index
        // together.
        const WindowedControl& w = f.tc.c.controls.Pic1Windows.Get(QString::fromLatin1(g.name), g.index);
        EXPECT_EQ(w.Left(), g.left);
        EXPECT_EQ(w.Top(), g.top);
        EXPECT_EQ(w.Width(), g.width);
        EXPECT_EQ(w.Height(), g.height);
        EXPECT_EQ(w.Visible(), g.visible);
    }
}

TEST(TableLayout, GoldenGeometryOnTheNormalScreen) {
    LaidOut f(1.0f);
    // Sizes come from two sources. AnNiu(0) is 50 x 30 and the other buttons 60 x 30 because their
    // pictures are, while stretched images such as OK keep their design size. The small buttons
    // form two rows of four, 70 apart across and 32 apart down. The seat labels are a sample:
    // Nid(3) and Cash(2) are not listed.
    ExpectSprites(f, {
                         {"Darno", -1, 932, 110, 74, 130, false},
                         {"DN_Image", -1, 952, 169, 36, 56, false},
                         {"Tou", 0, 9, 665, 87, 88, true},
                         {"Tou", 1, 7, 15, 70, 62, true},
                         {"Tou", 2, 350, 15, 70, 62, true},
                         {"Tou", 3, 693, 15, 70, 62, true},
                         {"AnNiu", 0, 573, 730, 50, 30, true},
                         {"AnNiu", 1, 648, 699, 60, 30, true},
                         {"AnNiu", 2, 718, 699, 60, 30, true},
                         {"AnNiu", 3, 788, 699, 60, 30, true},
                         {"AnNiu", 4, 858, 699, 60, 30, true},
                         {"AnNiu", 5, 648, 731, 60, 30, true},
                         {"AnNiu", 6, 718, 731, 60, 30, true},
                         {"AnNiu", 7, 788, 731, 60, 30, true},
                         {"AnNiu", 8, 858, 731, 60, 30, true},
                         {"Nid", 0, 181, 700, 161, 25, true},
                         {"Cash", 0, 181, 724, 161, 17, true},
                         {"Level", 0, 181, 744, 161, 17, true},
                         {"Nid", 1, 165, 15, 161, 25, true},
                         {"Cash", 1, 165, 40, 161, 17, true},
                         {"Level", 1, 165, 64, 161, 17, true},
                         {"Nid", 2, 509, 15, 161, 25, true},
                         {"Level", 2, 509, 64, 161, 17, true},
                         {"Cash", 3, 852, 40, 161, 17, true},
                         {"Level", 3, 852, 64, 161, 17, true},
                         {"Location", -1, 760, 668, 161, 25, true},
                         {"imgword1", -1, 640, 659, 57, 13, true},
                         {"imgword2", -1, 640, 675, 57, 13, true},
                         {"imgLocation", -1, 632, 654, 394, 39, true},
                         {"OK", 0, 460, 610, 51, 55, false},
                         {"OK", 1, 60, 280, 51, 55, false},
                         {"OK", 2, 460, 110, 51, 55, false},
                         {"OK", 3, 900, 280, 51, 55, false},
                         {"imgKoupai", 0, 450, 500, 87, 31, false},
                         {"imgKoupai", 1, 577, 500, 87, 31, false},
                         {"Bank", -1, 699, 658, 54, 31, true},
                         {"ZhiNan", -1, 9, 110, 77, 77, false},
                         {"Time_Img", -1, 922, 260, 81, 38, false},
                         {"Number", -1, 970, 265, 24, 24, false},
                         {"Operation", 0, 358, 461, 50, 71, false},
                         {"Operation", 1, 408, 461, 50, 71, false},
                         {"Operation", 2, 458, 461, 50, 71, false},
                         {"Operation", 3, 508, 461, 50, 71, false},
                         {"Operation", 4, 558, 461, 50, 71, false},
                         {"Lbchat", -1, 594, 694, 25, 33, true},
                         {"Bird", -1, 936, 680, 82, 80, true},
                         {"imgBeishu", -1, 906, 145, 80, 29, false},
                         {"lblDifen", -1, 958, 145, 60, 28, false},
                         {"Imgwealth", -1, 906, 176, 80, 29, false},
                         {"lbwealth", -1, 958, 176, 60, 28, false},
                         {"imgsezi", 0, 918, 115, 24, 24, false},
                         {"imgsezi", 1, 950, 115, 24, 24, false},
                         {"lbfont", 0, 424, 280, 179, 27, false},
                         {"lbfont", 1, 424, 312, 179, 27, false},
                         {"lbfont", 2, 424, 344, 179, 27, false},
                     });
    // The second message line starts where the first one ends: 696 + 13 = 709. The browser has the
    // size of Bird and sits 2 to the right of it and 2 below, from (936, 680) to (938, 682). That
    // offset is not scaled: on the small screen 731.25 becomes 733.25.
    ExpectWindows(f, {
                         {"Sysmsg", 0, 312, 696, 281, 13, true},
                         {"Sysmsg", 1, 312, 709, 281, 13, true},
                         {"Chat", -1, 318, 729, 244, 18, true},
                         {"WebBrowser1", -1, 938, 682, 82, 80, false},
                     });
    // The last command button ends at (918, 761); the claim buttons cover x 358..608, y 461..532.
    const Sprite& last = f.Get("AnNiu", 8);
    EXPECT_EQ(last.Left() + last.Width(), 918);
    EXPECT_EQ(last.Top() + last.Height(), 761);
    EXPECT_EQ(f.Get("Operation", 4).Left() + 50, 608);
    EXPECT_EQ(f.Get("Operation", 0).Top() + 71, 532);
}

// Pictures that are not stretched give their controls their own size: the command buttons on the small
// screen are 47 x 23 (the send button keeps its large 50 x 30 pictures) and the claim buttons 50 x 71 on both
// screens, so they stand 50 apart.
TEST(TableLayout, GoldenGeometryOnTheSmallScreen) {
    LaidOut f(Small);
    // Many positions are the normal ones times 0.78125, as 932 becoming 728.125, but not all.
    // ZhiNan keeps its left edge at 9, and DN_Image stays 20 right of and 59 below Darno at either
    // scale. Time_Img starts at 728.125, where scaling 922 would give 720.3125. Labels keep their
    // full size, 161 x 25 for Nid, while stretched images such as Tou shrink with the screen. A
    // changed constant therefore has to be checked against both lists.
    ExpectSprites(f, {
                         {"Darno", -1, 728.125f, 85.9375f, 74, 130, false},
                         {"DN_Image", -1, 748.125f, 144.9375f, 36, 56, false},
                         {"Tou", 0, 7.03125f, 519.53125f, 67.96875f, 68.75f, true},
                         {"Tou", 1, 5.46875f, 11.71875f, 54.6875f, 48.4375f, true},
                         {"Tou", 2, 273.4375f, 11.71875f, 54.6875f, 48.4375f, true},
                         {"Tou", 3, 541.40625f, 11.71875f, 54.6875f, 48.4375f, true},
                         {"AnNiu", 0, 447.65625f, 570.3125f, 50, 30, true},
                         {"AnNiu", 1, 506.25f, 546.09375f, 47, 23, true},
                         {"AnNiu", 2, 560.9375f, 546.09375f, 47, 23, true},
                         {"AnNiu", 4, 670.3125f, 546.09375f, 47, 23, true},
                         {"AnNiu", 5, 506.25f, 571.09375f, 47, 23, true},
                         {"AnNiu", 8, 670.3125f, 571.09375f, 47, 23, true},
                         {"Nid", 0, 141.40625f, 546.875f, 161, 25, true},
                         {"Cash", 0, 141.40625f, 565.625f, 161, 17, true},
                         {"Level", 0, 141.40625f, 581.25f, 161, 17, true},
                         {"Nid", 1, 128.90625f, 11.71875f, 161, 25, true},
                         {"Cash", 2, 397.65625f, 31.25f, 161, 17, true},
                         {"Level", 3, 665.625f, 50, 161, 17, true},
                         {"Location", -1, 593.75f, 521.875f, 161, 25, true},
                         {"imgword1", -1, 500, 514.84375f, 44.53125f, 10.15625f, true},
                         {"imgword2", -1, 500, 527.34375f, 44.53125f, 10.15625f, true},
                         {"imgLocation", -1, 493.75f, 510.9375f, 307.8125f, 30.46875f, true},
                         {"OK", 0, 359.375f, 476.5625f, 51, 55, false},
                         {"OK", 1, 46.875f, 218.75f, 51, 55, false},
                         {"OK", 2, 359.375f, 85.9375f, 51, 55, false},
                         {"OK", 3, 703.125f, 218.75f, 51, 55, false},
                         {"imgKoupai", 0, 351.5625f, 390.625f, 87, 31, false},
                         {"imgKoupai", 1, 469.8125f, 390.625f, 87, 31, false},
                         {"Bank", -1, 546.09375f, 514.0625f, 42.1875f, 24.21875f, true},
                         {"ZhiNan", -1, 9, 85.9375f, 77, 77, false},
                         {"Time_Img", -1, 728.125f, 231.5625f, 63.28125f, 29.6875f, false},
                         {"Number", -1, 767.625f, 235.46875f, 18.75f, 18.75f, false},
                         {"Operation", 0, 279.6875f, 360.15625f, 50, 71, false},
                         {"Operation", 1, 329.6875f, 360.15625f, 50, 71, false},
                         {"Operation", 4, 479.6875f, 360.15625f, 50, 71, false},
                         {"Lbchat", -1, 464.0625f, 542.1875f, 19.53125f, 25.78125f, true},
                         {"Bird", -1, 731.25f, 531.25f, 64.0625f, 62.5f, true},
                         {"imgBeishu", -1, 707.8125f, 113.28125f, 80, 29, false},
                         {"lblDifen", -1, 756.4375f, 113.28125f, 60, 28, false},
                         {"Imgwealth", -1, 707.8125f, 137.5f, 80, 29, false},
                         {"lbwealth", -1, 756.4375f, 137.5f, 60, 28, false},
                         {"imgsezi", 0, 717.1875f, 85.9375f, 24, 24, false},
                         {"imgsezi", 1, 747.1875f, 85.9375f, 24, 24, false},
                         {"lbfont", 0, 321.25f, 218.75f, 179, 27, false},
                         {"lbfont", 1, 321.25f, 243.75f, 179, 27, false},
                         {"lbfont", 2, 321.25f, 268.75f, 179, 27, false},
                     });
    // Line 0 is asked for 12.15625 at 541.75; 8-point rows are 12 high, so line 1 starts at 553.75.
    ExpectWindows(f, {
                         {"Sysmsg", 0, 243.75f, 541.75f, 219.53125f, 12, true},
                         {"Sysmsg", 1, 243.75f, 553.75f, 219.53125f, 12, true},
                         {"Chat", -1, 248.4375f, 569.53125f, 190.625f, 14.0625f, true},
                         {"WebBrowser1", -1, 733.25f, 533.25f, 64.0625f, 62.5f, false},
                     });
}

TEST(TableLayout, FontsAtBothScales) {
    struct Case {
        const char* name;
        int index;
        qreal normal, small;
    };
    // Font sizes do not follow the scale factor. Cash(0) stays at 10.5 on the small screen while
    // Cash(1) and Cash(3) drop to 8, Level drops for element 0 as well, and Number goes from 18 to
    // 12, where scaling would give about 14.
    const Case cases[] = {
        {"Nid", 0, 12, 12},       {"Nid", 3, 12, 12},       {"Cash", 0, 10.5, 10.5},
        {"Cash", 1, 10.5, 8},     {"Cash", 3, 10.5, 8},     {"Level", 0, 10.5, 8},
        {"Level", 2, 10.5, 8},    {"Number", -1, 18, 12},   {"lblDifen", -1, 18, 18},
        {"lbwealth", -1, 18, 18}, {"Location", -1, 12, 12}, {"lbfont", 2, 14.25, 14.25},
    };
    // Both clients are alive at once, so each must keep its own controls and fonts; state shared
    // between them would make one column of the table fail.
    LaidOut normal(1.0f), small(Small);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + "(" + std::to_string(c.index) + ")");
        EXPECT_EQ(normal.Get(c.name, c.index).Font().pointSizeF(), c.normal);
        EXPECT_EQ(small.Get(c.name, c.index).Font().pointSizeF(), c.small);
    }
    EXPECT_TRUE(normal.Get("lbfont", 1).Font().bold());
    EXPECT_EQ(normal.Get("lbfont", 1).Caption(), QStringLiteral("最少金币定倍数"));
    EXPECT_EQ(normal.Get("lbfont", 2).ToolTipText(), QStringLiteral("个人金币数封顶"));
    EXPECT_EQ(normal.tc.c.controls.FormFontSize, 10);
}

TEST(TableLayout, PicturesOfButtonsDiceAndTheKoupaiPair) {
    LaidOut f(1.0f);
    const PictureTables& ids = f.tc.c.pictures;
    // The ButtonImageIds entry each command button starts with. The steps are even but skip 6, so
    // button 3 shows entry 8, which is id 109 at scale 1, and not entry 6.
    const int buttonEntry[9] = {0, 2, 4, 8, 10, 12, 14, 16, 18};
    for (int i = 0; i <= 8; ++i)
        EXPECT_EQ(f.Get("AnNiu", i).PictureId(), ids.ButtonImageIds(buttonEntry[i])) << i;
    for (int i = 0; i <= 4; ++i) {
        const Sprite& claim = f.Get("Operation", i);
        // Claim button i starts at entry 3 * i, that is 0, 3, 6, 9 and 12. None of these is among
        // the entries without artwork, so each button really has a picture to take its size from.
        EXPECT_EQ(claim.PictureId(), ids.ClaimButtonImageIds(3 * i)) << i;
        // The button starts disabled but already has the hand pointer.
        EXPECT_FALSE(claim.Enabled());
        EXPECT_EQ(claim.MousePointer(), Pointer::Hand);
    }
    for (int i = 0; i <= 15; ++i)
        EXPECT_EQ(f.tc.c.controls.SZ_Image[i].PictureId(), ids.DiceImageIds(i)) << i;
    // Element 0 is shown after the layout while the last created element is still hidden, although
    // both have their picture by now.
    EXPECT_TRUE(f.tc.c.controls.SZ_Image[0].Visible());
    EXPECT_FALSE(f.tc.c.controls.SZ_Image[15].Visible());
    // No picture is set here, in keeping with the Koupai entries of the id table, which are all
    // listed as having no artwork. The 87 x 31 in the golden lists is therefore the control's own
    // size and not a picture's.
    for (int i = 0; i <= 1; ++i) EXPECT_FALSE(f.Get("imgKoupai", i).HasPicture()) << i;
    EXPECT_EQ(f.Get("Bank", -1).PictureId(), WarehouseButtonId);
    EXPECT_EQ(f.Get("Bank", -1).ToolTipText(), QStringLiteral("单击打开您的道具仓库"));
    // Created elements copy element 0's design: the tiles are stretched and carry its East wind.
    const Sprite& tile = f.tc.c.controls.MJ_Image[143];
    EXPECT_TRUE(tile.Stretch());
    EXPECT_EQ(tile.PictureId(), f.tc.c.controls.MJ_Image[0].PictureId());
    // The last created element must have copied element 0's picture and stretching too. Without
    // stretching it would not be sure to keep the 51 x 55 box that the golden lists expect.
    EXPECT_TRUE(f.Get("OK", 3).HasPicture());
    EXPECT_TRUE(f.Get("OK", 3).Stretch());
}

TEST(TableLayout, TheWarehouseButtonShrinksFromItsCurrentSizeOnlyOnTheSmallScreen) {
    for (float scale : {1.0f, Small}) {
        LaidOut f(scale, false);
        // An unusual size, set before the layout runs, tells a button scaled from its current size
        // from one given a fixed 54 x 31. At 0.78125 the result is 50 x 31.25; at scale 1 it stays
        // 64 x 40.
        f.Get("Bank", -1).Move(0, 0, 64, 40);
        f.Run();
        EXPECT_EQ(f.Get("Bank", -1).Width(), 64 * scale);
        EXPECT_EQ(f.Get("Bank", -1).Height(), 40 * scale);
    }
}

TEST(TableLayout, StartValuesOfTheSharedState) {
    LaidOut f(1.0f, false);
    WindowState& t = f.tc.c.form;
    // Fields the layout has to reset are first given a value other than the expected one, so a
    // check cannot pass just because a field already held the right value. The exception is
    // ButtonFlags[2], which is expected to hold the -1 it is filled with.
    t.StatusTailArmed = 0;
    t.SeatDrawPending = t.HandSheetPending = -1;
    t.ButtonFlags.fill(-1);
    t.ButtonHover.fill(-1);
    f.tc.c.table.WealthBySeat = {5, 6, 7, 8};
    f.tc.c.props.ShutdownAfterSheet = -1;
    f.tc.c.props.SheetState = 1;
    f.Run();
    EXPECT_EQ(t.StatusTailArmed, -1);
    EXPECT_EQ(t.SeatDrawPending, 0);
    EXPECT_EQ(t.HandSheetPending, 0);
    for (int i = 0; i <= 8; ++i) {
        // One flag for each of the nine command buttons. After the layout only entry 2 is -1; the
        // others have gone from -1 to 0, as have all the hover values.
        EXPECT_EQ(t.ButtonFlags[i], i == 2 ? -1 : 0) << i;
        EXPECT_EQ(t.ButtonHover[i], 0) << i;
    }
    EXPECT_EQ(f.tc.c.table.WealthBySeat, (std::array<std::int32_t, 4>{0, 0, 0, 0}));
    EXPECT_EQ(f.tc.c.props.ShutdownAfterSheet, 0);
    EXPECT_EQ(f.tc.c.props.SheetState, 0);
}

TEST(TableLayout, ZOrderOfTilesAndOfWhatIsBroughtToFront) {
    LaidOut f(1.0f);
    const SpriteLayer& pic1 = f.tc.c.controls.Pic1;
    // From the top: the indicators brought forward after the tiles, then tile 0, then 143 down to 1.
    std::vector<const Sprite*> top = {&f.Get("imgsezi", 1),   &f.Get("imgsezi", 0),
                                      &f.Get("lbwealth", -1), &f.Get("Imgwealth", -1),
                                      &f.Get("lblDifen", -1), &f.Get("imgBeishu", -1),
                                      &f.Get("Bird", -1),     &f.tc.c.controls.MJ_Image[0]};
    // Tile 0 is already in the list, so the loop adds 143 down to 1. Together with the seven
    // indicators above the tiles that makes 151 sprites.
    for (int i = 143; i >= 1; --i) top.push_back(&f.tc.c.controls.MJ_Image[i]);
    // Indexes grow towards the front, so count - 1 is the topmost sprite. Counting from that end
    // keeps the check independent of how many sprites lie below the tiles.
    const int count = pic1.SpriteCount();
    // Position k is compared with SpriteAt(count - 1 - k): k = 7 must be tile 0, k = 8 tile 143
    // and k = 150 tile 1. Sprites must follow one another without a gap, so a new control placed
    // among them fails here. ASSERT stops at the first mismatch, because one extra sprite would
    // shift all the later positions.
    for (std::size_t k = 0; k < top.size(); ++k)
        ASSERT_EQ(&pic1.SpriteAt(count - 1 - static_cast<int>(k)), top[k])
            << "position " << k << " from the top";

    // A larger value lies nearer the front. The checks below compare pairs only, so other sprites
    // may lie between the two.
    auto z = [&](const char* name, int index) { return pic1.ZOrderOf(f.Get(name, index)); };
    for (int i = 1; i <= 8; ++i) EXPECT_GT(z("AnNiu", i), z("AnNiu", i - 1)) << i;
    EXPECT_GT(z("Bank", -1), z("AnNiu", 8));
    EXPECT_GT(z("DN_Image", -1), z("Darno", -1));
    // Design order: the hot spots and the table name lie on the strip, the seconds on the clock.
    for (const char* over : {"Location", "imgword1", "imgword2"})
        EXPECT_GT(z(over, -1), z("imgLocation", -1));
    EXPECT_GT(z("Number", -1), z("Time_Img", -1));
}

TEST(TableLayout, ListBoxesKeepWholeRowsOfTheirFont) {
    struct Case {
        qreal points;
        float asked, got;
    };
    // A list box rounds the asked height down to whole rows but keeps at least one. At 9 points a
    // row is 13 high: 25.9 gives one row, 13, and 26 gives two. At 8 points a row is 12, so 25
    // gives 24 and 0 still gives 12. At 12 points 16 is less than one row and becomes 17.
    const Case cases[] = {
        {9, 13, 13}, {9, 12.15625f, 13}, {9, 25.9f, 13}, {9, 26, 26}, {8, 12.15625f, 12},
        {8, 25, 24}, {10.5, 15, 15},     {12, 16, 17},   {8, 0, 12},
    };
    for (const Case& c : cases) {
        WindowedLayer layer;
        WindowedControl& list = layer.Add("list", WindowedKind::ListBox);
        WindowedControl& text = layer.Add("text", WindowedKind::TextBox);
        // The font is set before the height, because the rounding needs the row height of the font
        // in force. LaidOut sets the message font before the layout for the same reason.
        list.SetFontSize(c.points);
        list.SetHeight(c.asked);
        text.SetHeight(c.asked);
        EXPECT_EQ(list.Height(), c.got) << c.points << " pt, asked " << c.asked;
        EXPECT_EQ(text.Height(), c.asked) << "a text box keeps what it is given";
    }
    QFont songTi(QStringLiteral("宋体"));
    songTi.setPointSizeF(9);
    // Checks the row height directly for a named font. These two values explain the message lines
    // in the golden lists, 13 high on the normal screen and 12 on the small one.
    EXPECT_EQ(ListRowHeight(songTi), 13);
    songTi.setPointSizeF(8);
    EXPECT_EQ(ListRowHeight(songTi), 12);
}

}  // namespace
}  // namespace tovrak
