// The four short animations that open a hand: the wall shown stack by stack, the seat draw that turns up the
// own wind, the two rolls of the dice, and the compass. Each runs to its end inside the call.
#include "actions/HandStartAnimations.h"

#include <QDebug>
#include <algorithm>
#include <exception>

#include "client/Client.h"
#include "client/Traps.h"
#include "client/Waits.h"
#include "platform/Arith.h"
#include "protocol/LobbyLink.h"
#include "sound/SoundPlayback.h"
#include "table/Helpers.h"

namespace tovrak {

namespace {

void CopyPicture(Sprite& to, const Sprite& from) {
    to.SetPicture(from.PictureId(), from.Picture());
}

void ClearPerHandLists(TableState& t) {
    t.FaceDownImages.fill(0);
    t.FaceDownTiles.fill(0);
    t.FaceDownSeats.fill(0);
    t.FaceDownCount = 0;
    t.GangCountBySeat.fill(0);
    t.GangLog.count = 0;
    t.ResultFrameCount = 0;
    t.RevealImages.fill(0);
    t.RevealTiles.fill(0);
    t.RevealCount = 0;
}

void BuildWallStepByStep(Client& c) {
    PlayEffect(c.sound, Sound::Shuffle);
    SpriteArray& tiles = c.controls.MJ_Image;
    // Stack 0 of each side gets the side's lying back, in this order; every later stack copies it.
    static constexpr int StackZero[8] = {1, 0, 37, 36, 73, 72, 108, 109};
    for (const int image : StackZero) SetTileImage(c.View(), image, LyingBackPicture(image / 36));

    for (int k = 1; k <= 17; ++k) {
        for (const int from : StackZero) {
            Sprite& tile = tiles[from + 2 * k];
            CopyPicture(tile, tiles[from]);
            tile.SetVisible(true);
        }
        // The treasure boxes of the last hand stay above the wall.
        SpriteArray& boxes = c.controls.ImgProp;
        for (int i = 0; i <= boxes.UBound(); ++i)
            if (boxes.Exists(i)) boxes[i].BringToFront();
        WaitSeconds(c.rt, 0.01f);
    }

    PostToLobby(c.lobby, LobbyHandStarted);
    ClearPerHandLists(c.table);
}

void ShowDice(Client& c, int first, int second) {
    SpriteArray& dice = c.controls.Sai_Image;
    SpriteArray& store = c.controls.SZ_Image;
    CopyPicture(dice[0], store[first]);
    CopyPicture(dice[1], store[second]);
}

// One roll: 21 to 25 frames of tumbling dice, the last one replaced by the two faces.
void Roll(Client& c, std::int16_t a, std::int16_t b) {
    constexpr int TumblingFrames = 6;
    const int n = c.rt.random.Below(5) + 20;
    for (int j = 0; j <= n; ++j) {
        const int first = c.rt.random.Below(10) + TumblingFrames;
        const int second = c.rt.random.Below(10) + TumblingFrames;
        ShowDice(c, first, second);
        if (j == n) ShowDice(c, DieFace(a), DieFace(b));
        WaitSeconds(c.rt, 0.002f);
    }
}

void ShowBothDice(Client& c, bool on) {
    for (int i = 0; i < 2; ++i) c.controls.Sai_Image[i].SetVisible(on);
}

}  // namespace

int DieFace(int value) {
    return std::clamp(value, 1, 6) - 1;
}

void AnimateWallBuild(Client& c) {
    TrappedToLobby(c, "the wall build", [&] { BuildWallStepByStep(c); });
}

void AnimateSeatDraw(Client& c, std::uint8_t windIndex) {
    TableState& t = c.table;
    PlayEffect(c.sound, Sound::Draw);
    const WindowedControl& table = c.controls.Pic1Window;
    const float x0 = table.Width() / TwipsPerPixel / 2 - 2 * t.TileWidth[OwnSeat];
    const auto y =
        static_cast<float>(RoundHalfEven(table.Height() / TwipsPerPixel / 2 - t.TileHeight[OwnSeat]));
    for (int i = 0; i < 4; ++i) {
        Sprite& tile = c.controls.MJ_Image[i];
        tile.Move(x0 + i * t.TileWidth[OwnSeat], y, t.TileWidth[OwnSeat], t.TileHeight[OwnSeat]);
        SetTileImage(c.View(), i, StandingBackPicture(0));
    }
    SleepSeconds(c.rt, 0.5f);
    const int k = c.rt.random.Below(4);
    // The large upright tiles of the winds run from 144 East to 147 North, against the wind index.
    SetTileImage(c.View(), k, TilePicture(OwnHandViewSet, 0x14) - windIndex);
    SleepSeconds(c.rt, 0.5f);
    for (int i = 0; i < 4; ++i) c.controls.MJ_Image[i].SetVisible(false);
}

void AnimateDice(Client& c, int /*dealerSeat*/, std::array<std::int16_t, 4>& dice) {
    PlayEffect(c.sound, Sound::Dice);
    for (int i : {0, 1})
        if (dice[i] == 0) dice[i] = 1;
    const float sx = c.table.ScaleX, sy = c.table.ScaleY;
    c.controls.Sai_Image[0].Move(400 * sx, 344 * sy);
    c.controls.Sai_Image[1].Move(560 * sx, 344 * sy);
    ShowBothDice(c, true);
    Roll(c, dice[0], dice[1]);
    SleepSeconds(c.rt, 0.6f);
    ShowBothDice(c, false);

    SleepSeconds(c.rt, 0.6f);
    PlayEffect(c.sound, Sound::Dice);
    ShowBothDice(c, true);
    for (int i : {2, 3})
        if (dice[i] == 0) dice[i] = 1;
    Roll(c, dice[2], dice[3]);
    SleepSeconds(c.rt, 0.6f);
    ShowBothDice(c, false);
}

void ShowCompass(Client& c) {
    SeatState& own = c.table.Own();
    Sprite& compass = c.controls.ZhiNan;
    if (own.Wind == 0) own.Wind = Wind::North;
    // A wind the compass has no dial for leaves the dial it shows.
    IgnoringErrors(
        [&] { LoadGifResource(*c.pictureSource, c.pictures.CompassImageIds(BitIndex(own.Wind)), compass); });
    compass.SetVisible(true);
    if (c.table.ScaleX != 1.0f) compass.SetLeft(8);
}

}  // namespace tovrak
