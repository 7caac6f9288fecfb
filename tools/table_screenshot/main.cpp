// Developer tool: writes what the table window shows, laid out at both scales, as PNG files a person can
// judge: a table waiting for its players, a freshly built wall, and a hand in play.
// Usage: table_screenshot OUT_FOLDER
#include <QApplication>
#include <QDir>
#include <QListWidget>
#include <cmath>
#include <cstdio>

#include "platform/QtServices.h"
#include "platform/SystemClock.h"
#include "table/NewHandReset.h"
#include "table/TableLayout.h"
#include "window/Client.h"
#include "window/MainForm.h"
#include "window/StartUp.h"

namespace tovrak {
namespace {

enum class Scene { Ready, Wall, Play };

float Round(float v) {
    return std::nearbyint(v);
}

// What start-up does before and around the layout, for a screen of the given size.
void LayOut(Client& c, MainForm& form, int screenWidth, int screenHeight) {
    FitToScreen(c, form, screenWidth, screenHeight);
    InitImageIds(c.pictures, c.table.ScaleX);
    LayoutTable1(c);
    ShowTableName(c, QStringLiteral("欢乐一号桌"));
    LayoutTable2(c);
}

void SeatPlayers(Client& c) {
    TableControls& t = c.controls;
    const QString names[4] = {QStringLiteral("东风小王"), QStringLiteral("南山老李"),
                              QStringLiteral("西湖雅客"), QStringLiteral("北斗星")};
    const QString coins[4] = {QStringLiteral("12800"), QStringLiteral("3560"), QStringLiteral("88000"),
                              QStringLiteral("960")};
    const QString levels[4] = {QStringLiteral("雀士"), QStringLiteral("新手"), QStringLiteral("雀圣"),
                               QStringLiteral("雀侠")};
    const int faces[4] = {2, 13, 7, 16};
    for (int seat = 0; seat < 4; ++seat) {
        LoadGifResource(*c.pictureSource, c.pictures.AvatarImageIds(faces[seat]), t.Tou[seat]);
        t.Nid[seat].SetCaption(names[seat]);
        t.Cash[seat].SetCaption(coins[seat]);
        t.Level[seat].SetCaption(levels[seat]);
    }
    c.window->Sysmsg(0).AddItem(QStringLiteral("欢迎来到欢乐一号桌！"));
    c.window->Sysmsg(1).AddItem(QStringLiteral("南山老李：大家好，祝各位好运！"));
}

// The wall as the new-hand reset lays it and the wall build shows it, with the lying back of each side.
void BuildWall(Client& c) {
    ResetHandData(c);
    ResetTableAndBuildWall(c);
    ResetSeats(c);
    for (int i = 0; i < TileCount; ++i) SetTileImage(c, i, LyingBackPicture(i / 36));
}

void ShowWildTileAndCompass(Client& c, int wildCode) {
    TableControls& t = c.controls;
    LoadGifResource(*c.pictureSource, c.pictures.TileImageIds(TilePicture(0, wildCode)), t.DN_Image);
    t.DN_Image.SetVisible(true);
    LoadGifResource(*c.pictureSource, c.pictures.CompassImageIds(BitIndex(Wind::East)), t.ZhiNan);
    if (c.table.ScaleX != 1.0f) t.ZhiNan.SetLeft(8);
    t.ZhiNan.SetVisible(true);
}

// A hand under way: the deal and some discards taken from the front of the wall, the own hand face up with
// its fresh tile set apart, the others' hands standing, the rivers, the clock and two claim buttons lit.
void PlayHand(Client& c) {
    TableControls& t = c.controls;
    const float sx = c.table.ScaleX, sy = c.table.ScaleY;
    int front = 40;
    auto take = [&] {
        const int i = front;
        front = (front + 1) % TileCount;
        return i;
    };
    auto size = [&](float w, float h) { return std::pair{Round(w * sx), Round(h * sy)}; };

    const int own[14] = {0x41, 0x42, 0x43, 0x47, 0x47, 0x23, 0x24, 0x25, 0x85, 0x86, 0x88, 0x11, 0x11, 0x15};
    const auto [ow, oh] = size(48, 78);
    for (int v = 4; v < 18; ++v) {
        Sprite& tile = t.MJ_Image[take()];
        SetTileImage(c, tile.Index(), TilePicture(OwnHandViewSet, own[v - 4]));
        tile.Move(Round(19 * sx) + v * ow + (v == 17 ? ow / 2 : 0), Round(564 * sy), ow, oh);
        tile.BringToFront();
    }
    const auto [sw, sh] = size(35, 66);
    const auto [tw, th] = size(36, 50);
    for (int v = 4; v < 17; ++v) {
        Sprite& left = t.MJ_Image[take()];
        SetTileImage(c, left.Index(), StandingBackPicture(1));
        left.Move(Round(163 * sx) - 5 * v * sx, Round(192 * sy) + v * sw * 0.5f, sw, sh);
        left.BringToFront();
        Sprite& top = t.MJ_Image[take()];
        SetTileImage(c, top.Index(), StandingBackPicture(2));
        top.Move(Round(842 * sx) - v * tw, Round(122 * sy), tw, th);
        Sprite& right = t.MJ_Image[take()];
        SetTileImage(c, right.Index(), StandingBackPicture(3));
        right.Move(Round(942 * sx) - 5 * (v + 1) * sx, Round(560 * sy) - (v + 1) * sw * 0.5f, sw, sh);
        right.SendToBack();
    }

    // The rivers: own to the right, left downwards, top to the left, right upwards.
    const int discards[4][6] = {{0x49, 0x81, 0x14, 0x29, 0x17, 0x01},
                                {0x13, 0x89, 0x21, 0x46, 0x12, 0},
                                {0x49, 0x16, 0x87, 0x22, 0x17, 0},
                                {0x12, 0x28, 0x44, 0x84, 0x15, 0}};
    for (int seat = 0; seat < 4; ++seat) {
        for (int k = 0; k < 6 && discards[seat][k]; ++k) {
            Sprite& tile = t.MJ_Image[take()];
            const int code = discards[seat][k];
            const int picture = code < 0x10 ? FlowerPicture(seat, code) : TilePicture(seat, code);
            SetTileImage(c, tile.Index(), picture);
            switch (seat) {
                case 0: {
                    const auto [w, h] = size(36, 50);
                    tile.Move(Round(358 * sx) + k * w, Round(438 * sy), w, h);
                    tile.SendToBack();
                    break;
                }
                case 1: {
                    const auto [w, h] = size(48, 35);
                    tile.Move(Round(287 * sx) - 5 * k * sx, Round(238 * sy) + k * Round(h - 17 * sy), w, h);
                    tile.BringToFront();
                    break;
                }
                case 2: {
                    const auto [w, h] = size(30, 36);
                    tile.Move(Round(635 * sx) - k * w, Round(238 * sy), w, h);
                    tile.BringToFront();
                    break;
                }
                default: {
                    const auto [w, h] = size(48, 35);
                    tile.Move(Round(758 * sx) - 5 * k * sx, Round(438 * sy) - k * Round(h - 17 * sy), w, h);
                    tile.SendToBack();
                    break;
                }
            }
        }
    }

    t.Number.SetCaption(QStringLiteral("8"));
    for (Sprite* s : {&t.Time_Img, &t.Number}) {
        s->SetVisible(true);
        s->BringToFront();
    }
    for (const int button : {1, 4}) {
        Sprite& claim = t.Operation[button];
        LoadGifResource(*c.pictureSource, c.pictures.ClaimButtonImageIds(3 * button + (button == 1 ? 1 : 0)),
                        claim);
        claim.SetEnabled(true);
        claim.SetVisible(true);
        claim.BringToFront();
    }
}

// Before a hand: three players are ready, the table's rules and doublings are shown.
void WaitForPlayers(Client& c) {
    TableControls& t = c.controls;
    for (int seat : {1, 2, 3}) t.OK[seat].SetVisible(true);
    for (int i = 0; i < 3; ++i) t.lbfont[i].SetVisible(true);
    LoadGifResource(*c.pictureSource, c.pictures.SmallDiceImageIds(2), t.imgsezi[0]);
    LoadGifResource(*c.pictureSource, c.pictures.SmallDiceImageIds(2), t.imgsezi[1]);
    t.lblDifen.SetCaption(QStringLiteral("2"));
    t.lbwealth.SetCaption(QStringLiteral("10"));
    for (Sprite* s : {&t.imgsezi[0], &t.imgsezi[1], &t.imgBeishu, &t.lblDifen, &t.Imgwealth, &t.lbwealth})
        s->SetVisible(true);
}

bool Shoot(const QString& folder, int width, int height, Scene scene, const char* sceneName) {
    SystemClock clock;
    QtProgramExit exit;
    QtMessageBoxes boxes;
    Random random(1);
    Runtime runtime(clock, exit, boxes, random, QCoreApplication::applicationDirPath());
    Client c(runtime);
    MainForm form(c);
    LayOut(c, form, width, height);
    SeatPlayers(c);
    if (scene == Scene::Ready) WaitForPlayers(c);
    if (scene != Scene::Ready) {
        BuildWall(c);
        ShowWildTileAndCompass(c, 0x85);
    }
    if (scene == Scene::Play) PlayHand(c);
    const QString file = QDir(folder).filePath(
        QStringLiteral("table-%1x%2-%3.png").arg(width).arg(height).arg(QString::fromLatin1(sceneName)));
    if (!form.grab().save(file)) {
        std::fprintf(stderr, "table_screenshot: cannot write %s\n", qPrintable(file));
        return false;
    }
    std::printf("%s\n", qPrintable(file));
    return true;
}

}  // namespace
}  // namespace tovrak

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: table_screenshot OUT_FOLDER\n");
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    if (!QDir().mkpath(folder)) return 1;
    using tovrak::Scene;
    bool ok = true;
    for (const QSize screen : {QSize(1024, 768), QSize(800, 600)}) {
        ok = tovrak::Shoot(folder, screen.width(), screen.height(), Scene::Ready, "ready") && ok;
        ok = tovrak::Shoot(folder, screen.width(), screen.height(), Scene::Wall, "wall") && ok;
        ok = tovrak::Shoot(folder, screen.width(), screen.height(), Scene::Play, "play") && ok;
    }
    return ok ? 0 : 1;
}
