// Tests of the generated pictures the build carries: every id the client loads exists at its size, the ids
// without artwork stay missing, and pictures that must tell things apart do differ.
#include <gtest/gtest.h>

#include <QImage>
#include <QSet>
#include <QString>
#include <vector>

#include "table/DesignPictures.h"

namespace {

QImage Picture(int id) {
    return QImage(QString(":/pictures/%1.png").arg(id));
}

struct Range {
    int first, last;
    QSize size;
    const char* what;
};

// Expected sizes, from the client's id tables and fixed loads.
const std::vector<Range> kRanges = {
    {101, 102, {50, 30}, "send button, normal and hover (both screens)"},
    {103, 120, {60, 30}, "command buttons"},
    {381, 398, {47, 23}, "command buttons, small screen"},
    {126, 129, {60, 60}, "compass dials, small screen"},
    {565, 568, {77, 77}, "compass dials"},
    {130, 137, {67, 27}, "dialog buttons"},
    {141, 142, {50, 71}, "chi button"},
    {144, 145, {50, 71}, "peng button"},
    {147, 148, {50, 71}, "gang button"},
    {153, 154, {50, 71}, "hu button"},
    {156, 157, {50, 71}, "pass button"},
    {161, 176, {30, 30}, "dice faces and tumbling frames"},
    {600, 605, {24, 24}, "small dice"},
    {191, 200, {87, 88}, "avatars m1-m10"},
    {401, 410, {87, 88}, "avatars from m11 / w6 on"},
    {450, 451, {54, 31}, "warehouse button"},
    {550, 551, {21, 21}, "close cross"},
    {606, 607, {70, 37}, "exit dialog buttons"},
    {562, 562, {135, 81}, "replace-flower bubble, left"},
    {563, 563, {115, 83}, "replace-flower bubble, top"},
    {564, 564, {135, 81}, "replace-flower bubble, right"},
    {418, 418, {76, 66}, "discard announcement bubble, left"},
    {419, 419, {76, 70}, "discard announcement bubble, top"},
    {420, 420, {76, 66}, "discard announcement bubble, right"},
};

// Tile faces, standing backs, lying backs and flowers per view set (own lying, left, top, right, own hand).
const QSize kFace[5] = {{50, 58}, {59, 46}, {34, 37}, {59, 46}, {50, 77}};
const QSize kStanding[5] = {{50, 77}, {33, 66}, {34, 49}, {34, 66}, {50, 77}};
const QSize kLying[5] = {{38, 55}, {50, 44}, {33, 36}, {50, 44}, {38, 55}};
const QSize kFlower[5] = {{50, 58}, {45, 35}, {34, 37}, {45, 35}, {50, 77}};

TEST(Pictures, EveryAddressedIdLoadsAtItsSize) {
    for (const Range& r : kRanges)
        for (int id = r.first; id <= r.last; ++id) {
            const QImage image = Picture(id);
            ASSERT_FALSE(image.isNull()) << id << " " << r.what;
            EXPECT_EQ(image.size(), r.size) << id << " " << r.what;
        }
    for (int set = 0; set < 5; ++set) {
        for (int p = 0; p < 36; ++p) {
            const int id = 201 + set * 36 + p;
            const QSize expected = p == 7 ? kStanding[set] : p == 8 ? kLying[set] : kFace[set];
            const QImage image = Picture(id);
            ASSERT_FALSE(image.isNull()) << "tile " << id;
            EXPECT_EQ(image.size(), expected) << "tile " << id;
        }
        for (int rank = 1; rank <= 8; ++rank) {
            const int id = 501 + set * 9 + rank - 1;
            EXPECT_EQ(Picture(id).size(), kFlower[set]) << "flower " << id;
        }
    }
    for (int k = 0; k < 6; ++k)
        for (int d = 0; d < 4; ++d)
            EXPECT_EQ(Picture(611 + 4 * k + d).size(), d == 3 ? QSize(115, 83) : QSize(135, 81))
                << "action bubble " << 611 + 4 * k + d;
}

TEST(Pictures, EveryDesignPictureLoadsAtItsSize) {
    for (const tovrak::DesignPicture& d : tovrak::DesignPictures::All) {
        const QImage image(QStringLiteral(":/pictures/%1.png").arg(QLatin1String(d.name)));
        ASSERT_FALSE(image.isNull()) << d.name;
        EXPECT_EQ(image.size(), QSize(d.width, d.height)) << d.name;
    }
    // The table backgrounds cover the whole table: no pixel lets the window behind show through.
    for (const tovrak::DesignPicture& d :
         {tovrak::DesignPictures::TableLarge, tovrak::DesignPictures::TableSmall}) {
        const QImage image(QStringLiteral(":/pictures/%1.png").arg(QLatin1String(d.name)));
        for (int y = 0; y < image.height(); y += 7)
            for (int x = 0; x < image.width(); x += 7)
                ASSERT_EQ(qAlpha(image.pixel(x, y)), 255) << d.name << " at " << x << "," << y;
    }
}

TEST(Pictures, SpeechBubblesStandInTheirKeyColourWithRoomForThePhrase) {
    // The phrase label's place in each bubble window (140 x 50 pixels).
    const QRect labels[4] = {{17, 12, 140, 50}, {38, 23, 140, 50}, {30, 41, 140, 50}, {18, 31, 140, 50}};
    const QRgb key = 0xFF000000u | tovrak::DesignPictures::SpeakBoxKeyRgb;
    for (int seat = 0; seat < 4; ++seat) {
        const tovrak::DesignPicture& d =
            tovrak::DesignPictures::SpeakBoxPictures[static_cast<std::size_t>(seat)];
        const QImage image = QImage(QStringLiteral(":/pictures/%1.png").arg(QLatin1String(d.name)))
                                 .convertToFormat(QImage::Format_RGB32);
        ASSERT_FALSE(image.isNull()) << d.name;
        // The corners are the key colour, so the window's region reads it from (0, 0) and cuts it away.
        for (const QPoint corner : {QPoint(0, 0), QPoint(d.width - 1, 0), QPoint(0, d.height - 1),
                                    QPoint(d.width - 1, d.height - 1)})
            EXPECT_EQ(image.pixel(corner), key) << d.name;
        // The label stands wholly on the bubble.
        int keyPixels = 0;
        for (int y = labels[seat].top(); y <= labels[seat].bottom(); ++y)
            for (int x = labels[seat].left(); x <= labels[seat].right(); ++x)
                keyPixels += image.pixel(x, y) == key;
        EXPECT_EQ(keyPixels, 0) << d.name;
    }
}

TEST(Pictures, IdsWithoutArtworkStayMissing) {
    // The claim buttons' third state and entries 15 and 16, flower rank 9 of each set, and the table whose
    // pictures were never made: the client runs without them and keeps the old picture.
    for (int id : {143, 146, 149, 155, 158, 159, 160, 509, 518, 527, 536, 545, 411, 412, 413, 414})
        EXPECT_TRUE(Picture(id).isNull()) << id;
}

TEST(Pictures, PicturesThatMustTellThingsApartDiffer) {
    auto allDistinct = [](const std::vector<int>& ids) {
        QSet<QByteArray> seen;
        for (int id : ids) {
            const QImage image = Picture(id).convertToFormat(QImage::Format_ARGB32);
            const QByteArray pixels(reinterpret_cast<const char*>(image.constBits()), image.sizeInBytes());
            if (seen.contains(pixels)) return id;
            seen.insert(pixels);
        }
        return 0;
    };
    for (int set = 0; set < 5; ++set) {
        std::vector<int> faces;
        for (int p = 0; p < 36; ++p)
            if (p != 7 && p != 8) faces.push_back(201 + set * 36 + p);
        for (int rank = 1; rank <= 8; ++rank) faces.push_back(501 + set * 9 + rank - 1);
        EXPECT_EQ(allDistinct(faces), 0) << "view set " << set;
    }
    std::vector<int> avatars, dice, buttons;
    for (int i = 0; i < 10; ++i) avatars.insert(avatars.end(), {191 + i, 401 + i});
    for (int i = 161; i <= 176; ++i) dice.push_back(i);
    for (int i = 101; i <= 120; ++i) buttons.push_back(i);
    EXPECT_EQ(allDistinct(avatars), 0);
    EXPECT_EQ(allDistinct(dice), 0);
    EXPECT_EQ(allDistinct(buttons), 0);
    EXPECT_EQ(allDistinct({141, 142, 144, 145, 147, 148, 153, 154, 156, 157}), 0);
    EXPECT_EQ(allDistinct({565, 566, 567, 568}), 0);
}

TEST(Pictures, TilesHaveRoundedCornersAndSolidFaces) {
    // A transparent corner is what lets tiles laid edge to edge read as separate tiles.
    for (int id : {201, 237, 273, 309, 345, 208, 209, 244, 352, 501, 537}) {
        const QImage image = Picture(id);
        ASSERT_FALSE(image.isNull()) << id;
        EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0) << id;
        EXPECT_EQ(qAlpha(image.pixel(image.width() - 1, image.height() - 1)), 0) << id;
        EXPECT_EQ(qAlpha(image.pixel(image.width() / 2, image.height() / 2)), 255) << id;
    }
}

}  // namespace
