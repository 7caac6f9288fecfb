// The player's hand on the table: hover over the tile images and the bare table, and tile clicks.
#include "window/OwnTiles.h"

#include "actions/ClaimButtons.h"
#include "actions/OwnTurn.h"
#include "actions/TurnClock.h"
#include "client/Client.h"
#include "client/Traps.h"
#include "client/WindowServices.h"
#include "protocol/LobbyLink.h"
#include "table/HandSort.h"
#include "table/Helpers.h"
#include "table/PictureTables.h"
#include "window/CommandButtons.h"
#include "window/Countdowns.h"

namespace tovrak {

namespace {

// How far the hovered tile rises, in pixels on both screen sizes.
constexpr int RaiseStep = 10;
constexpr int ActionTimedOut = 3;
constexpr int ActionActing = 2;

Sprite& SlotImage(Client& c, int slot) {
    return c.controls.MJ_Image[c.table.Own().Slots[slot].Image];
}

bool Raised(const Client& c, const Sprite& tile) {
    return tile.Top() == c.table.Own().HandY - RaiseStep;
}

void ShowPointer(Sprite& tile, Pointer p) {
    if (tile.MousePointer() != p) tile.SetMousePointer(p);
}

void RestoreKoupaiPictures(Client& c) {
    SpriteArray& koupai = c.controls.imgKoupai;
    if (!koupai[0].Visible()) return;
    for (int k = 0; k < 2; ++k) {
        if (!c.form.KoupaiHover[k]) continue;
        // The table names no embedded picture for either: the pictures stay, only the flags clear.
        LoadGifResource(*c.pictureSource, c.pictures.KoupaiImageIds(2 * k), koupai[k]);
        c.form.KoupaiHover[k] = 0;
    }
}

int NormalButtonPicture(const Client& c, int k) {
    return c.pictures.ButtonImageIds(ButtonPictureIndex(c, k, false));
}

void DiscardClick(Client& c, int index) {
    SchedulerState& s = c.scheduler;
    s.TimeoutCount = 0;
    s.ActionState = ActionActing;
    c.table.DiscardDue = 0;
    StopTurnCountdown(c);
    HideClock(c);
    // A discard while the own turn offered claims declines them.
    SendPassRequest(c);
    ResetClaimButtons(c, ClaimReset::Plain | ClaimReset::Hide | ClaimReset::Disable);
    DiscardOwnSlot(c, FindHandSlot(c.table, index));
}

// "P goes to Q": image p takes image q's place, its size kept.
void MoveToPlaceOf(Client& c, int p, int q) {
    const Sprite& to = c.controls.MJ_Image[q];
    c.controls.MJ_Image[p].Move(to.Left(), to.Top());
}

// Image p goes to the back when image `tested` lies on the top side of the wall, which is drawn over it.
void BackIfTopSide(Client& c, int p, int tested) {
    if (tested / 36 == 2) c.controls.MJ_Image[p].SendToBack();
}

// Closes the wall up around wall tile x, the i-th of the reveal list, as it is lifted out.
void CloseWallAround(Client& c, int x, int i) {
    const TableState& t = c.table;
    const int w = t.WallBack, f = t.WallFront, e = t.IndicatorImage;
    const bool wOdd = w % 2 != 0, xOdd = x % 2 != 0;
    if (i >= 2) {
        if (xOdd && f != x && t.RevealImages[CheckedIndex(i - 1, 0, 4, "reveal list")] > 0) {
            const int before = (x + 143) % TileCount;
            MoveToPlaceOf(c, before, x);
            BackIfTopSide(c, before, x);
        }
        return;
    }
    if (!xOdd) {
        if (!wOdd) MoveToPlaceOf(c, e, w);
        return;
    }
    if (wOdd) {
        MoveToPlaceOf(c, e, w);
        BackIfTopSide(c, e, w);
    } else if (t.RevealImages[0] > 0) {
        MoveToPlaceOf(c, e, w);
        MoveToPlaceOf(c, w, (w + 1) % TileCount);
        BackIfTopSide(c, w, w);
    } else {
        MoveToPlaceOf(c, e, x);
        BackIfTopSide(c, e, x);
    }
}

// After a hu: a face-down concealed gang tile of another seat, or one of the next wall tiles, turns up.
void RevealClick(Client& c, int index) {
    TableState& t = c.table;
    if (t.Winner < 0 || t.Winner > 3) return;

    bool done = false;
    IgnoringErrors([&] {
        for (int i = 0; i < t.FaceDownCount; ++i) {
            if (t.FaceDownImages[CheckedIndex(i, 0, 15, "face-down list")] != index) continue;
            SetTileImage(c.View(), index, TilePicture(t.FaceDownSeats[i], t.FaceDownTiles[i]));
            t.FaceDownImages[i] = -1;
            done = true;
            return;
        }
    });
    if (done) return;

    int i = -1;
    IgnoringErrors([&] {
        for (int k = 0; k < t.RevealCount; ++k)
            if (t.RevealImages[CheckedIndex(k, 0, 4, "reveal list")] == index) {
                i = k;
                return;
            }
    });
    if (i < 0) return;
    const std::int16_t tile = t.RevealTiles[i];
    IgnoringErrors([&] { CloseWallAround(c, index, i); });
    IgnoringErrors([&] { SetTileImage(c.View(), index, TilePicture(OwnSeat, tile)); });
    IgnoringErrors([&] {
        c.controls.MJ_Image[index].Move((400 + 45 * i) * t.ScaleX, 340 * t.ScaleY, 45 * t.ScaleX,
                                        60 * t.ScaleY);
    });
    t.RevealImages[i] = -1;
}

}  // namespace

void MJ_Image_MouseMove(Client& c, int index) {
    IgnoringErrors([&] {
        Sprite& tile = c.controls.MJ_Image[index];
        const SeatState& own = c.table.Own();
        const bool hover = tile.Top() >= own.HandY - RaiseStep && !c.modes.ObserverMode &&
                           c.form.ButtonFlags[CommandButton::Start] == -1;
        if (!hover || !CanDiscard(c.table, index)) {
            ShowPointer(tile, Pointer::Default);
            return;
        }
        ShowPointer(tile, Pointer::Hand);
        if (tile.Top() != own.HandY) return;
        const ConcealedRow row = OwnConcealedRow(c.table);
        for (int i = row.first; i < row.end; ++i) {
            Sprite& other = SlotImage(c, i);
            if (Raised(c, other)) other.Move(other.Left(), own.HandY);
        }
        tile.Move(tile.Left(), own.HandY - RaiseStep);
    });
    IgnoringErrors([&] { RestoreKoupaiPictures(c); });
}

void MJ_Image_MouseDown(Client& c, int index, int button) {
    TableState& t = c.table;
    if (c.scheduler.ActionState == ActionTimedOut || !c.connection.TableActive) return;
    TrappedToLobby(c, "the tile click", [&] {
        const bool mayGo = CanDiscard(t, index);
        // A discard the server would not expect (the row does not hold 3n + 2 tiles) is not made at all, so
        // the table never shows a discard the server has not heard of.
        if (mayGo && t.DiscardDue == -1 && DiscardTestPasses(t))
            DiscardClick(c, index);
        else if (!mayGo && button == MouseButton::Right && c.controls.Operation[ClaimButton::Pass].Visible())
            PassOnOffer(c);
    });
    RevealClick(c, index);
}

void Pic1_MouseMove(Client& c, int /*button*/, int /*shift*/, float x, float y) {
    for (int k = 0; k < CommandButton::Count; ++k) {
        IgnoringErrors([&] {
            if (!c.form.ButtonHover[k]) return;
            c.form.ButtonHover[k] = 0;
            LoadGifResource(*c.pictureSource, NormalButtonPicture(c, k), c.controls.AnNiu[k]);
        });
    }
    IgnoringErrors([&] {
        if (c.form.ButtonFlags[CommandButton::Start] != -1 || c.modes.ObserverMode) return;
        SeatState& own = c.table.Own();
        if (own.FirstConcealedSlot + own.ConcealedCount - 1 > SlotCount - 1)
            own.ConcealedCount = static_cast<std::int16_t>(SlotCount - own.FirstConcealedSlot);
        const ConcealedRow row = OwnConcealedRow(c.table);
        for (int i = row.first; i < row.end; ++i) {
            Sprite& tile = SlotImage(c, i);
            if (!Raised(c, tile)) continue;
            // The strip the raised tile left below it still counts as the tile.
            const bool under = tile.Left() < x && x < tile.Left() + tile.Width() && tile.Top() < y &&
                               y < tile.Top() + tile.Height() + RaiseStep;
            if (under) continue;
            tile.Move(tile.Left(), own.HandY);
            break;
        }
    });
    IgnoringErrors([&] { c.window->HideInformation(); });
    IgnoringErrors([&] { RestoreKoupaiPictures(c); });
    IgnoringErrors([&] {
        if (!c.form.BankHover) return;
        c.form.BankHover = 0;
        LoadGifResource(*c.pictureSource, WarehouseButtonId, c.controls.Bank);
    });
}

void InstallOwnTileEvents(Client& c) {
    SpriteEvents& tiles = c.controls.MJ_Image.events;
    tiles.MouseMove = [&c](int index, const SpriteMouse&) {
        c.rt.RunEntry([&c, index] { MJ_Image_MouseMove(c, index); });
    };
    tiles.MouseDown = [&c](int index, const SpriteMouse& m) {
        c.rt.RunEntry([&c, index, m] { MJ_Image_MouseDown(c, index, m.Button); });
    };
    c.controls.Pic1.events.MouseMove = [&c](int, const SpriteMouse& m) {
        c.rt.RunEntry([&c, m] { Pic1_MouseMove(c, m.Button, m.Shift, m.X, m.Y); });
    };
}

}  // namespace tovrak
