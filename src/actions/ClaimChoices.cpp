// The chi and gang choices: the options found in the own row, sent at once or shown for the player to pick.
#include "actions/ClaimChoices.h"

#include "actions/ClaimButtons.h"
#include "actions/ClaimRequests.h"
#include "actions/TurnClock.h"
#include "client/Client.h"
#include "client/Traps.h"
#include "table/HandSort.h"
#include "table/Helpers.h"
#include "table/PictureTables.h"

namespace tovrak {

namespace {

constexpr int TimedOut = 3;
// A choice image is this part of an own hand tile, and each row of them rises by this part of its height.
constexpr float ChoiceScale = 0.8f;
// The tile sizes the chi choice sets for every seat before it looks at the hand.
constexpr std::array<TileSize, 4> ChiChoiceTileSizes{{{48, 78}, {35, 66}, {37, 50}, {35, 66}}};

std::int16_t TileOf(const TableState& t, int slot) {
    return t.Own().Slots[CheckedIndex(slot, 0, SlotCount - 1, "own slot")].Tile;
}

// A choice image with the own large picture of `tile`, sized from the own hand tile, at (left, top) worked
// out from its new size, in front and taking clicks.
template <typename Place>
void ShowChoice(Client& c, Sprite& image, int tile, Place place) {
    LoadGifResource(*c.pictureSource, c.pictures.TileImageIds(TilePicture(OwnHandViewSet, tile)), image);
    image.SetHeight(static_cast<float>(c.table.TileHeight[OwnSeat]) * ChoiceScale);
    image.SetWidth(static_cast<float>(c.table.TileWidth[OwnSeat]) * ChoiceScale);
    place(image);
    image.SetVisible(true);
    image.BringToFront();
    image.SetEnabled(true);
}

// The choice's count-down: half the turn limit, whole seconds.
void StartChoiceCountdown(Client& c) {
    c.scheduler.CountdownSeconds = static_cast<std::int16_t>(c.modes.TurnLimit / 2);
    ShowCountdown(c);
}

struct GangList {
    int count = 0;
    std::int16_t firstKind = 0;  // the ActionCode of the first candidate
};

GangList ListGangs(Client& c) {
    TableState& t = c.table;
    const SeatState& own = t.Own();
    const ConcealedRow row = OwnConcealedRow(t);
    const int v = own.MeldWriteIndex;
    const int options = t.ServerOptions;
    GangList list;
    auto add = [&](int slot, std::int16_t kind) {
        if (list.count >= ShownGangChoices) return;
        if (list.count == 0) list.firstKind = kind;
        t.GangChoice[static_cast<std::size_t>(list.count++)] = static_cast<std::int16_t>(slot);
    };

    if (options & ActionCode::AddedGang) {
        // Each own peng whose fourth tile is in the row.
        for (int k = 1; k <= v - 5; k += 3) {
            const TileSlot& meld = own.Slots[CheckedIndex(k, 0, SlotCount - 1, "own meld slot")];
            if (meld.State != SlotPeng) continue;
            for (int j = row.first; j < row.end; ++j)
                if (own.Slots[j].Tile == meld.Tile) {
                    add(j, ActionCode::AddedGang);
                    break;
                }
        }
    }
    if (options & ActionCode::ExposedGang) {
        for (int k = row.first; k <= row.end - 3; ++k)
            if (own.Slots[k].Tile == own.Slots[k + 2].Tile && own.Slots[k].Tile == t.LastDiscardTile) {
                add(k, ActionCode::ExposedGang);
                break;
            }
    }
    if (options & ActionCode::ConcealedGang) {
        for (int k = row.first; k <= row.end - 4; ++k)
            if (own.Slots[k].Tile == own.Slots[k + 3].Tile && own.Slots[k].Tile != t.WildTile)
                add(k, ActionCode::ConcealedGang);
    }
    return list;
}

void SendGang(Client& c, std::int16_t kind, int slot) {
    switch (kind) {
        case ActionCode::AddedGang:
            SendAddedGang(c, slot);
            break;
        case ActionCode::ExposedGang:
            SendExposedGang(c, slot);
            break;
        default:
            SendConcealedGang(c, slot);
            break;
    }
}

int OfferGangUntrapped(Client& c) {
    TableControls& w = c.controls;
    const GangList list = ListGangs(c);
    if (c.scheduler.ActionState == TimedOut || list.count == 1) {
        if (list.count > 0) SendGang(c, list.firstKind, c.table.GangChoice[0]);
        return list.count;
    }
    for (int b : {ClaimButton::Chi, ClaimButton::Peng, ClaimButton::Hu, ClaimButton::Pass})
        w.Operation[b].SetVisible(false);
    for (int i = 0; i < list.count; ++i) {
        const int tile = TileOf(c.table, c.table.GangChoice[static_cast<std::size_t>(i)]);
        ShowChoice(c, w.Gang[i], tile, [&](Sprite& image) {
            image.SetTop(w.Operation[ClaimButton::Chi].Top() -
                         static_cast<float>(i) * image.Height() * ChoiceScale);
            image.SetLeft(w.Operation[ClaimButton::Hu].Left());
        });
    }
    StartChoiceCountdown(c);
    return list.count;
}

}  // namespace

void OfferChi(Client& c, int tile) {
    TableState& t = c.table;
    SeatState& own = t.Own();
    TableControls& w = c.controls;
    for (int r = 0; r < 4; ++r) UseTileSize(t, r, ChiChoiceTileSizes[static_cast<std::size_t>(r)]);
    SortHand(c.View(), OwnSeat, own.ConcealedCount);
    const ConcealedRow row = OwnConcealedRow(t);

    // Wild tiles at the very front of the sorted row take no part; anywhere else a wild tile is the tile it
    // shows.
    own.WildCount = 0;
    while (row.first + own.WildCount < row.end && own.Slots[row.first + own.WildCount].Tile == t.WildTile)
        ++own.WildCount;

    const int suit = TileSuit(tile);
    int first = -1;
    for (int k = row.first + own.WildCount; k < row.end; ++k)
        if (TileSuit(own.Slots[k].Tile) == suit) {
            first = k;
            break;
        }
    if (first < 0) return;
    int last = first;
    while (last + 1 < row.end && TileSuit(own.Slots[last + 1].Tile) == suit) ++last;

    // Counts of ranks 1 to 9 in the run; the array leaves room for any rank a tile code can carry, plus two.
    std::array<int, 18> count{};
    for (int k = first; k <= last; ++k) {
        const int rank = TileRank(own.Slots[k].Tile);
        if (rank >= 1 && rank <= 9) ++count[static_cast<std::size_t>(rank)];
    }
    std::array<int, 18> lastOf{};  // the slot of the last tile of each rank
    int seen = 0;
    for (int r = 1; r <= 9; ++r) {
        seen += count[static_cast<std::size_t>(r)];
        lastOf[static_cast<std::size_t>(r)] = first + seen - 1;
    }
    auto held = [&](int r) { return count[static_cast<std::size_t>(r)] > 0; };

    const int r = TileRank(tile);
    int n = 0;
    auto option = [&](int a, int b) {
        t.ChiChoice[static_cast<std::size_t>(n)] =
            static_cast<std::int16_t>(lastOf[static_cast<std::size_t>(a)]);
        t.ChiChoice[static_cast<std::size_t>(n + 1)] =
            static_cast<std::int16_t>(lastOf[static_cast<std::size_t>(b)]);
        n += 2;
    };
    if (r > 2 && held(r - 2) && held(r - 1)) option(r - 2, r - 1);
    if (r > 1 && r < 9 && held(r - 1) && held(r + 1)) option(r - 1, r + 1);
    if (r < 8 && held(r + 1) && held(r + 2)) option(r + 1, r + 2);

    if (n == 0) return;
    if (n == 2) {
        w.Operation[ClaimButton::Chi].SetVisible(false);
        SendChi(c, t.ChiChoice[0], t.ChiChoice[1]);
        return;
    }
    for (int b = ClaimButton::Peng; b <= ClaimButton::Pass; ++b) {
        w.Operation[b].SetVisible(false);
        w.Operation[b].SetEnabled(false);
    }
    for (int i = 0; i < n; ++i) {
        const int shown = own.Slots[static_cast<std::size_t>(t.ChiChoice[static_cast<std::size_t>(i)])].Tile;
        ShowChoice(c, w.Chi[i], shown, [&](Sprite& image) {
            image.SetTop(w.Operation[ClaimButton::Chi].Top() -
                         static_cast<float>(i / 2) * image.Height() * ChoiceScale);
            image.SetLeft(w.Operation[ClaimButton::Peng].Left() + static_cast<float>(i % 2) * image.Width());
        });
    }
    StartChoiceCountdown(c);
}

int OfferGang(Client& c) {
    int found = 0;
    TrappedToLobby(c, "the gang choice", [&] { found = OfferGangUntrapped(c); });
    return found;
}

bool FindGangOptionsAuto(TableState& t) {
    const SeatState& own = t.Own();
    const ConcealedRow row = OwnConcealedRow(t);
    if (own.ConcealedCount < 6) return false;
    int wilds = 0;
    for (int k = row.first; k < row.end; ++k)
        if (own.Slots[k].Tile == t.WildTile) ++wilds;

    const int v = own.MeldWriteIndex;
    const int options = t.ServerOptions;
    int n = 0;
    auto add = [&](int slot) {
        if (n < static_cast<int>(t.GangChoice.size()))
            t.GangChoice[static_cast<std::size_t>(n++)] = static_cast<std::int16_t>(slot);
    };
    auto firstHolding = [&](std::int16_t tile) {
        for (int j = row.first; j < row.end; ++j)
            if (own.Slots[j].Tile == tile) return j;
        return -1;
    };
    auto addFirstHolding = [&](std::int16_t tile) {
        const int j = firstHolding(tile);
        if (j >= 0) add(j);
    };

    if (options & ActionCode::AddedGang) {
        addFirstHolding(RedDragon);
        // The middle slots of the own melds, the newest one left out.
        for (int k = 2; k <= v - 5; k += 3) {
            const TileSlot& meld = own.Slots[CheckedIndex(k, 0, SlotCount - 1, "own meld slot")];
            if (meld.State == SlotPeng) addFirstHolding(meld.Tile);
        }
    }
    if (options & ActionCode::ExposedGang) {
        for (int k = row.first; k <= row.end - 3; ++k)
            if (own.Slots[k].Tile == own.Slots[k + 2].Tile && own.Slots[k].Tile == t.LastDiscardTile) {
                add(k);
                break;
            }
    }
    if (options & ActionCode::ConcealedGang) {
        for (int k = row.first; k <= row.end - 4; ++k)
            if (own.Slots[k].Tile == own.Slots[k + 3].Tile) add(k);
    }
    bool onlyTheWildTile = false;
    if (options & ActionCode::AddedGang) {
        const int j = firstHolding(t.WildTile);
        if (j >= 0) {
            add(j);
            if (n == 1 && wilds < 2) onlyTheWildTile = true;
        }
    }
    return onlyTheWildTile;
}

}  // namespace tovrak
