// The table's pictures by number: the resource-id tables filled at start-up for the large or the small
// artwork, the loader that puts a picture onto a control, and SetTileImage for the 144 tile images.
#pragma once

#include <QString>
#include <array>
#include <cstdint>

#include "platform/PictureSource.h"
#include "platform/Runtime.h"
#include "platform/Sprites.h"
#include "table/TableModel.h"

#include "table/TableView.h"

namespace tovrak {

// A resource-id table; entry i is the id of picture i. Reading past its end is a RuntimeError.
template <std::size_t N>
struct IdTable {
    std::array<std::int16_t, N> ids{};

    std::int16_t operator()(int i) const {
        return ids[static_cast<std::size_t>(CheckedIndex(i, 0, static_cast<int>(N) - 1, "picture table"))];
    }
    static constexpr int Size() { return static_cast<int>(N); }
};

// The entry of ButtonImageIds the start button shows once the table is ready for the next hand.
inline constexpr int StartButtonReadyPicture = 6;

struct PictureTables {
    IdTable<20> ButtonImageIds;        // command buttons: normal picture at even entries, hover at odd
    IdTable<225> TileImageIds;         // tile picture numbers
    IdTable<18> ClaimButtonImageIds;   // claim button b, state s at 3b + s
    IdTable<16> DiceImageIds;          // die faces 1 to 6, then ten tumbling frames
    IdTable<24> ActionBubbleImageIds;  // action word w with its tail on side d at 4w + d
    IdTable<20> AvatarImageIds;        // player faces
    IdTable<8> DialogButtonImageIds;   // OK, Cancel (two each), off, on, Mandarin, regional voice
    IdTable<4> CompassImageIds;        // by own wind index
    IdTable<4> KoupaiImageIds;         // no embedded pictures
    IdTable<3> FlowerBubbleImageIds;   // replace-flower bubble per opponent side
    IdTable<3> DiscardBubbleImageIds;  // the announcement beside the left, top and right seat
    IdTable<6> SmallDiceImageIds;      // small die faces 1 to 6
};

// The warehouse button's pictures, which its code loads by id rather than through a table.
inline constexpr int WarehouseButtonId = 450;
inline constexpr int WarehouseButtonHoverId = 451;

// Fills every table once at start-up: the small artwork's ids where there are any when scaleX is not
// exactly 1.
void InitImageIds(PictureTables& t, float scaleX);

// Puts picture `id` onto the target: 1 when it was loaded, 0 when there is no such picture (or the target is
// a label, which has none); the target then keeps the picture it had. There is no resource-type argument:
// every picture is of the one kind.
std::int16_t LoadGifResource(PictureSource& source, int id, Sprite& target);
std::int16_t LoadGifResource(PictureSource& source, int id, SpriteLayer& target);

// Shows tile picture `picture` on MJ_Image(image) and makes it visible. Indexes outside 0..143 and picture
// numbers outside 0..223 are ignored.
void SetTileImage(const TableView& v, int image, int picture);

// --- What the artwork holds (the contract with the picture generator)
// True for the ids that have a picture; the id tables also name ids that have none (the third state of each
// claim button, the ninth flower of each view set, the Koupai pictures).
bool IsEmbeddedPicture(int id);
// The size of tile picture `picture` (0 to 224) in pixels.
TileSize TilePictureSize(int picture);

}  // namespace tovrak
