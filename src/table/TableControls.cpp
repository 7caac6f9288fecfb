// The table window's controls as a model, in their design state, and the design pictures they carry.
#include "table/TableControls.h"

#include "table/DesignPictures.h"
#include "table/PictureTables.h"

namespace tovrak {

namespace {

const QColor kLightCyan(128, 255, 255);
const QColor kGreen(0, 255, 0);
const QColor kYellow(255, 255, 0);

QFont DesignFont(const QString& family, qreal points, bool bold = false) {
    QFont f(family);
    f.setPointSizeF(points);
    f.setBold(bold);
    return f;
}

const QString kSongTi = QStringLiteral("宋体");

// The design pictures the window carries by id.
constexpr int EastWindTileId = 201;  // the East wind lying before the own seat
constexpr int DieFaceOneId = 161;

void ImageLook(Sprite& s, float width, float height, bool visible, bool stretch, Pointer pointer) {
    s.SetStretch(stretch);
    s.Move(0, 0, width, height);
    s.SetMousePointer(pointer);
    s.SetVisible(visible);
}

Sprite& Image(SpriteLayer& layer, const char* name, float width, float height, bool visible, bool stretch,
              Pointer pointer = Pointer::Default) {
    Sprite& s = layer.AddImage(QString::fromLatin1(name));
    ImageLook(s, width, height, visible, stretch, pointer);
    return s;
}

// A control array with `designed` elements on the window, the ones after element 0 copies of it.
SpriteArray& ImageArray(SpriteLayer& layer, const char* name, float width, float height, bool visible,
                        bool stretch, Pointer pointer = Pointer::Default, int designed = 1) {
    SpriteArray& a = layer.AddImageArray(QString::fromLatin1(name));
    ImageLook(a[0], width, height, visible, stretch, pointer);
    for (int i = 1; i < designed; ++i) a.Load(i).SetVisible(visible);
    return a;
}

struct LabelLook {
    float width, height;
    bool visible;
    QColor fore;
    QFont font;
    QString caption;
    LabelAlignment alignment = LabelAlignment::Left;
    bool transparent = true;
    Pointer pointer = Pointer::Default;
};

void ApplyLabelLook(Sprite& s, const LabelLook& look) {
    s.Move(0, 0, look.width, look.height);
    s.SetForeColor(look.fore);
    s.SetFont(look.font);
    s.SetCaption(look.caption);
    s.SetAlignment(look.alignment);
    s.SetBackTransparent(look.transparent);
    s.SetMousePointer(look.pointer);
    s.SetVisible(look.visible);
}

Sprite& Label(SpriteLayer& layer, const char* name, const LabelLook& look) {
    Sprite& s = layer.AddLabel(QString::fromLatin1(name));
    ApplyLabelLook(s, look);
    return s;
}

SpriteArray& LabelArray(SpriteLayer& layer, const char* name, const LabelLook& look) {
    SpriteArray& a = layer.AddLabelArray(QString::fromLatin1(name));
    ApplyLabelLook(a[0], look);
    return a;
}

// The three rule labels, each with its rule as caption and tooltip.
SpriteArray& RuleLabels(SpriteLayer& layer) {
    SpriteArray& a =
        LabelArray(layer, "lbfont",
                   {179, 27, false, kYellow, DesignFont(QStringLiteral("楷体_GB2312"), 14.25, true),
                    QString(), LabelAlignment::Center});
    const QString rules[3] = {QStringLiteral("骰子点数加倍"), QStringLiteral("最少金币定倍数"),
                              QStringLiteral("个人金币数封顶")};
    for (int i = 0; i < 3; ++i) {
        Sprite& s = i == 0 ? a[0] : a.Load(i);
        s.SetCaption(rules[i]);
        s.SetToolTipText(rules[i]);
    }
    return a;
}

Sprite& WarehouseButton(SpriteLayer& layer) {
    Sprite& s = Image(layer, "Bank", 54, 31, false, true, Pointer::Hand);
    s.SetToolTipText(QStringLiteral("单击打开您的道具仓库"));
    return s;
}

WindowedControl& PictureBox(WindowedLayer& windows, const char* name, SpriteLayer& content, bool visible) {
    WindowedControl& w = windows.Add(QString::fromLatin1(name), WindowedKind::PictureBox);
    w.Move(0, 0, content.Width() * TwipsPerPixel, content.Height() * TwipsPerPixel);
    w.SetContent(content, TwipsPerPixel);
    w.SetVisible(visible);
    return w;
}

WindowedArray& MessageLines(WindowedLayer& windows) {
    WindowedArray& a = windows.AddArray(QStringLiteral("Sysmsg"), WindowedKind::ListBox, 2);
    for (int i = 0; i < 2; ++i) {
        a[i].SetBackColor(Qt::black);
        a[i].SetForeColor(QColor(128, 255, 128));
        a[i].Move(0, 13 * i, 281, 13);
    }
    return a;
}

WindowedControl& ChatBox(WindowedLayer& windows) {
    WindowedControl& w = windows.Add(QStringLiteral("Chat"), WindowedKind::TextBox);
    w.SetBackColor(Qt::black);
    w.SetForeColor(kLightCyan);
    w.Move(0, 0, 244, 18);
    return w;
}

WindowedControl& BrowserPaneWindow(WindowedLayer& windows, const char* name) {
    WindowedControl& w = windows.Add(QString::fromLatin1(name), WindowedKind::BrowserPane);
    w.Move(0, 0, 82, 80);
    return w;
}

}  // namespace

TableControls::TableControls()
    : SZ_Image(ImageArray(Form, "SZ_Image", 30, 30, true, true)),
      Skin(Image(Form, "Skin", 46, 220, false, false)),
      ImgIcon(Image(Form, "ImgIcon", 16, 16, false, true)),
      lcaption(Label(Form, "lcaption",
                     {120, 14, true, Qt::black, DesignFont(kSongTi, 9), QStringLiteral("Tolvan麻将")})),
      LbMove(Label(Form, "LbMove", {100, 20, true, Qt::black, DesignFont(kSongTi, 9), QString()})),
      ImgClose(ImageArray(Form, "ImgClose", 16, 16, true, false, Pointer::Hand, 4)),
      ImgMin(ImageArray(Form, "ImgMin", 16, 16, true, false, Pointer::Hand, 4)),
      Pic2Window(PictureBox(FormWindows, "Pic2", Pic2, false)),
      Pic1Window(PictureBox(FormWindows, "Pic1", Pic1, true)),
      Proponeself(Label(Pic1, "Proponeself", {113, 121, true, Qt::black, DesignFont(kSongTi, 9), QString()})),
      MJ_Image(ImageArray(Pic1, "MJ_Image", 52, 59, false, true)),
      imgLocation(Image(Pic1, "imgLocation", 394, 39, true, false)),
      Location(Label(Pic1, "Location", {161, 25, true, kGreen, DesignFont(kSongTi, 12), QString()})),
      imgword1(Image(Pic1, "imgword1", 57, 13, true, false, Pointer::Hand)),
      imgword2(Image(Pic1, "imgword2", 57, 13, true, false, Pointer::Hand)),
      Lbchat(Label(Pic1, "Lbchat",
                   {25, 33, true, Qt::black, DesignFont(kSongTi, 9), QString(), LabelAlignment::Left, true,
                    Pointer::Hand})),
      Darno(Image(Pic1, "Darno", 74, 130, false, true)),
      Tou(ImageArray(Pic1, "Tou", 87, 88, true, true)),
      Nid(LabelArray(Pic1, "Nid", {161, 25, true, kLightCyan, DesignFont(kSongTi, 12), QString()})),
      Cash(LabelArray(Pic1, "Cash", {161, 17, true, kLightCyan, DesignFont(kSongTi, 10.5), QString()})),
      Level(LabelArray(Pic1, "Level", {161, 17, true, kLightCyan, DesignFont(kSongTi, 10.5), QString()})),
      OK(ImageArray(Pic1, "OK", 51, 55, false, true)),
      imgKoupai(ImageArray(Pic1, "imgKoupai", 87, 31, false, false, Pointer::Hand, 2)),
      ZhiNan(Image(Pic1, "ZhiNan", 77, 77, false, true)),
      Host(Image(Pic1, "Host", 36, 36, false, true)),
      Zhuang(
          Label(Pic1, "Zhuang",
                {24, 24, false, kYellow, DesignFont(kSongTi, 14, true), QString(), LabelAlignment::Center})),
      Time_Img(Image(Pic1, "Time_Img", 80, 37, false, true)),
      Number(Label(
          Pic1, "Number",
          {24, 24, false, kGreen, DesignFont(kSongTi, 18), QStringLiteral("9"), LabelAlignment::Center})),
      lbfont(RuleLabels(Pic1)),
      Operation(ImageArray(Pic1, "Operation", 50, 71, true, false, Pointer::Hand)),
      // The choice tiles and the bubbles take the size their placing gives them: the bubbles' pictures come
      // at the full table's size at either scale, and the small screen shrinks them with the table.
      Chi(ImageArray(Pic1, "Chi", 38, 62, false, true, Pointer::Hand, 6)),
      Gang(ImageArray(Pic1, "Gang", 38, 62, false, true, Pointer::Hand, 5)),
      Speak(ImageArray(Pic1, "Speak", 135, 81, false, true, Pointer::Default, 3)),
      tsSpeak(ImageArray(Pic1, "tsSpeak", 135, 81, false, true, Pointer::Default, 3)),
      imgsezi(ImageArray(Pic1, "imgsezi", 24, 24, false, false, Pointer::Default, 2)),
      imgBeishu(Image(Pic1, "imgBeishu", 80, 29, false, false)),
      lblDifen(
          Label(Pic1, "lblDifen", {60, 28, false, kGreen, DesignFont(kSongTi, 18), QStringLiteral("1")})),
      Imgwealth(Image(Pic1, "Imgwealth", 80, 29, false, false)),
      lbwealth(
          Label(Pic1, "lbwealth", {60, 28, false, kGreen, DesignFont(kSongTi, 18), QStringLiteral("10")})),
      DN_Image(Image(Pic1, "DN_Image", 36, 56, false, true)),
      // The rolling dice take the size of the die pictures they are given.
      Sai_Image(ImageArray(Pic1, "Sai_Image", 30, 30, false, false, Pointer::Default, 2)),
      AnNiu(ImageArray(Pic1, "AnNiu", 50, 30, true, false, Pointer::Hand)),
      Bird(Image(Pic1, "Bird", 82, 80, true, true)),
      Bank(WarehouseButton(Pic1)),
      ImgProp(ImageArray(Pic1, "ImgProp", 60, 60, false, true, Pointer::Hand)),
      ImgShuffle(Image(Pic1, "ImgShuffle", 240, 40, false, true)),
      LblShuffle(
          Label(Pic1, "LblShuffle",
                {240, 28, false, kYellow, DesignFont(kSongTi, 14, true), QString(), LabelAlignment::Center})),
      LbProp(
          Label(Pic1, "LbProp",
                {300, 40, false, kYellow, DesignFont(kSongTi, 12, true), QString(), LabelAlignment::Center})),
      Sysmsg(MessageLines(Pic1Windows)),
      Chat(ChatBox(Pic1Windows)),
      WebBrowser1(BrowserPaneWindow(Pic1Windows, "WebBrowser1")),
      WebBrowser2(BrowserPaneWindow(Pic1Windows, "WebBrowser2")),
      WebBrowser1Pane(OpenNoBrowserPane()),
      WebBrowser2Pane(OpenNoBrowserPane()) {
    // The frame's colour shows around the table on a large screen; the felt's until the table has its
    // picture.
    Form.SetBackColor(QColor(0x2b, 0x1d, 0x12));
    Pic1.SetBackColor(QColor(0x1d, 0x5e, 0x3a));
    // The compass's design place; the layout sets only its Top, and the compass its Left when shown.
    ZhiNan.Move(9, 108);
    // The dealer marker keeps one place on the table; its wind stands beside it.
    Host.Move(8, 246);
    Zhuang.Move(58, 246);
    // The video hover area's design place (1920, 8400 twips).
    Proponeself.Move(128, 560);
    // The designed treasure box takes no clicks until the props plug-in places one.
    ImgProp[0].SetEnabled(false);
    // Only element 0 of each caption button is seen; the others hold its pictures.
    for (int i = 1; i <= 3; ++i) {
        ImgClose[i].SetVisible(false);
        ImgMin[i].SetVisible(false);
        ImgClose[i].SetMousePointer(Pointer::Default);
        ImgMin[i].SetMousePointer(Pointer::Default);
    }
}

void LoadDesignPictures(TableControls& t, PictureSource& source) {
    auto named = [&](const DesignPicture& d, auto& target) {
        const QImage picture = source.Picture(QString::fromLatin1(d.name));
        if (!picture.isNull()) target.SetPicture(0, picture);
    };
    // The table backgrounds are the largest pictures by far: each is read when first drawn or asked for,
    // so start-up reads neither and a large screen never reads the small one.
    for (auto [d, layer] :
         {std::pair{&DesignPictures::TableLarge, &t.Pic1}, {&DesignPictures::TableSmall, &t.Pic2}})
        layer->SetPicture(0, QSize(d->width, d->height),
                          [&source, name = QString::fromLatin1(d->name)] { return source.Picture(name); });
    named(DesignPictures::LocationStrip, t.imgLocation);
    named(DesignPictures::ReadyMark, t.OK[0]);
    named(DesignPictures::Clock, t.Time_Img);
    named(DesignPictures::DiceDoubling, t.imgBeishu);
    named(DesignPictures::WealthDoubling, t.Imgwealth);
    named(DesignPictures::Bird, t.Bird);
    named(DesignPictures::DealerMarker, t.Host);
    LoadGifResource(source, WarehouseButtonId, t.Bank);
    LoadGifResource(source, EastWindTileId, t.MJ_Image[0]);
    LoadGifResource(source, DieFaceOneId, t.SZ_Image[0]);
}

void BringBubblesToFront(TableControls& controls) {
    for (int i = 0; i <= 2; ++i) {
        if (controls.Speak[i].Visible()) controls.Speak[i].BringToFront();
        if (controls.tsSpeak[i].Visible()) controls.tsSpeak[i].BringToFront();
    }
}

}  // namespace tovrak
