// The table as every subsystem sees it: tile codes, wind bits, the four seat records and the per-hand state.
// One TableState per client, read and written directly by every subsystem, without accessors.
#pragma once

#include <QByteArray>
#include <QString>
#include <array>
#include <cstdint>
#include <vector>

namespace tovrak {

// --- Tile codes -------------------------------------------------------------------------------------
// High nibble: the suit as a one-hot bit; low nibble: the rank. 0 in a slot means no tile.
namespace Suit {
inline constexpr std::uint8_t Flowers = 0;
inline constexpr std::uint8_t Honours = 1;
inline constexpr std::uint8_t Bamboo = 2;
inline constexpr std::uint8_t Characters = 4;
inline constexpr std::uint8_t Dots = 8;
}  // namespace Suit

inline constexpr std::int16_t RedDragon = 0x15;
inline constexpr std::int16_t GreenDragon = 0x16;
inline constexpr std::int16_t NoWildTile = -1;
inline constexpr int TileCount = 144;

inline constexpr int TileSuit(int code) {
    return (code / 16) & 15;
}
inline constexpr int TileRank(int code) {
    return code % 16;
}

// Request markers that travel in the high bits of a tile word.
inline constexpr std::uint16_t DiscardMarker = 0x4000;
inline constexpr std::uint16_t ClaimMarker = 0x2000;

// --- Wind bits and seats ----------------------------------------------------------------------------
namespace Wind {
inline constexpr std::uint8_t None = 0;
inline constexpr std::uint8_t North = 1;
inline constexpr std::uint8_t West = 2;
inline constexpr std::uint8_t South = 4;
inline constexpr std::uint8_t East = 8;
}  // namespace Wind

// Index of the highest set bit; 0 for 0 and 1. Suit nibble -> suit index, wind bit -> wind index.
constexpr std::uint8_t BitIndex(std::uint8_t value) {
    std::uint8_t count = 0;
    while (value > 1) {
        value >>= 1;
        ++count;
    }
    return count;
}

// 2 to the power n; 1 for n of 0 or less. Callers pass a wind or suit index 0 to 3.
constexpr std::int16_t Pow2(std::int16_t n) {
    std::int16_t v = 1;
    for (std::int16_t i = 0; i < n; ++i) v = static_cast<std::int16_t>(v * 2);
    return v;
}

// Relative seats: 0 own (bottom), 1 left, 2 top, 3 right.
inline constexpr int OwnSeat = 0;
inline constexpr int LeftSeat = 1;
inline constexpr int TopSeat = 2;
inline constexpr int RightSeat = 3;

// The seat of wind bit w as seen from the own wind (a wind of 0 counts as North).
constexpr int RelativeSeat(std::uint8_t ownWind, std::uint8_t w) {
    return (BitIndex(ownWind) + 4 - BitIndex(w)) & 3;
}

// The wind bit of relative seat r when the player sits at ownWind: the other way round.
constexpr std::uint8_t WindOfSeat(std::uint8_t ownWind, int r) {
    return static_cast<std::uint8_t>(Pow2(static_cast<std::int16_t>((BitIndex(ownWind) + 4 - r) & 3)));
}

// --- Picture numbers of tiles -----------------------------------------------------------------------
// Numbers 0 to 223 select a tile picture (TileImageIds). View sets 0 to 3 are the relative seats' tiles lying
// on the table, turned to face that seat; set 4 is the own concealed hand, large and upright.
inline constexpr int OwnHandViewSet = 4;
inline constexpr int TilePictureCount = 224;

// The face of a suit or honour tile in a view set; honour ranks 8 and 9 are the backs below.
constexpr int TilePicture(int viewSet, int code) {
    return viewSet * 36 + BitIndex(static_cast<std::uint8_t>(TileSuit(code))) * 9 + TileRank(code) - 1;
}
constexpr int StandingBackPicture(int viewSet) {
    return viewSet * 36 + 7;
}
constexpr int LyingBackPicture(int viewSet) {
    return viewSet * 36 + 8;
}
// Flowers by rank 1 to 8.
constexpr int FlowerPicture(int viewSet, int rank) {
    return 180 + viewSet * 9 + rank - 1;
}
// The player's own tile face up: large and upright, a flower (suit nibble 0) from its own pictures.
constexpr int OwnFacePicture(int code) {
    if (TileSuit(code) == Suit::Flowers && code != 0) return FlowerPicture(OwnHandViewSet, TileRank(code));
    return TilePicture(OwnHandViewSet, code);
}

// --- Slots and seats --------------------------------------------------------------------------------
enum SlotState : std::int16_t {
    SlotEmpty = 0,
    SlotConcealed = 1,
    SlotChi = 2,
    SlotPeng = 3,
    SlotExposedGang = 4,
    SlotConcealedGang = 5,
    SlotAddedGang = 6,
};

struct TileSlot {
    std::int16_t State = 0;
    std::int16_t Tile = 0;
    std::int16_t Image = 0;  // -1 none once a reset has run; zero before, as every variable starts
};

inline constexpr int SlotCount = 21;

struct SeatState {
    QByteArray Name;  // account name, raw bytes: compared byte for byte with the names in frames
    // The seat's coins for the hand, from its hand-over frame: 64-bit, as the frame carries them.
    std::int64_t HandCoins = 0;
    std::uint8_t Wind = 0;
    std::int16_t IsDealer = 0;
    std::int16_t DiscardX = 0, DiscardY = 0;
    std::int16_t DiscardRowX = 0, DiscardRowY = 0;
    std::int16_t HandX = 0, HandY = 0;
    std::array<TileSlot, SlotCount> Slots{};
    std::int16_t MeldWriteIndex = 0;
    std::int16_t FirstConcealedSlot = 0;
    std::int16_t ConcealedCount = 0;
    std::int16_t WildCount = 0;
    std::int16_t RedAsideCount = 0;
    std::int16_t WildAsideCount = 0;
};

// Set-aside tiles stack upwards above the hand row, 18 pixels apart.
inline constexpr int AsideStep = 18;

// --- The wall and the tile images -------------------------------------------------------------------
// MJ_Image index of wall side (0-3), stack (0-17) and layer (0 drawn first, 1 drawn after it).
constexpr int WallImageIndex(int side, int stack, int layer) {
    return 36 * side + 2 * stack + layer;
}

struct TileSize {
    int width;
    int height;
};

// Design sizes (before scaling) per relative seat.
inline constexpr std::array<TileSize, 4> WallTileSizes{{{36, 50}, {48, 35}, {30, 36}, {48, 35}}};
inline constexpr std::array<TileSize, 4> RiverTileSizes{{{36, 50}, {48, 35}, {30, 36}, {48, 35}}};
inline constexpr TileSize OwnHandTileSize{48, 78};
// Standing in the hand rows: the player's own large and upright, the others' as their backs show.
inline constexpr std::array<TileSize, 4> HandTileSizes{{{48, 78}, {35, 66}, {36, 50}, {35, 66}}};
inline constexpr TileSize CentreTileSize{36, 50};

// --- Claim actions ------------------------------------------------------------------------------------
namespace ActionCode {
inline constexpr std::int16_t Pass = 1;
inline constexpr std::int16_t Chi = 4;
inline constexpr std::int16_t Peng = 8;
inline constexpr std::int16_t ExposedGang = 16;
inline constexpr std::int16_t ConcealedGang = 32;
inline constexpr std::int16_t AddedGang = 64;
inline constexpr std::int16_t Hu = 128;
}  // namespace ActionCode

// --- The state --------------------------------------------------------------------------------------
struct GangLogState {
    std::array<std::array<std::int16_t, 4>, 16> kind{};  // (gang, seat)
    std::array<std::int16_t, 16> tile{};
    std::array<std::int16_t, 16> discarder{};
    std::int16_t count = 0;
};

struct TableState {
    std::array<SeatState, 4> Seats{};

    // Layout scale: 1.0, or 0.78125 on a small screen; left edges and widths by ScaleX, tops and heights by
    // ScaleY.
    float ScaleX = 1.0f;
    float ScaleY = 1.0f;

    // Current tile size per relative seat, in table pixels; each drawing procedure sets what it uses.
    std::array<std::int16_t, 4> TileWidth{};
    std::array<std::int16_t, 4> TileHeight{};

    std::int16_t WildTile = 0;
    std::int16_t WildIndicatorTile = 0;
    std::int16_t IndicatorImage = 0;
    std::int16_t WallTileShown = 0;
    std::uint8_t Dealer = 0;
    std::array<std::int16_t, 2> Dice{};
    std::int16_t WallFront = 0;
    std::int16_t WallBack = 0;
    // Tiles the table snapshot has taken from the front of the wall so far.
    std::int16_t WallDrawCount = 0;
    // The table snapshot's counts: per relative seat the face-down tiles of its river, and the largest front
    // count and smallest back count of its frames.
    std::array<std::int16_t, 4> SeatRestoreByte{};
    std::int16_t RestoreMax = 0;
    std::int16_t RestoreMin = 0;

    std::int16_t LastDiscardTile = 0;
    std::int16_t LastDiscardImage = 0;
    std::uint8_t LastDiscardSeat = 0;
    // Where the watched table or the snapshot laid the last river tile, so a claim can put the cursor back.
    std::int16_t RiverTileX = 0;
    std::int16_t RiverTileY = 0;
    // -1: a gang took the last discard, so the next delivery leaves the rivers alone.
    std::int16_t DiscardTaken = 0;
    // The image the rivers took last (-1 none): the discard it shows lies in its river already.
    std::int16_t RiverLaidImage = -1;

    std::int16_t DiscardDue = 0;
    // -1: the next single tile a seat receives comes from the front of the wall; 0: from the back, as after a
    // gang. Every delivery puts it back to -1.
    std::int16_t ReplacementDraw = 0;
    std::int16_t Winner = 0;
    std::array<std::int16_t, 3> BarredTiles{};
    // The own seat's last claim offer: per claim button (0 chi, 1 peng, 2 gang, 3 hu, 4 pass) 2 while it is
    // on offer, else 0; and the option bits of the last offer that held a gang.
    std::array<std::int16_t, 5> ClaimOffer{};
    std::int16_t ServerOptions = 0;
    // The own chi options as pairs of concealed slots (option k in entries 2k and 2k + 1), and the own gang
    // candidates as the slot each starts at. Entries 0 and 1 of the one, entry 0 of the other, hold the
    // claim that was sent, for the meld layout that follows the server's answer.
    std::array<std::int16_t, 6> ChiChoice{};
    std::array<std::int16_t, 10> GangChoice{};
    // Per relative seat: tiles a seat gave up without showing them (the own seat's empty discards, say),
    // which its turn test leaves out of the concealed count. Back to 0 at every hand.
    std::array<std::int16_t, 4> ConsumedSpecial{};

    std::int16_t NameCount = 0;
    std::int16_t SettleFrameCount = 0;
    std::int16_t ResultFrameCount = 0;
    std::int16_t HandInProgress = 0;
    std::int16_t HandCounter = 0;
    // The hand whose announcements have logged an extra value they do not draw (-1 none yet).
    std::int16_t ExtraLoggedHand = -1;
    // Player names by wind index, appended one byte per character as the frames carry them.
    std::array<QByteArray, 4> NamesByWind{};

    std::array<std::array<std::int16_t, SlotCount>, 4> RevealedTiles{};  // rows 1 to 3 used
    // The right seat's river in laying order; it grows past its three rows of eight as the hand needs.
    std::vector<std::int16_t> RightRiverImages;
    std::int16_t RightRiverCount = 0;
    std::array<std::array<std::int16_t, 8>, 4> AsideImages{};

    std::array<std::int16_t, 16> FaceDownImages{};
    std::array<std::int16_t, 16> FaceDownTiles{};
    std::array<std::uint8_t, 16> FaceDownSeats{};
    std::uint8_t FaceDownCount = 0;

    std::array<std::int16_t, 5> RevealImages{};
    std::array<std::int16_t, 5> RevealTiles{};
    std::uint8_t RevealCount = 0;

    GangLogState GangLog{};
    std::array<std::int16_t, 4> GangCountBySeat{};
    std::array<std::int16_t, 4> FlowersShown{};
    std::array<std::int16_t, 12> LeftFlowerImages{};
    std::array<std::int16_t, 4> RightFlowerImages{};
    std::int16_t RightFlowerCount = 0;
    std::int16_t ReceivedSeat = 0;
    std::int16_t BlinkPrevImage = 0;
    // The last wealth multiplier a profile gave (0: no wealth doubling at this table), and each seat's own.
    std::int32_t WealthDoubling = 0;
    std::array<std::int32_t, 4> WealthBySeat{};
    // The wealth factor shown when the hand started.
    QString WealthText;
    // The hand start's dice-doubling byte: 0 none, any other value in force.
    std::uint8_t DiceDoubling = 0;
    // Tiles of each kind seen on the table this hand, by suit index (1 bamboo, 2 characters, 3 dots) and rank
    // 1 to 9. Honours are not counted as discards; only their chi and peng melds reach row 0.
    std::array<std::array<std::int16_t, 10>, 4> SeenTiles{};

    SeatState& Own() { return Seats[OwnSeat]; }
    const SeatState& Own() const { return Seats[OwnSeat]; }
    // The relative seat of wind bit w, from the own seat's wind.
    int SeatOfWind(std::uint8_t w) const { return RelativeSeat(Seats[OwnSeat].Wind, w); }
};

}  // namespace tovrak
