// The table window's design state: what is shown, the picture boxes in twips, and the design pictures.
#include "table/TableControls.h"

#include <gtest/gtest.h>

#include "support/TestClient.h"
#include "table/DesignPictures.h"

namespace tovrak {
namespace {

TEST(TableControls, DesignState) {
    TableControls t;
    EXPECT_TRUE(t.Pic1Window.Visible());
    EXPECT_EQ(t.Pic1Window.Width(), 1024 * 15);
    EXPECT_EQ(t.Pic1Window.Height(), 768 * 15);
    EXPECT_FALSE(t.Pic2Window.Visible());
    EXPECT_EQ(t.Pic2.Width(), 800);
    EXPECT_EQ(t.Pic2Window.Height(), 600 * 15);

    // Shown at design: avatars, command buttons, labels, the strip and its hot spots, the mascot, element 0
    // of the claim buttons; everything that shows game state is hidden.
    for (const char* shown : {"Tou", "AnNiu", "Nid", "Cash", "Level", "Location", "imgword1", "imgword2",
                              "imgLocation", "Lbchat", "Bird", "Operation"})
        EXPECT_TRUE((*t.Pic1.Find(shown))[0].Visible()) << shown;
    for (const char* hidden :
         {"Darno", "DN_Image", "OK", "imgKoupai", "Bank", "ZhiNan", "Time_Img", "Number", "lbfont", "imgsezi",
          "imgBeishu", "lblDifen", "Imgwealth", "lbwealth", "MJ_Image"})
        EXPECT_FALSE((*t.Pic1.Find(hidden))[0].Visible()) << hidden;
    // The arrays designed with more than one element.
    EXPECT_EQ(t.lbfont.UBound(), 2);
    EXPECT_EQ(t.imgsezi.UBound(), 1);
    EXPECT_EQ(t.imgKoupai.UBound(), 1);
    EXPECT_EQ(t.Sysmsg.UBound(), 1);
    EXPECT_THROW(t.Sysmsg[2], RuntimeError);

    EXPECT_EQ(t.Nid[0].ForeColor(), QColor(128, 255, 255));
    EXPECT_TRUE(t.Nid[0].BackTransparent());
    EXPECT_EQ(t.Location.ForeColor(), QColor(0, 255, 0));
    EXPECT_EQ(t.Number.Caption(), QStringLiteral("9"));
    EXPECT_EQ(t.Number.Alignment(), LabelAlignment::Center);
    EXPECT_EQ(t.lbwealth.Caption(), QStringLiteral("10"));
    EXPECT_EQ(t.lbfont[0].Caption(), QStringLiteral("骰子点数加倍"));
    EXPECT_EQ(t.lbfont[0].Font().family(), QStringLiteral("楷体_GB2312"));
    EXPECT_EQ(t.Sysmsg[0].ForeColor(), QColor(128, 255, 128));
    EXPECT_EQ(t.Sysmsg[1].BackColor(), QColor(Qt::black));
    EXPECT_EQ(t.Chat.ForeColor(), QColor(128, 255, 255));
    EXPECT_EQ(t.AnNiu[0].MousePointer(), Pointer::Hand);
    EXPECT_EQ(t.Lbchat.MousePointer(), Pointer::Hand);
    EXPECT_EQ(t.WebBrowser1Pane->Widget(), nullptr) << "no browser until the window makes one";
}

TEST(TableControls, DesignPictures) {
    test::TestClient tc;
    tc.LoadDesignPictures();
    TableControls& t = tc.c.controls;
    EXPECT_EQ(t.Pic1.Picture().size(), QSize(1024, 768));
    EXPECT_EQ(t.Pic2.Picture().size(), QSize(800, 600));
    struct Case {
        const Sprite& sprite;
        DesignPicture picture;
    };
    for (const Case& c : {Case{t.imgLocation, DesignPictures::LocationStrip},
                          {t.OK[0], DesignPictures::ReadyMark},
                          {t.Time_Img, DesignPictures::Clock},
                          {t.imgBeishu, DesignPictures::DiceDoubling},
                          {t.Imgwealth, DesignPictures::WealthDoubling},
                          {t.Bird, DesignPictures::Bird}}) {
        EXPECT_EQ(c.sprite.Picture().pixel(1, 1), test::FakePictureSource::ColourOf(c.picture.name).rgb())
            << c.picture.name;
    }
    // Stretched pictures keep the design size; the panels take their picture's.
    EXPECT_EQ(t.OK[0].Rect(), QRectF(0, 0, 51, 55));
    EXPECT_EQ(t.imgBeishu.Rect(), QRectF(0, 0, 80, 29));
    EXPECT_EQ(t.Bank.PictureId(), WarehouseButtonId);
    EXPECT_EQ(t.MJ_Image[0].PictureId(), 201);
    EXPECT_EQ(t.SZ_Image[0].PictureId(), 161);
}

}  // namespace
}  // namespace tovrak
