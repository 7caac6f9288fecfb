// The table's pictures by number: the resource-id tables, the loader and SetTileImage.
#include "table/PictureTables.h"

#include "platform/PictureSource.h"
#include "table/TableControls.h"

namespace tovrak {

void InitImageIds(PictureTables& t, float scaleX) {
    const bool large = scaleX == 1.0f;
    // Generic because each table size is its own type; the loop runs to that table's Size(), so no
    // entry keeps its initial zero.
    auto fill = [](auto& table, auto rule) {
        for (int i = 0; i < table.Size(); ++i)
            table.ids[static_cast<std::size_t>(i)] = static_cast<std::int16_t>(rule(i));
    };
    // The small artwork keeps the first two ids, 101 and 102, and then jumps: entry 2 is 381 and
    // entry 19 is 398.
    fill(t.ButtonImageIds, [&](int i) { return large || i < 2 ? 101 + i : 379 + i; });
    // Pictures 0 to 179 run from 201 to 380; the flowers from 180 on start again at 501, so
    // picture 224 is 545.
    fill(t.TileImageIds, [](int p) { return p < 180 ? 201 + p : 501 + (p - 180); });
    // Ids 150 to 152 are skipped: entry 8 is 149 and entry 9, the first state of button 3, is 153.
    fill(t.ClaimButtonImageIds, [](int i) { return i <= 8 ? 141 + i : 144 + i; });
    fill(t.DiceImageIds, [](int i) { return 161 + i; });
    fill(t.ActionBubbleImageIds, [](int i) { return 611 + i; });
    fill(t.KoupaiImageIds, [](int i) { return 411 + i; });
    fill(t.FlowerBubbleImageIds, [](int i) { return 562 + i; });
    fill(t.DiscardBubbleImageIds, [](int i) { return 418 + i; });
    fill(t.AvatarImageIds, [](int i) { return i < 10 ? 191 + i : 391 + i; });
    fill(t.DialogButtonImageIds, [](int i) { return 130 + i; });
    fill(t.CompassImageIds, [&](int i) { return large ? 565 + i : 126 + i; });
    fill(t.SmallDiceImageIds, [](int i) { return 600 + i; });
}

std::int16_t LoadGifResource(PictureSource& source, int id, Sprite& target) {
    if (target.Kind() != SpriteKind::Image) return 0;
    const QImage picture = source.Picture(id);
    if (picture.isNull()) return 0;
    target.SetPicture(id, picture);
    return 1;
}

std::int16_t LoadGifResource(PictureSource& source, int id, SpriteLayer& target) {
    const QImage picture = source.Picture(id);
    if (picture.isNull()) return 0;
    target.SetPicture(id, picture);
    return 1;
}

void SetTileImage(const TableView& v, int image, int picture) {
    // Negative values are ignored like the ones past the end, rather than raising a run-time error.
    if (image < 0 || image >= TileCount || picture < 0 || picture >= TilePictureCount) return;
    Sprite& tile = v.controls.MJ_Image[image];
    // The result is dropped: for an id without a picture, such as 509 for picture 188, the tile
    // keeps its old picture and is still made visible.
    LoadGifResource(v.pictureSource, v.pictures.TileImageIds(picture), tile);
    tile.SetVisible(true);
}

bool IsEmbeddedPicture(int id) {
    struct Range {
        int first, last;
    };
    // Both ends are inclusive. The gaps matter as much as the ranges: 143 is the third state of
    // claim button 0, and 509 the ninth flower of the first set.
    static constexpr Range ranges[] = {
        {101, 120}, {123, 123}, {126, 137}, {141, 142}, {144, 145}, {147, 148}, {153, 154}, {156, 157},
        {161, 176}, {183, 186}, {189, 398}, {401, 410}, {418, 420}, {450, 451}, {501, 508}, {510, 517},
        {519, 526}, {528, 535}, {537, 544}, {550, 551}, {562, 568}, {600, 609}, {611, 634},
    };
    for (const Range& r : ranges)
        if (id >= r.first && id <= r.last) return true;
    return false;
}

TileSize TilePictureSize(int picture) {
    struct ViewSetSizes {
        TileSize face, standingBack, lyingBack, flower;
    };
    static constexpr ViewSetSizes sets[] = {
        {{50, 58}, {50, 77}, {38, 55}, {50, 58}},  // 0 own, lying
        {{59, 46}, {33, 66}, {50, 44}, {45, 35}},  // 1 left
        {{34, 37}, {34, 49}, {33, 36}, {34, 37}},  // 2 top
        {{59, 46}, {34, 66}, {50, 44}, {45, 35}},  // 3 right
        {{50, 77}, {50, 77}, {38, 55}, {50, 77}},  // 4 own hand
    };
    // The upper bound is inclusive, so 224 passes here although SetTileImage ignores it. This must
    // come first, since the array lookups below are unchecked.
    CheckedIndex(picture, 0, TilePictureCount, "tile picture");
    // Five sets of 36 pictures fill 0 to 179, then come five sets of nine flowers: picture 200
    // gives 20 / 9 = 2, the top seat's 34 x 37.
    if (picture >= 180) return sets[(picture - 180) / 9].flower;
    const ViewSetSizes& s = sets[picture / 36];
    const int inSet = picture % 36;
    // Places 7 and 8 of a set are the backs: picture 79 is set 2, place 7, so 34 x 49.
    return inSet == 7 ? s.standingBack : inSet == 8 ? s.lyingBack : s.face;
}

}  // namespace tovrak
