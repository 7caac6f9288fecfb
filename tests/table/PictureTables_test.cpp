/*
 * Checks the path from a table index to the picture a control shows. InitImageIds fills a
 * PictureTables for one scale, the tile functions turn a seat and a tile into a picture number,
 * and that number indexes TileImageIds to give a resource id. LoadGifResource fetches such an id
 * into a sprite or a layer. SetTileImage covers the whole way for one element of MJ_Image, so the
 * id tables must be filled before it is called. The loading tests draw on a fake picture source,
 * except the last, which loads the embedded artwork.
 */
#include "table/PictureTables.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "support/ProgramClient.h"
#include "support/TestClient.h"

namespace tovrak {
namespace {

// One expected id pair: large holds at scale 1, small at 0.78125. They differ where the small
// screen has its own artwork, as Button(2) with 103 and 381 or Compass(0) with 565 and 126.
struct Entry {
    const char* table;
    int index;
    int large, small;
};

// Picks a table by name so that the expected ids can stand in one flat list. The lambdas hold t by
// reference, which is fine because the map dies with the call. A misspelt table name throws
// std::out_of_range from at(); a bad index throws from the table itself.
int Lookup(const PictureTables& t, const QString& table, int i) {
    const std::map<QString, std::function<int(int)>> tables = {
        {"Button", [&](int k) { return t.ButtonImageIds(k); }},
        {"Tile", [&](int k) { return t.TileImageIds(k); }},
        {"ClaimButton", [&](int k) { return t.ClaimButtonImageIds(k); }},
        {"Dice", [&](int k) { return t.DiceImageIds(k); }},
        {"ActionBubble", [&](int k) { return t.ActionBubbleImageIds(k); }},
        {"Avatar", [&](int k) { return t.AvatarImageIds(k); }},
        {"DialogButton", [&](int k) { return t.DialogButtonImageIds(k); }},
        {"Compass", [&](int k) { return t.CompassImageIds(k); }},
        {"Koupai", [&](int k) { return t.KoupaiImageIds(k); }},
        {"FlowerBubble", [&](int k) { return t.FlowerBubbleImageIds(k); }},
        {"DiscardBubble", [&](int k) { return t.DiscardBubbleImageIds(k); }},
        {"SmallDice", [&](int k) { return t.SmallDiceImageIds(k); }},
    };
    return tables.at(table)(i);
}

TEST(InitImageIds, IdsAtBothScales) {
    // Several rows sit on both sides of a jump in the numbering: Tile(179) is 380 but Tile(180) is
    // 501, Avatar(9) is 200 but Avatar(10) is 401, ClaimButton(8) is 149 but ClaimButton(9) is
    // 153. Tables may share an id: 161 is both ClaimButton(17) and Dice(0).
    const Entry entries[] = {
        {"Button", 0, 101, 101},        {"Button", 1, 102, 102},        {"Button", 2, 103, 381},
        {"Button", 19, 120, 398},       {"Tile", 0, 201, 201},          {"Tile", 7, 208, 208},
        {"Tile", 8, 209, 209},          {"Tile", 41, 242, 242},         {"Tile", 144, 345, 345},
        {"Tile", 151, 352, 352},        {"Tile", 152, 353, 353},        {"Tile", 179, 380, 380},
        {"Tile", 180, 501, 501},        {"Tile", 223, 544, 544},        {"Tile", 224, 545, 545},
        {"ClaimButton", 0, 141, 141},   {"ClaimButton", 8, 149, 149},   {"ClaimButton", 9, 153, 153},
        {"ClaimButton", 17, 161, 161},  {"Dice", 0, 161, 161},          {"Dice", 15, 176, 176},
        {"ActionBubble", 0, 611, 611},  {"ActionBubble", 23, 634, 634}, {"Avatar", 9, 200, 200},
        {"Avatar", 10, 401, 401},       {"Avatar", 19, 410, 410},       {"DialogButton", 0, 130, 130},
        {"DialogButton", 7, 137, 137},  {"Compass", 0, 565, 126},       {"Compass", 3, 568, 129},
        {"Koupai", 0, 411, 411},        {"Koupai", 3, 414, 414},        {"FlowerBubble", 2, 564, 564},
        {"DiscardBubble", 0, 418, 418}, {"SmallDice", 0, 600, 600},     {"SmallDice", 5, 605, 605},
    };
    PictureTables large, small;
    InitImageIds(large, 1.0f);
    InitImageIds(small, 0.78125f);
    for (const Entry& e : entries) {
        EXPECT_EQ(Lookup(large, e.table, e.index), e.large) << e.table << "(" << e.index << ")";
        EXPECT_EQ(Lookup(small, e.table, e.index), e.small) << e.table << "(" << e.index << ") small";
    }
    // Only exactly 1.0 is the large artwork.
    PictureTables nearlyOne;
    // As a float this value is still below 1.0f, so a comparison with a tolerance would choose 103
    // here instead of 381.
    InitImageIds(nearlyOne, 0.9999999f);
    EXPECT_EQ(nearlyOne.ButtonImageIds(2), 381);
    // Tile's last index is 224, so 225 is the first one past the end. Bad indexes throw rather
    // than yield an id.
    EXPECT_THROW(large.TileImageIds(225), RuntimeError);
    EXPECT_THROW(large.AvatarImageIds(-1), RuntimeError);
}

// The id tables and the list of embedded pictures are two transcriptions of one artwork: the entries without
// a picture must be exactly the known gaps.
TEST(InitImageIds, EveryEntryNamesAPictureExceptTheKnownGaps) {
    for (float scale : {1.0f, 0.78125f}) {
        PictureTables t;
        InitImageIds(t, scale);
        QStringList gaps;
        // Generic in the table type, and it takes its range from Size(), so an entry added to a
        // table is scanned without a change here.
        auto scan = [&](const char* name, auto& table) {
            for (int i = 0; i < table.Size(); ++i)
                if (!IsEmbeddedPicture(table(i))) gaps << QString("%1(%2)").arg(name).arg(i);
        };
        scan("Button", t.ButtonImageIds);
        scan("Tile", t.TileImageIds);
        scan("ClaimButton", t.ClaimButtonImageIds);
        scan("Dice", t.DiceImageIds);
        scan("ActionBubble", t.ActionBubbleImageIds);
        scan("Avatar", t.AvatarImageIds);
        scan("DialogButton", t.DialogButtonImageIds);
        scan("Compass", t.CompassImageIds);
        scan("Koupai", t.KoupaiImageIds);
        scan("FlowerBubble", t.FlowerBubbleImageIds);
        scan("DiscardBubble", t.DiscardBubbleImageIds);
        scan("SmallDice", t.SmallDiceImageIds);
        // In Tile the gaps are nine apart, the last place of each group of nine from 180 on.
        // ClaimButton(17) is not a gap although 14 to 16 are: its id 161 is also the first dice
        // picture, which is embedded.
        const QStringList expected = {
            "Tile(188)",       "Tile(197)",       "Tile(206)",       "Tile(215)",
            "Tile(224)",       "ClaimButton(2)",  "ClaimButton(5)",  "ClaimButton(8)",
            "ClaimButton(11)", "ClaimButton(14)", "ClaimButton(15)", "ClaimButton(16)",
            "Koupai(0)",       "Koupai(1)",       "Koupai(2)",       "Koupai(3)",
        };
        // List equality depends on order, so the scan calls above must keep the order of the
        // expected names.
        EXPECT_EQ(gaps, expected) << "scale " << scale;
    }
}

TEST(TilePictures, NumbersAndSizes) {
    // The result is an index into TileImageIds, not a resource id: 144 leads to id 345 at either
    // scale.
    EXPECT_EQ(TilePicture(OwnHandViewSet, 0x11), 144);  // East in the own hand
    EXPECT_EQ(TilePicture(LeftSeat, GreenDragon), 41);
    EXPECT_EQ(TilePicture(OwnSeat, 0x89), 35);
    EXPECT_EQ(StandingBackPicture(OwnSeat), 7);
    EXPECT_EQ(LyingBackPicture(OwnSeat), 8);
    // The backs of the own-hand set lie 144 above those of the own seat: 7 + 144 = 151 and 8 + 144
    // = 152.
    EXPECT_EQ(StandingBackPicture(OwnHandViewSet), 151);
    EXPECT_EQ(LyingBackPicture(OwnHandViewSet), 152);
    EXPECT_EQ(FlowerPicture(OwnSeat, 1), 180);
    EXPECT_EQ(FlowerPicture(OwnHandViewSet, 8), 223);

    struct Size {
        int picture, w, h;
    };
    // Past 179 the samples follow the flower groups of nine: 180, 189, 198 and 207 each open a
    // group, and 223 is the eighth place of the group from 216.
    for (const Size& s : {Size{0, 50, 58},
                          {7, 50, 77},
                          {8, 38, 55},
                          {36, 59, 46},
                          {43, 33, 66},
                          {80, 33, 36},
                          {115, 34, 66},
                          {144, 50, 77},
                          {152, 38, 55},
                          {180, 50, 58},
                          {189, 45, 35},
                          {198, 34, 37},
                          {207, 45, 35},
                          {223, 50, 77}}) {
        const TileSize got = TilePictureSize(s.picture);
        EXPECT_EQ(got.width, s.w) << s.picture;
        EXPECT_EQ(got.height, s.h) << s.picture;
    }
}

TEST(LoadGifResource, LoadsOrKeepsTheOldPicture) {
    test::FakePictureSource source;
    SpriteLayer layer(200, 200);
    Sprite& img = layer.AddImage("Bank");
    img.Move(10, 20, 54, 31);

    // Not stretched: the image takes its picture's size.
    source.sizes[451] = QSize(60, 33);
    EXPECT_EQ(LoadGifResource(source, 451, img), 1);
    EXPECT_EQ(img.PictureId(), 451);
    EXPECT_EQ(img.Rect(), QRectF(10, 20, 60, 33));

    // A missing picture: 0, and the image keeps what it showed.
    EXPECT_EQ(LoadGifResource(source, 411, img), 0);
    EXPECT_EQ(img.PictureId(), 451);
    // The fake source paints each picture in a colour derived from its id, so this proves that the
    // pixels were kept too, not just the number.
    EXPECT_EQ(img.Picture().pixel(0, 0), test::FakePictureSource::ColourOf(451).rgb());

    // Stretched: the image keeps its size.
    img.SetStretch(true);
    // The first load resized the image to 60 x 33, so the box is set again before the stretched
    // case is measured.
    img.Move(10, 20, 54, 31);
    EXPECT_EQ(LoadGifResource(source, 450, img), 1);
    EXPECT_EQ(img.Rect(), QRectF(10, 20, 54, 31));

    // A label has no picture to take.
    Sprite& label = layer.AddLabel("Number");
    EXPECT_EQ(LoadGifResource(source, 450, label), 0);

    // The container's own picture.
    EXPECT_EQ(LoadGifResource(source, 123, layer), 1);
    EXPECT_EQ(layer.PictureId(), 123);
    EXPECT_EQ(LoadGifResource(source, 122, layer), 0);
    EXPECT_EQ(layer.PictureId(), 123);
}

TEST(SetTileImage, ShowsTheTilePictureOrChangesNothing) {
    test::TestClient tc;
    tc.LoadTileImages();
    SpriteArray& tiles = tc.c.controls.MJ_Image;

    SetTileImage(tc.c.View(), 0, 223);
    EXPECT_EQ(tiles[0].PictureId(), 544);
    EXPECT_TRUE(tiles[0].Visible());

    SetTileImage(tc.c.View(), 143, 144);
    EXPECT_EQ(tiles[143].PictureId(), 345);
    EXPECT_TRUE(tiles[143].Visible());

    // Out of range, on either argument: nothing is loaded, nothing shown.
    tiles[0].SetVisible(false);
    // Each pair breaks one argument and keeps the other valid, just outside 0..143 for the image
    // and 0..223 for the picture. Picture 224 has an entry in the id table but is still refused.
    for (auto [image, picture] : {std::pair{144, 0}, {0, 224}, {-1, 0}, {0, -1}}) {
        // An unchanged request count shows that the source was not even asked, which the kept
        // picture alone could not tell from a failed load.
        const int before = tc.pictures->totalRequests;
        SetTileImage(tc.c.View(), image, picture);
        EXPECT_EQ(tc.pictures->totalRequests, before) << image << ", " << picture;
        EXPECT_EQ(tiles[0].PictureId(), 544);
        EXPECT_FALSE(tiles[0].Visible());
    }

    // A picture number without artwork (the ninth flower) keeps the old face but still shows the image.
    SetTileImage(tc.c.View(), 0, FlowerPicture(1, 9));
    EXPECT_EQ(tiles[0].PictureId(), 544);
    EXPECT_TRUE(tiles[0].Visible());
}

TEST(SetTileImage, LoadsTheProgramsOwnArtwork) {
    test::TestRuntime t;
    test::ProgramClient c(t.rt);
    InitImageIds(c.pictures, 1.0f);
    // Element 5 has to be created before SetTileImage can show a picture in it.
    c.controls.MJ_Image.Load(5);
    SetTileImage(c.View(), 5, TilePicture(OwnHandViewSet, 0x11));
    const Sprite& tile = c.controls.MJ_Image[5];
    EXPECT_EQ(tile.PictureId(), 345);
    EXPECT_EQ(tile.Picture().size(), QSize(50, 77));
    // The box keeps its 52 x 59 design size although the picture is 50 x 77; without stretching it
    // would take the picture's size.
    EXPECT_EQ(tile.Rect(), QRectF(0, 0, 52, 59)) << "tile images stretch their picture";
}

}  // namespace
}  // namespace tovrak
