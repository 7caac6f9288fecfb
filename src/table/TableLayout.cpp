// The one-time layout of the table window. Every design value is in pixels of the 1024 x 768 table, times
// ScaleX for left edges and widths and ScaleY for tops and heights, in single precision and unrounded; the
// few offsets added after scaling are the design's own and stay as they are.
#include "table/TableLayout.h"

#include "platform/PictureSource.h"
#include "table/PictureTables.h"
#include "table/TableControls.h"

namespace tovrak {

namespace {

struct Scale {
    float x, y;
    // The small screen: the one test the layout makes of the screen.
    bool Small() const { return x < 1; }
};

Scale ScaleOf(const TableView& v) {
    return {v.table.ScaleX, v.table.ScaleY};
}

}  // namespace

void LayoutTable1(const TableView& c) {
    TableControls& t = c.controls;
    PictureSource& pictures = c.pictureSource;
    const Scale s = ScaleOf(c);

    // The wild tile keeps its size and its offsets from the anchor on both screens.
    t.Darno.Move(932 * s.x, 110 * s.y);
    t.DN_Image.SetWidth(36);
    t.DN_Image.SetHeight(56);
    t.DN_Image.Move(t.Darno.Left() + 20, t.Darno.Top() + 59);
    t.DN_Image.BringToFront();
    t.DN_Image.SetVisible(false);

    t.Tou[0].Move(9 * s.x, 665 * s.y, 87 * s.x, 88 * s.y);
    for (int i = 1; i <= 3; ++i) {
        Sprite& avatar = t.Tou.Load(i);
        avatar.SetWidth(70 * s.x);
        avatar.SetHeight(62 * s.y);
        avatar.SetVisible(true);
    }
    t.Tou[1].Move(7 * s.x, 15 * s.y);
    t.Tou[2].Move(350 * s.x, 15 * s.y);
    t.Tou[3].Move(693 * s.x, 15 * s.y);

    for (int i = 1; i <= 8; ++i) {
        Sprite& button = t.AnNiu.Load(i);
        button.SetVisible(true);
        button.BringToFront();
    }
    for (int i = 0; i <= 8; ++i) {
        Sprite& button = t.AnNiu[i];
        button.SetWidth((i == 0 ? 50 : 60) * s.x);
        button.SetHeight(30 * s.y);
        // Entries 6 and 7 are the start button's second pair, which the button switches to itself.
        LoadGifResource(pictures, c.pictures.ButtonImageIds(i < 3 ? 2 * i : 2 * i + 2), button);
    }

    t.AnNiu[0].Move(573 * s.x, 730 * s.y);
    t.AnNiu[1].Move(648 * s.x, 699 * s.y);
    for (int i = 2; i <= 4; ++i) t.AnNiu[i].Move(t.AnNiu[i - 1].Left() + 70 * s.x, t.AnNiu[i - 1].Top());
    t.AnNiu[5].Move(t.AnNiu[1].Left(), t.AnNiu[1].Top() + 32 * s.y);
    for (int i = 6; i <= 8; ++i) t.AnNiu[i].Move(t.AnNiu[i - 1].Left() + 70 * s.x, t.AnNiu[i - 1].Top());

    for (int i = 1; i <= 3; ++i) {
        t.Nid.Load(i).SetVisible(true);
        t.Cash.Load(i).SetVisible(true);
        t.Level.Load(i).SetVisible(true);
        if (s.Small()) {
            t.Cash[i].SetFontSize(8);
            t.Level[i].SetFontSize(8);
            t.Level[0].SetFontSize(8);
        }
    }

    LayoutSeatLabels(c);

    for (int i = 1; i <= 3; ++i) t.OK.Load(i);
    t.OK[0].Move(460 * s.x, 610 * s.y);
    t.OK[1].Move(60 * s.x, 280 * s.y);
    t.OK[2].Move(460 * s.x, 110 * s.y);
    t.OK[3].Move(900 * s.x, 280 * s.y);

    // The artwork has no pictures for these ids, so both images keep their design state.
    LoadGifResource(pictures, c.pictures.KoupaiImageIds(0), t.imgKoupai[0]);
    LoadGifResource(pictures, c.pictures.KoupaiImageIds(2), t.imgKoupai[1]);
    t.imgKoupai[0].Move(450 * s.x, 500 * s.y);
    t.imgKoupai[1].Move(t.imgKoupai[0].Left() + t.imgKoupai[0].Width() + 40 * s.x, t.imgKoupai[0].Top());

    // Shrunk from its current size, once, since the layout runs once.
    if (s.Small()) {
        t.Bank.SetWidth(t.Bank.Width() * s.x);
        t.Bank.SetHeight(t.Bank.Height() * s.y);
    }
    t.Bank.Move(699 * s.x, 658 * s.y);
    t.Proponeself.Move(128 * s.x, 560 * s.y, 113 * s.x, 121 * s.y);
    t.Bank.SetVisible(true);
    t.Bank.BringToFront();
}

void LayoutSeatLabels(const TableView& c) {
    TableControls& t = c.controls;
    const Scale s = ScaleOf(c);
    struct Column {
        float left, nameTop, cashTop, levelTop;
    };
    static constexpr Column columns[4] = {
        {181, 700, 724, 744}, {165, 15, 40, 64}, {509, 15, 40, 64}, {852, 15, 40, 64}};
    for (int seat = 0; seat < 4; ++seat) {
        const Column& col = columns[seat];
        t.Nid[seat].SetTop(col.nameTop * s.y);
        t.Nid[seat].SetLeft(col.left * s.x);
        t.Cash[seat].SetTop(col.cashTop * s.y);
        t.Cash[seat].SetLeft(col.left * s.x);
        t.Level[seat].SetTop(col.levelTop * s.y);
        t.Level[seat].SetLeft(col.left * s.x);
    }
    t.Location.SetTop(668 * s.y);
    t.Location.SetLeft(760 * s.x);
    t.imgword1.Move(640 * s.x, 659 * s.y, 57 * s.x, 13 * s.y);
    t.imgword2.Move(640 * s.x, 675 * s.y, 57 * s.x, 13 * s.y);
    // Stretched, so the strip's picture follows its scaled size.
    t.imgLocation.SetStretch(true);
    t.imgLocation.Move(632 * s.x, 654 * s.y, 394 * s.x, 39 * s.y);
}

void LayoutTable2(const TableView& c) {
    TableControls& t = c.controls;
    PictureSource& pictures = c.pictureSource;
    const Scale s = ScaleOf(c);

    t.ZhiNan.SetVisible(false);
    t.ZhiNan.SetTop(110 * s.y);

    // The clock hangs under the anchor by the anchor's unscaled height.
    t.Time_Img.SetWidth(81 * s.x);
    t.Time_Img.SetHeight(38 * s.y);
    t.Time_Img.Move(t.Darno.Left() - 10 * s.x, t.Darno.Top() + t.Darno.Height() + 20 * s.y);
    t.Number.SetWidth(24 * s.x);
    t.Number.SetHeight(24 * s.y);
    t.Number.Move(t.Time_Img.Left() + 48 * s.x, t.Time_Img.Top() + 5 * s.y);
    if (s.Small()) {
        t.Time_Img.SetLeft(t.Darno.Left());
        t.Number.SetFontSize(12);
        t.Number.SetLeft(t.Time_Img.Left() + 48 * s.x + 2);
    }

    t.Operation[0].Move(358 * s.x, 461 * s.y);
    for (int i = 1; i <= 4; ++i) t.Operation.Load(i);
    for (int i = 0; i <= 4; ++i) {
        Sprite& button = t.Operation[i];
        button.SetWidth(50 * s.x);
        button.SetHeight(71 * s.y);
        LoadGifResource(pictures, c.pictures.ClaimButtonImageIds(3 * i), button);
        if (i > 0) {
            button.SetTop(t.Operation[0].Top());
            button.SetLeft(t.Operation[i - 1].Left() + t.Operation[0].Width());
        }
        button.SetEnabled(false);
        button.SetVisible(false);
    }

    // Every later tile lands on top; element 0 ends above them all.
    for (int i = 1; i < TileCount; ++i) t.MJ_Image.Load(i).BringToFront();
    t.MJ_Image[0].BringToFront();

    for (int i = 1; i <= 15; ++i) LoadGifResource(pictures, c.pictures.DiceImageIds(i), t.SZ_Image.Load(i));
    LoadGifResource(pictures, c.pictures.DiceImageIds(0), t.SZ_Image[0]);

    // A list box keeps whole rows: the second line takes the height the first one really got.
    WindowedControl& line0 = t.Sysmsg[0];
    WindowedControl& line1 = t.Sysmsg[1];
    line0.SetHeight(s.Small() ? (26 * s.y + 4) / 2 : 13);
    line1.SetHeight(line0.Height());
    line0.SetTop(s.Small() ? 696 * s.y - 2 : 696);
    line1.SetTop(line0.Top() + line0.Height());
    t.Lbchat.Move(594 * s.x, 694 * s.y, 25 * s.x, 33 * s.y);

    line0.SetWidth(281 * s.x);
    line0.SetLeft(312 * s.x);
    line1.SetWidth(line0.Width());
    line1.SetLeft(line0.Left());
    line0.SetVisible(true);
    line1.SetVisible(true);

    t.FormFontSize = 10;

    t.Chat.SetVisible(true);
    t.Chat.Move(318 * s.x, 729 * s.y, 244 * s.x, 18 * s.y);

    t.Bird.Move(936 * s.x, 680 * s.y, 82 * s.x, 80 * s.y);
    t.Bird.BringToFront();
    t.Bird.SetVisible(true);
    t.WebBrowser1.SetVisible(false);
    t.WebBrowser1.SetTop(t.Bird.Top() + 2);
    t.WebBrowser1.SetLeft(t.Bird.Left() + 2);
    t.WebBrowser1.SetWidth(82 * s.x);
    t.WebBrowser1.SetHeight(80 * s.y);

    const float factorShift = s.Small() ? 8 : 0;
    t.imgBeishu.Move(906 * s.x, 145 * s.y);
    t.imgBeishu.BringToFront();
    t.imgBeishu.SetVisible(false);
    t.lblDifen.SetLeft(958 * s.x + factorShift);
    t.lblDifen.SetTop(145 * s.y);
    t.lblDifen.BringToFront();
    t.lblDifen.SetVisible(false);

    t.Imgwealth.Move(906 * s.x, 176 * s.y);
    t.Imgwealth.BringToFront();
    t.Imgwealth.SetVisible(false);
    t.lbwealth.SetLeft(958 * s.x + factorShift);
    t.lbwealth.SetFontSize(18);
    t.lbwealth.SetTop(176 * s.y);
    t.lbwealth.BringToFront();
    t.lbwealth.SetVisible(false);

    t.imgsezi[0].Move(918 * s.x, (s.Small() ? 110 : 115) * s.y);
    t.imgsezi[1].Move(950 * s.x + (s.Small() ? 5 : 0), (s.Small() ? 110 : 115) * s.y);
    for (int i = 0; i <= 1; ++i) {
        t.imgsezi[i].BringToFront();
        t.imgsezi[i].SetVisible(false);
    }

    t.lblDifen.SetFontSize(18);

    const float ruleTops[3] = {280, 312, 344};
    for (int i = 0; i <= 2; ++i) {
        t.lbfont[i].SetVisible(false);
        t.lbfont[i].SetTop(ruleTops[i] * s.y);
    }
    for (int i = 0; i <= 2; ++i) t.lbfont[i].SetLeft(424 * s.x - (s.Small() ? 10 : 0));

    c.table.WealthBySeat.fill(0);
}

}  // namespace tovrak
