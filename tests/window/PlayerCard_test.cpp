// The player card over a seat's labels, the hover pictures of the warehouse button, the doubling tooltips and
// the window's file test.
#include "window/PlayerCard.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "client/Client.h"
#include "client/PopupWindows.h"
#include "client/TableInput.h"
#include "support/SessionClient.h"
#include "table/DesignPictures.h"
#include "table/PictureTables.h"
#include "window/OwnTiles.h"
#include "window/PlainTableInput.h"
#include "window/TableHovers.h"

namespace tovrak {
namespace {

using test::SessionClient;

// A table window at (1500, 750) twips whose table picture lies at (120, 450), W x H twips, with the program's
// own input handlers and a profile on every seat but the top one.
struct CardTable {
    // The default picture of 15360 x 11520 twips is 1024 x 768 pixels at 15 twips a pixel. A test
    // of a smaller table passes the scale and the matching size together: 0.78125 goes with 12000
    // x 9000, which is 0.78125 of each default side.
    explicit CardTable(float scale = 1.0f, float w = 15360, float h = 11520) {
        Client& c = s.c;
        c.table.ScaleX = c.table.ScaleY = scale;
        auto popups = std::make_unique<PlainPopupWindows>();
        popups->form = QRect(1500, 750, 15600, 12000);
        c.popups = std::move(popups);
        c.controls.Pic1Window.Move(120, 450, w, h);
        c.input = std::make_unique<PlainTableInput>();
        // Seat 2 is left without a nickname or any other profile data, and AnEmptySeatShowsNothing
        // relies on that gap.
        for (int seat : {0, 1, 3}) {
            PlayerInfo& p = c.link.PlayerInfo[static_cast<std::size_t>(seat)];
            p.Nickname = QStringLiteral("玩家%1").arg(seat);
            // Only seat 1 gets sex 0, which the card is expected to show as 女.
            p.Sex = seat == 1 ? 0 : 1;
            p.PlayerLocation = QStringLiteral("杭州");
            // This is 2^53 - 1, the top of the range in which a double holds every whole number
            // exactly. The card has to print all 16 digits, so a conversion that rounds or
            // switches to an exponent fails the row test.
            p.Points = 9007199254740991.0;
            p.Credit = 100;
            p.Logins = 321;
            p.Disconnects = 4;
            p.Losses = 17;
            p.Wins = 23;
        }
    }
    PlayerCard& Card() { return s.c.window->Information(); }
    // Raises the event on the label array itself, without the table picture's hit test, so the
    // labels need not be visible or uncovered for the handler to run.
    void MoveOver(SpriteArray& labels, int seat) { labels.events.MouseMove(seat, SpriteMouse{}); }

    SessionClient s;
};

TEST(PlayerCard, StandsBesideTheSeatAsTheTablePictureIsLaid) {
    struct Case {
        float scale, w, h;
        int seat;
        float left, top;
    };
    // L = 1500 + 120, T = 750 + 450.
    const Case cases[] = {
        {1.0f, 15360, 11520, 0, 1620, 1200 + 0.42f * 11520},
        {0.78125f, 12000, 9000, 0, 1620, 1200 + 0.3f * 9000},
        {1.0f, 15360, 11520, 1, 1620, 1200 + 0.11f * 11520},
        // (2 x W) \ 3 truncates: 30722 \ 3 = 10240.
        {1.0f, 15361, 11520, 3, 1620 + 10240, 1200 + 0.11f * 11520},
        {1.0f, 15360, 11520, 3, 1620 + 10240, 1200 + 0.11f * 11520},
    };
    for (const Case& k : cases) {
        // Each case needs a table of its own, because a card that is already open keeps its place
        // when another label is hovered.
        CardTable t(k.scale, k.w, k.h);
        t.MoveOver(t.s.c.controls.Tou, k.seat);
        PlayerCard& card = t.Card();
        ASSERT_TRUE(card.Visible()) << "seat " << k.seat;
        // The place is held in doubles while the expected values were worked out in floats, so
        // both sides are compared as floats with the few units of rounding EXPECT_FLOAT_EQ allows.
        EXPECT_FLOAT_EQ(static_cast<float>(card.Place().x()), k.left)
            << "seat " << k.seat << " scale " << k.scale;
        EXPECT_FLOAT_EQ(static_cast<float>(card.Place().y()), k.top)
            << "seat " << k.seat << " scale " << k.scale;
    }
}

TEST(PlayerCard, ShowsTheProfileInTheRowsOrder) {
    CardTable t;
    t.MoveOver(t.s.c.controls.Tou, 1);
    PlayerCard& card = t.Card();
    ASSERT_TRUE(card.Visible());
    // The order here is the order of the rows on the card: name, sex, place, points, credit,
    // logins, disconnects, losses, wins. Losses come before wins, so swapping the two in the card
    // shows up as 23 and 17 in the wrong rows.
    const QStringList expected = {QStringLiteral("玩家1"), QStringLiteral("女"),
                                  QStringLiteral("杭州"),  QStringLiteral("9007199254740991"),
                                  QStringLiteral("100"),   QStringLiteral("321"),
                                  QStringLiteral("4"),     QStringLiteral("17"),
                                  QStringLiteral("23")};
    // An upper bound of 8 means nine rows. It is asserted before the loop, so that the loop never
    // indexes past the array.
    ASSERT_EQ(card.Inf.UBound(), 8);
    for (int i = 0; i < 9; ++i) {
        const Sprite& label = card.Inf[i];
        EXPECT_EQ(label.Caption(), expected[i]) << "row " << i;
        EXPECT_TRUE(label.Visible());
        EXPECT_TRUE(label.BackTransparent());
        EXPECT_EQ(label.Font().pointSizeF(), 12);
        EXPECT_EQ(label.Left(), 128);
        EXPECT_EQ(label.Top(), DesignPictures::PlayerCardRowTops[static_cast<std::size_t>(i)]);
        // Sized to its own text: a longer caption is wider.
        EXPECT_GT(label.Height(), 10);
        EXPECT_GT(label.Width(), 0);
    }
    // Row 3 holds 16 digits and row 6 the single digit 4, so equal widths would mean that the
    // labels no longer size themselves to their captions.
    EXPECT_GT(card.Inf[3].Width(), card.Inf[6].Width());
    EXPECT_EQ(card.Form().Width(), 238);
    EXPECT_EQ(card.Form().Height(), 341);
}

TEST(PlayerCard, AnEmptySeatShowsNothing) {
    CardTable t;
    t.MoveOver(t.s.c.controls.Tou, 2);
    // The name label is tried as well as the avatar, since either of them can open a card.
    t.MoveOver(t.s.c.controls.Nid, 2);
    EXPECT_FALSE(t.Card().Visible());
}

TEST(PlayerCard, TheSeatsLabelsKeepTheOpenCardAsItWasUntilTheBareTableHidesIt) {
    CardTable t;
    Client& c = t.s.c;
    t.MoveOver(c.controls.Tou, 3);
    const QPointF place = t.Card().Place();
    // The name changes while the card is up. A card filled again by one of the later moves would
    // show the new name, so the old caption proves that the moves left it alone.
    c.link.PlayerInfo[3].Nickname = QStringLiteral("改名");
    for (SpriteArray* labels : {&c.controls.Cash, &c.controls.Level, &c.controls.Nid}) t.MoveOver(*labels, 3);
    // Another seat's avatar does not take over an open card either: place and name stay those of
    // seat 3.
    t.MoveOver(c.controls.Tou, 1);
    EXPECT_TRUE(t.Card().Visible());
    EXPECT_EQ(t.Card().Place(), place);
    EXPECT_EQ(t.Card().Inf[0].Caption(), QStringLiteral("玩家3"));

    // A move over the table picture itself is what takes the card down. Only after it does a label
    // fill the card afresh, which is why the changed name appears below.
    Pic1_MouseMove(c, 0, 0, 500, 400);
    EXPECT_FALSE(t.Card().Visible());
    // The coin label opens a card of its own once the card is down.
    t.MoveOver(c.controls.Cash, 3);
    EXPECT_TRUE(t.Card().Visible());
    EXPECT_EQ(t.Card().Inf[0].Caption(), QStringLiteral("改名"));
}

TEST(TableHovers, TheWarehouseButtonLoadsEachPictureOnlyOnAChange) {
    SessionClient s;
    TableControls& t = s.c.controls;
    // Index -1 is passed for a control that is not part of an array. Five moves must cost one
    // picture request, because the hover flag is already set from the second move on.
    for (int i = 0; i < 5; ++i) t.Bank.Array().events.MouseMove(-1, SpriteMouse{});
    EXPECT_EQ(s.pictures->requests.value(WarehouseButtonHoverId), 1);
    EXPECT_EQ(t.Bank.PictureId(), WarehouseButtonHoverId);
    EXPECT_EQ(s.c.form.BankHover, -1);

    // The normal picture may have been requested while the table was set up, so the check counts
    // from here instead of from zero.
    const int normal = s.pictures->requests.value(WarehouseButtonId);
    // A move over the neighbouring imgLocation ends the hover. It puts the normal picture back
    // once and clears BankHover, and the four further moves find nothing to change.
    for (int i = 0; i < 5; ++i) t.imgLocation.Array().events.MouseMove(-1, SpriteMouse{});
    EXPECT_EQ(s.pictures->requests.value(WarehouseButtonId), normal + 1);
    EXPECT_EQ(t.Bank.PictureId(), WarehouseButtonId);
    EXPECT_EQ(s.c.form.BankHover, 0);
}

TEST(TableHovers, TheKoupaiPicturesOnlyFlagTheirHover) {
    SessionClient s;
    TableControls& t = s.c.controls;
    // With these pictures missing from the source, the sprite keeps the picture it had while its
    // flag still goes to -1. The flag, not a successful load, stops the second and third move from
    // asking again.
    s.pictures->missing.insert(s.c.pictures.KoupaiImageIds(1));
    s.pictures->missing.insert(s.c.pictures.KoupaiImageIds(3));
    const int before = t.imgKoupai[1].PictureId();
    for (int i = 0; i < 3; ++i) t.imgKoupai.events.MouseMove(1, SpriteMouse{});
    EXPECT_EQ(s.c.form.KoupaiHover[1], -1);
    EXPECT_EQ(s.c.form.KoupaiHover[0], 0);
    EXPECT_EQ(t.imgKoupai[1].PictureId(), before);
    EXPECT_EQ(s.pictures->requests.value(s.c.pictures.KoupaiImageIds(3)), 1);
}

TEST(TableHovers, DoublingTooltipsFollowTheFactorOnlyWhileTheDoublingHolds) {
    SessionClient s;
    Client& c = s.c;
    TableControls& t = c.controls;
    // The pointer enters hovered, but the text must land on both picture and factor. The number in
    // the text is read from the caption of factor.
    struct Case {
        Sprite* hovered;
        Sprite* picture;
        Sprite* factor;
        const char16_t* text;
    };
    const Case cases[] = {{&t.imgBeishu, &t.imgBeishu, &t.lblDifen, u"骰子加倍 ×2"},
                          {&t.lblDifen, &t.imgBeishu, &t.lblDifen, u"骰子加倍 ×2"},
                          {&t.Imgwealth, &t.Imgwealth, &t.lbwealth, u"财富加倍 ×2"},
                          {&t.lbwealth, &t.Imgwealth, &t.lbwealth, u"财富加倍 ×2"}};
    for (const Case& k : cases) {
        c.table.DiceDoubling = 1;
        c.table.WealthDoubling = 1;
        k.factor->SetCaption(QStringLiteral("2"));
        // Two cases share each pair of sprites, so the texts are emptied first; otherwise one left
        // by the case before could satisfy the check.
        k.picture->SetToolTipText({});
        k.factor->SetToolTipText({});
        k.hovered->Array().events.MouseMove(-1, SpriteMouse{});
        EXPECT_EQ(k.picture->ToolTipText(), QString::fromUtf16(k.text));
        EXPECT_EQ(k.factor->ToolTipText(), QString::fromUtf16(k.text));

        c.table.DiceDoubling = 0;
        c.table.WealthDoubling = 0;
        // The caption now says 8 with both doublings off. The text has to stay at ×2, which shows
        // that the handler leaves it alone instead of clearing or renewing it.
        k.factor->SetCaption(QStringLiteral("8"));
        k.hovered->Array().events.MouseMove(-1, SpriteMouse{});
        EXPECT_EQ(k.picture->ToolTipText(), QString::fromUtf16(k.text));
    }
    // The tooltip shows under the pointer.
    c.table.DiceDoubling = 1;
    t.lblDifen.SetCaption(QStringLiteral("4"));
    t.imgBeishu.SetVisible(true);
    // The tooltip is looked up by position, so the sprite has to be visible and on top at its
    // centre for its own text to be found there.
    t.imgBeishu.BringToFront();
    const QPointF over = t.imgBeishu.Rect().center();
    // This move goes through the table picture's hit test. The handler has to run before the
    // lookup, since it turns the caption 4 into the ×4 text.
    t.Pic1.MouseMove(over, 0, 0);
    EXPECT_EQ(t.Pic1.ToolTipAt(over), QStringLiteral("骰子加倍 ×4"));
}

TEST(IsFileExist, ComparesTheFirstListedEntryWithTheName) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QFile file(dir.filePath(QStringLiteral("Farlow.so")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    // A directory exists under this name but is not listed as a file, so asking for it gives 0.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("sub")));
    struct Case {
        QString path, name;
        std::int16_t expected;
    };
    // The path may hold wildcards and the name is compared with what the listing returns, with
    // case counting: F?rlow.* lists Farlow.so and gives -1, while the exact path compared with
    // farlow.so gives 0. A path that lists nothing gives 0 as well.
    const Case cases[] = {
        {dir.filePath(QStringLiteral("Farlow.so")), QStringLiteral("Farlow.so"), -1},
        {dir.filePath(QStringLiteral("Farlow.so")), QStringLiteral("farlow.so"), 0},
        {dir.filePath(QStringLiteral("*.so")), QStringLiteral("Farlow.so"), -1},
        {dir.filePath(QStringLiteral("F?rlow.*")), QStringLiteral("Farlow.so"), -1},
        {dir.filePath(QStringLiteral("*.dll")), QStringLiteral("Farlow.so"), 0},
        {dir.filePath(QStringLiteral("Missing.so")), QStringLiteral("Missing.so"), 0},
        {dir.filePath(QStringLiteral("sub")), QStringLiteral("sub"), 0},
        {dir.filePath(QStringLiteral("nowhere/Farlow.so")), QStringLiteral("Farlow.so"), 0},
        {QString(), QString(), 0},
    };
    for (const Case& k : cases)
        EXPECT_EQ(Is_File_Exist(k.path, k.name), k.expected)
            << qPrintable(k.path) << " " << qPrintable(k.name);
}

}  // namespace
}  // namespace tovrak
