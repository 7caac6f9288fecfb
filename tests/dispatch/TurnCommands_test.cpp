// The turn commands through the dispatcher: a discard with its bubble and seen tiles, the claim options of
// the own seat and of another, an action with its seen tiles and barred tiles, a flower replacement and a
// reveal with the list of the wall's next tiles.
#include <gtest/gtest.h>

#include "actions/PlainTableActions.h"
#include "dispatch/CommandTables.h"
#include "frames/FrameBuilder.h"
#include "support/TurnTable.h"
#include "window/Countdowns.h"

namespace tovrak {
namespace {

using frames::FrameBuilder;
using test::TurnTable;

// Three pictures belong to each button, so states 0 to 2 of different buttons never share a
// number: button 4 in state 1 is picture 13. State 0 is the disabled look and state 1 the offered
// one.
constexpr int ClaimPicture(int button, int state) {
    return 3 * button + state;
}

// The tile travels in the fourth word. The first word carries the announcement, where 3 asks for a
// bubble; the default 0 gives a plain discard.
FrameBuilder Discard(std::uint8_t seat, int tile, int word0 = 0) {
    return std::move(FrameBuilder(Command::Discard).Seat(seat).Words(word0, 0, 0, tile));
}
// The offered claims are bits of the first word, and the seconds for the count-down sit apart from
// them in byte 100.
FrameBuilder Options(std::uint8_t seat, int options, int seconds) {
    return std::move(FrameBuilder(Command::ClaimOptions).Seat(seat).Words(options).U8(100, seconds));
}
// The order of the tiles matters: t2 is the claimed tile, while t0 and t1 come from the claimer's
// own hand.
FrameBuilder Action(std::uint8_t seat, int action, int t0, int t1, int t2) {
    return std::move(FrameBuilder(Command::ActionResult).Seat(seat).Words(action, t0, t1, t2));
}

// --- Command 2 --------------------------------------------------------------------------------------------

TEST(DiscardCommand, PlaysTheDiscardSoundThenTheSpokenCallAndCountsTheTile) {
    TurnTable tt;
    Client& c = tt.client;
    tt.GiveHand(LeftSeat, 13, 40);
    // Drops the sounds loaded while the table was set up, so the list compared below holds just
    // what the discard loads, in order.
    tt.TakeLoads();

    tt.Dispatch(Discard(tt.WindOf(LeftSeat), 0x47));

    EXPECT_EQ(tt.TakeLoads(),
              (QStringList{c.sound.SoundFiles[Sound::Discard], QStringLiteral("/voices/v2721347.wav")}));
    // The thirteen tiles use images 40 to 52, so 52 is the last tile of the hand.
    EXPECT_EQ(c.table.LastDiscardImage, 52);
    // The row is the bit position of the tile's high nibble and the column is its low nibble: 0x47
    // has nibble 4, which is bit 2, and rank 7.
    EXPECT_EQ(c.table.SeenTiles[2][7], 1);
    EXPECT_FALSE(tt.Ended());
}

TEST(DiscardCommand, CountsSuitedDiscardsOnly) {
    struct Case {
        int tile, suit, rank;
    };
    // A suit of -1 marks tiles that a discard must not count: 0x15 and 0x16 have the honours'
    // nibble 1, and 0x03 has no suit nibble at all.
    const Case cases[] = {{0x21, 1, 1},  {0x49, 2, 9},  {0x85, 3, 5},
                          {0x15, -1, 0}, {0x16, -1, 0}, {0x03, -1, 0}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.tile);
        TurnTable tt;
        tt.GiveHand(TopSeat, 13, 40);
        tt.Dispatch(Discard(tt.WindOf(TopSeat), k.tile));
        tt.Dispatch(Discard(tt.WindOf(OwnSeat), k.tile));
        // The sum over the whole table catches a count that lands in a wrong cell. For a suited
        // tile two discards must give a total of 2, with both in the one expected cell.
        int total = 0;
        for (const auto& row : tt.client.table.SeenTiles)
            for (std::int16_t n : row) total += n;
        if (k.suit < 0) {
            EXPECT_EQ(total, 0);
        } else {
            EXPECT_EQ(total, 2);
            EXPECT_EQ(tt.client.table.SeenTiles[k.suit][k.rank], 2);
        }
    }
}

// Tile 0 stands for no tile. The frame is accepted and recorded as the last discard, but the hand
// keeps its 13 tiles and no cell of the seen tiles changes.
TEST(DiscardCommand, AnEmptyDiscardShowsAndCountsNothing) {
    TurnTable tt;
    tt.GiveHand(RightSeat, 13, 40);
    tt.Dispatch(Discard(tt.WindOf(RightSeat), 0));
    EXPECT_EQ(tt.client.table.LastDiscardTile, 0);
    EXPECT_EQ(tt.client.table.Seats[RightSeat].ConcealedCount, 13);
    for (const auto& row : tt.client.table.SeenTiles) EXPECT_EQ(row, (std::array<std::int16_t, 10>{}));
    EXPECT_FALSE(tt.Ended());
}

TEST(DiscardCommand, AnAnnouncementPutsItsBubbleBesideTheDiscarderAlone) {
    struct Case {
        int seat;
        bool smallScreen;
        float left, top;
    };
    // The small screen scales by 0.78125, so 8 becomes 6.25, 280 becomes 218.75 and 936 becomes
    // 731.25. The -1 values of the top seat are placeholders, because its place is worked out from
    // the avatar below.
    const Case cases[] = {{LeftSeat, false, 8, 280},        {RightSeat, false, 936, 280},
                          {LeftSeat, true, 6.25f, 218.75f}, {RightSeat, true, 731.25f, 218.75f},
                          {TopSeat, false, -1, -1},         {TopSeat, true, -1, -1}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.seat * 10 + k.smallScreen);
        TurnTable tt(k.smallScreen);
        Client& c = tt.client;
        TableControls& w = c.controls;
        tt.GiveHand(k.seat, 13, 40);
        // All six bubbles start visible, so that hiding the others is seen to be done by the
        // discard and is not just their initial state.
        for (int i = 0; i <= 2; ++i) {
            w.Speak[i].SetVisible(true);
            w.tsSpeak[i].SetVisible(true);
        }
        // A leftover tick count must go back to 0; otherwise the new bubble would inherit part of
        // the time already used by an earlier one.
        c.scheduler.TaskTicks[Task::ActionBubbles] = 17;

        tt.Dispatch(Discard(tt.WindOf(k.seat), 0x22, 3));

        // The bubbles have no entry for the own seat, so seats 1 to 3 map to indexes 0 to 2.
        // SpeechBubbleSeat holds this index, not the seat number.
        const int b = k.seat - 1;
        const Sprite& bubble = w.tsSpeak[b];
        float left = k.left, top = k.top;
        // The top bubble hangs from a point 0.8 of the way across and down the avatar. The offsets
        // of 60 and 65 scale with the screen, while the avatar's rectangle is used as it stands.
        if (k.seat == TopSeat) {
            const Sprite& avatar = w.Tou[TopSeat];
            const float sy = c.table.ScaleY;
            left = avatar.Left() + 0.8f * avatar.Width() - 60 * sy;
            top = avatar.Top() + 0.8f * avatar.Height() + 65 * sy;
        }
        EXPECT_FLOAT_EQ(bubble.Left(), left);
        EXPECT_FLOAT_EQ(bubble.Top(), top);
        EXPECT_EQ(bubble.PictureId(), c.pictures.DiscardBubbleImageIds(b));
        EXPECT_EQ(bubble.PictureId(), 418 + b);
        EXPECT_TRUE(bubble.Visible());
        // Z positions count from 0, so the topmost sprite is at the sprite count less one.
        EXPECT_EQ(tt.Z(bubble), w.Pic1.SpriteCount() - 1);  // above the discard laid before it
        EXPECT_FALSE(w.Speak[b].Visible());
        for (int other = 0; other <= 2; ++other) {
            if (other == b) continue;
            EXPECT_FALSE(w.Speak[other].Visible()) << other;
            EXPECT_FALSE(w.tsSpeak[other].Visible()) << other;
        }
        EXPECT_EQ(c.scheduler.SpeechBubbleShown, -1);
        EXPECT_EQ(c.scheduler.SpeechBubbleSeat, b);
        EXPECT_EQ(c.scheduler.TaskTicks[Task::ActionBubbles], 0);
    }
}

TEST(DiscardCommand, TheAnnouncementBubbleHasItsPicturesSizeAtBothScalesBeforeAndAfterAFlowerBubble) {
    struct Case {
        int seat;
        bool smallScreen;
        QRectF announcement;
        QRectF flower;
    };
    // The top avatar stands at (400, 10), 40 x 40. The announcement pictures are narrower than the flower
    // words that share the bubble, and both come at the full table's size at either scale.
    const Case cases[] = {
        {LeftSeat, false, {8, 280, 76, 66}, {135, 280, 135, 81}},
        {TopSeat, false, {400 + 32 - 60, 10 + 32 + 65, 76, 70}, {400 + 32 + 50, 10 + 32 + 100, 115, 83}},
        {RightSeat, false, {936, 280, 76, 66}, {740, 280, 135, 81}},
        {LeftSeat, true, {6.25, 218.75, 59.375, 51.5625}, {105.46875, 218.75, 105.46875, 63.28125}},
        {TopSeat,
         true,
         {400 + 32 - 46.875, 10 + 32 + 50.78125, 59.375, 54.6875},
         {400 + 32 + 39.0625, 10 + 32 + 78.125, 89.84375, 64.84375}},
        {RightSeat, true, {731.25, 218.75, 59.375, 51.5625}, {578.125, 218.75, 105.46875, 63.28125}},
    };
    // The same sprite shows an announcement, then a flower, then an announcement again. If the
    // size were not taken anew with each picture, the second announcement would be stretched to
    // the flower's 135 x 81 instead of 76 x 66. On the small screen 76 x 66 becomes 59.375 x
    // 51.5625.
    for (const Case& k : cases) {
        SCOPED_TRACE(k.seat * 10 + k.smallScreen);
        TurnTable tt(k.smallScreen);
        Client& c = tt.client;
        // The plain actions replace the recording ones, because the flower bubble has to be really
        // drawn here and not merely logged.
        c.tableActions = std::make_unique<PlainTableActions>();
        // The picture sizes are set by hand: 418 to 420 are the announcements and 562 to 564 the
        // flowers. The middle one of each group belongs to the top seat and has its own size.
        tt.pictures->sizes[418] = tt.pictures->sizes[420] = QSize(76, 66);
        tt.pictures->sizes[419] = QSize(76, 70);
        tt.pictures->sizes[562] = tt.pictures->sizes[564] = QSize(135, 81);
        tt.pictures->sizes[563] = QSize(115, 83);
        // Pins the avatar at the same place on both screens, so the literal rectangles of the
        // cases hold: 400 + 32 - 60 is the full-size left edge of the top announcement.
        c.controls.Tou[TopSeat].Move(400, 10, 40, 40);
        tt.GiveHand(k.seat, 13, 40);
        const std::uint8_t wind = tt.WindOf(k.seat);
        const Sprite& bubble = c.controls.tsSpeak[k.seat - 1];

        tt.Dispatch(Discard(wind, 0x22, 3));
        EXPECT_EQ(bubble.PictureId(), 417 + k.seat);
        EXPECT_EQ(bubble.Rect(), k.announcement) << "the first announcement";

        tt.Dispatch(FrameBuilder(Command::FlowerReplacement).Seat(wind).U8(8, wind).U8(13, 0x03).U8(15, 0));
        EXPECT_EQ(bubble.PictureId(), 561 + k.seat);
        EXPECT_EQ(bubble.Rect(), k.flower) << "the flower bubble";

        tt.Dispatch(Discard(wind, 0x23, 3));
        EXPECT_EQ(bubble.PictureId(), 417 + k.seat);
        EXPECT_EQ(bubble.Rect(), k.announcement) << "the announcement after the flower bubble";
        EXPECT_TRUE(bubble.Visible());
        EXPECT_FALSE(tt.Ended());
    }
}

TEST(DiscardCommand, NoBubbleWithoutAnAnnouncementOrForTheOwnDiscard) {
    // One case has a seat with a bubble but word 2, which is no announcement; the other has word 3
    // but comes from the own seat, which has no bubble. Either condition alone must be enough to
    // prevent it.
    for (auto [seat, word0] : {std::pair{LeftSeat, 2}, std::pair{OwnSeat, 3}}) {
        TurnTable tt;
        tt.GiveHand(seat, 14, 40);
        tt.Dispatch(Discard(tt.WindOf(seat), 0x22, word0));
        for (int i = 0; i <= 2; ++i) EXPECT_FALSE(tt.client.controls.tsSpeak[i].Visible()) << seat;
        EXPECT_EQ(tt.client.scheduler.SpeechBubbleShown, 0);
    }
}

TEST(DiscardCommand, KeepsTheVisibleBubblesAboveTheDiscard) {
    TurnTable tt;
    Client& c = tt.client;
    tt.GiveHand(TopSeat, 13, 40);
    c.controls.Speak[0].SetVisible(true);
    c.controls.tsSpeak[2].SetVisible(true);
    tt.Dispatch(Discard(tt.WindOf(TopSeat), 0x22));
    // Image 52 is the discarded tile, the last of 40 to 52. Laying it raises it in the stack, so
    // bubbles already showing have to be lifted again or the tile would cover them.
    EXPECT_GT(tt.Z(c.controls.Speak[0]), tt.Z(tt.Image(52)));
    EXPECT_GT(tt.Z(c.controls.tsSpeak[2]), tt.Z(tt.Image(52)));
}

TEST(DiscardCommand, AWatchedTableDrawsTheDiscardItsOwnWay) {
    TurnTable tt;
    Client& c = tt.client;
    c.modes.ObserverMode = -1;
    c.commands = &ObserverCommands();
    // A recognisable earlier image number; it must reach the watched drawing call unchanged, as
    // the 21 in the log line.
    c.table.LastDiscardImage = 0x21;
    tt.GiveHand(LeftSeat, 13, 40);
    tt.TakeLoads();

    // The frame asks for an announcement with word 3 and carries an extra high nibble in the seat.
    // A watched table ignores the first, and the second is stripped, so the log shows the bare
    // wind 4.
    tt.Dispatch(Discard(0x10 | tt.WindOf(LeftSeat), 0x29, 3));

    EXPECT_EQ(tt.log.lines, std::vector<std::string>{"ShowWatchedDiscard 4 29 21"});
    // Only the discard sound is loaded, without the spoken call. The tile is not counted as seen
    // and the hand keeps its 13 tiles, unlike at the player's own table.
    EXPECT_EQ(tt.TakeLoads(), QStringList{c.sound.SoundFiles[Sound::Discard]});
    EXPECT_EQ(c.table.SeenTiles[1][9], 0);
    EXPECT_EQ(c.table.Seats[LeftSeat].ConcealedCount, 13);
    EXPECT_FALSE(c.controls.tsSpeak[0].Visible());
}

// --- Command 6 --------------------------------------------------------------------------------------------

TEST(ClaimOptionsCommand, LightsTheOfferedButtons) {
    struct Case {
        int options;
        std::array<std::int16_t, 5> offer;
        std::int16_t serverOptions;
    };
    // 2 offers nothing; gang bits go to ServerOptions whole, other bits leave it.
    const Case cases[] = {
        {0x0D, {2, 2, 0, 0, 2}, 0x55},
        {0x30, {0, 0, 2, 0, 0}, 0x30},
        {0x02, {0, 0, 0, 0, 0}, 0x55},
        {0xC1, {0, 0, 2, 2, 2}, 0xC1},
    };
    // An offer is stored as 2. Bit 1 lights button 4, and bits 4 and 8 light buttons 0 and 1, so
    // 0x0D gives buttons 0, 1 and 4. The two gang bits of 0x30 share button 2, while ServerOptions
    // keeps both so the kind of gang is not lost.
    for (const Case& k : cases) {
        SCOPED_TRACE(k.options);
        TurnTable tt;
        Client& c = tt.client;
        tt.GiveHand(OwnSeat, 13, 0);
        // The starting values differ from every expected result that has to be written: old offers
        // must be cleared, the pending request and action state reset, and 0x55 must survive where
        // no gang bit comes.
        c.table.ServerOptions = 0x55;
        c.table.ClaimOffer = {2, 2, 2, 2, 2};
        c.scheduler.RequestPending = -1;
        c.scheduler.ActionState = 3;

        tt.Dispatch(Options(tt.WindOf(OwnSeat), k.options, 10));

        EXPECT_EQ(c.table.ClaimOffer, k.offer);
        EXPECT_EQ(c.table.ServerOptions, k.serverOptions);
        EXPECT_EQ(c.scheduler.RequestPending, 0);
        EXPECT_EQ(c.scheduler.ActionState, 0);
        // All five buttons are shown whatever is offered. What tells an offer apart is the enabled
        // state together with picture state 1.
        for (int b = 0; b < 5; ++b) {
            const Sprite& button = c.controls.Operation[b];
            EXPECT_TRUE(button.Visible()) << b;
            if (k.offer[b]) {
                EXPECT_TRUE(button.Enabled()) << b;
                EXPECT_EQ(button.PictureId(), c.pictures.ClaimButtonImageIds(ClaimPicture(b, 1))) << b;
            } else {
                // The hand start left it disabled with its first picture; an offer does not touch it.
                EXPECT_FALSE(button.Enabled()) << b;
                EXPECT_EQ(button.PictureId(), c.pictures.ClaimButtonImageIds(ClaimPicture(b, 0))) << b;
            }
        }
        EXPECT_TRUE(tt.TakeSent().empty());
    }
}

TEST(ClaimOptionsCommand, TheOwnCountDownStartsBesideTheWealthPanel) {
    TurnTable tt;
    Client& c = tt.client;
    TableControls& w = c.controls;
    tt.GiveHand(OwnSeat, 14, 0);
    tt.Dispatch(Options(tt.WindOf(OwnSeat), 0x01, 12));

    EXPECT_EQ(c.scheduler.CountdownSeconds, 12);
    // The clock stands 200 below the top of the wealth panel, and the digits are placed relative
    // to the clock, 48 right and 5 down. They also have to lie above it, or its picture would hide
    // them.
    EXPECT_EQ(w.Time_Img.Left(), w.Imgwealth.Left());
    EXPECT_EQ(w.Time_Img.Top(), w.Imgwealth.Top() + 200);
    EXPECT_EQ(w.Number.Left(), w.Time_Img.Left() + 48);
    EXPECT_EQ(w.Number.Top(), w.Time_Img.Top() + 5);
    EXPECT_EQ(w.Number.Caption(), QStringLiteral("12"));
    EXPECT_EQ(w.Number.ForeColor(), QColor(0, 255, 0));
    EXPECT_TRUE(w.Time_Img.Visible());
    EXPECT_TRUE(w.Number.Visible());
    EXPECT_GT(tt.Z(w.Number), tt.Z(w.Time_Img));
    EXPECT_EQ(c.scheduler.TaskFlag[Task::TurnCountdown], -1);
    EXPECT_EQ(c.scheduler.TaskTicks[Task::TurnCountdown], 0);
}

TEST(ClaimOptionsCommand, CountsDownFromTheFramesSeconds) {
    struct Case {
        bool own;
        bool away;
        int seconds;
        int shown;
    };
    // For the own seat 0 and 1 second are replaced by 8, and from 2 on the frame's value is used.
    // Another seat's value is shown as it comes, even 0. In away mode the count is 1 for either
    // seat, whatever the frame says.
    const Case cases[] = {
        {true, false, 0, 8},  {true, false, 1, 8},  {true, false, 2, 2},  {true, false, 200, 200},
        {false, false, 0, 0}, {false, false, 1, 1}, {false, false, 9, 9}, {true, true, 15, 1},
        {false, true, 15, 1}, {true, true, 0, 1},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::to_string(k.own) + std::to_string(k.away) + " " + std::to_string(k.seconds));
        TurnTable tt;
        Client& c = tt.client;
        tt.GiveHand(OwnSeat, 13, 0);
        c.modes.AwayMode = k.away ? -1 : 0;
        tt.Dispatch(Options(tt.WindOf(k.own ? OwnSeat : TopSeat), 0x01, k.seconds));
        EXPECT_EQ(c.scheduler.CountdownSeconds, k.shown);
        EXPECT_EQ(c.controls.Number.Caption(), QString::number(k.shown));
    }
}

TEST(ClaimOptionsCommand, ADiscardIsDueAtThreeNPlusTwoConcealedTiles) {
    // With every meld taking three tiles out of the hand, a hand that must discard has 3n + 2
    // left: 14 is 3 x 4 + 2, 11 is 3 x 3 + 2 and 2 is the case n = 0. With 13, 12 or 1 nothing is
    // due.
    for (auto [count, due] : {std::pair{14, -1}, {13, 0}, {12, 0}, {11, -1}, {2, -1}, {1, 0}}) {
        TurnTable tt;
        tt.GiveHand(OwnSeat, count, 0);
        tt.Dispatch(Options(tt.WindOf(OwnSeat), 0x01, 10));
        EXPECT_EQ(tt.client.table.DiscardDue, due) << count;
    }
    // Only this command sets it: another seat's offer leaves it alone.
    TurnTable tt;
    // Fourteen tiles would make a discard due if the offer were the player's own, so the 0 below
    // comes from the seat alone.
    tt.GiveHand(OwnSeat, 14, 0);
    tt.Dispatch(Options(tt.WindOf(LeftSeat), 0x01, 10));
    EXPECT_EQ(tt.client.table.DiscardDue, 0);
}

TEST(ClaimOptionsCommand, AnotherSeatsTurnMovesTheClockBesideThatSeat) {
    for (bool smallScreen : {false, true}) {
        for (int r = 1; r <= 3; ++r) {
            SCOPED_TRACE(r * 10 + smallScreen);
            TurnTable tt(smallScreen);
            Client& c = tt.client;
            TableControls& w = c.controls;
            tt.GiveHand(OwnSeat, 13, 0);
            const float sx = c.table.ScaleX, sy = c.table.ScaleY;

            tt.Dispatch(Options(tt.WindOf(r), 0x0D, 7));

            // Left and right hang the clock under Host and Darno; only the left adds a gap, 20 at
            // full size and 15.625 on the small screen. The top clock goes to the left of the
            // avatar but takes its height from Host.
            QPointF clock;
            if (r == LeftSeat) clock = {w.Host.Left(), w.Host.Top() + w.Host.Height() + 20 * sy};
            if (r == TopSeat) clock = {w.Tou[TopSeat].Left() - 20 * sx, w.Host.Top() - 40 * sy};
            if (r == RightSeat) clock = {w.Darno.Left(), w.Darno.Top() + w.Darno.Height()};
            EXPECT_FLOAT_EQ(w.Time_Img.Left(), clock.x());
            EXPECT_FLOAT_EQ(w.Time_Img.Top(), clock.y());
            EXPECT_FLOAT_EQ(w.Number.Left(), w.Time_Img.Left() + 48 * sx);
            EXPECT_FLOAT_EQ(w.Number.Top(), w.Time_Img.Top() + 5 * sy);
            EXPECT_TRUE(w.Time_Img.Visible());
            EXPECT_TRUE(w.Number.Visible());
            EXPECT_EQ(w.Number.Caption(), QStringLiteral("7"));
            EXPECT_EQ(c.scheduler.TaskFlag[Task::TurnCountdown], -1);
            // Nothing of the player's own turn changes.
            for (int b = 0; b < 5; ++b) EXPECT_FALSE(w.Operation[b].Visible()) << b;
            EXPECT_EQ(c.table.ClaimOffer, (std::array<std::int16_t, 5>{}));
        }
    }
}

TEST(ClaimOptionsCommand, WithNoConcealedTileThePlayerPassesAndDiscardsNothing) {
    struct Case {
        int options;
        bool emptyDiscard;
    };
    // No hand is dealt, so there is nothing to discard. Options 0x01, 0x05 and 0x00 bring a pass
    // and then an empty discard; 0x09, which has bit 8 set, brings the pass alone.
    for (const Case& k : {Case{0x01, true}, Case{0x05, true}, Case{0x09, false}, Case{0x00, true}}) {
        SCOPED_TRACE(k.options);
        TurnTable tt;
        Client& c = tt.client;
        // Starts at 1 so that an increment can be told from a plain assignment: the empty discard
        // must make it 2, and the pass alone must leave 1.
        c.table.ConsumedSpecial[OwnSeat] = 1;
        const std::uint8_t own = tt.WindOf(OwnSeat);

        tt.Dispatch(Options(own, k.options, 10).Session(0x12, 0x34));

        const std::vector<ServerFrame> sent = tt.TakeSent();
        ASSERT_EQ(sent.size(), k.emptyDiscard ? 2u : 1u);
        // A pass is an action request with first word 1. Both requests must carry the session
        // bytes of the frame that prompted them.
        const ServerFrame pass =
            FrameBuilder(Command::ActionRequest).Seat(own).Words(1, 0, 0, 0).Session(0x12, 0x34);
        EXPECT_EQ(sent[0], pass);
        if (k.emptyDiscard) {
            EXPECT_EQ(sent[1], FrameBuilder(Command::DiscardRequest).Seat(own).Session(0x12, 0x34).Frame());
        }
        EXPECT_EQ(c.table.ConsumedSpecial[OwnSeat], k.emptyDiscard ? 2 : 1);
        // The client has answered by itself, so the request counts as pending and no button, clock
        // or due discard may remain that would let the player answer a second time.
        EXPECT_EQ(c.scheduler.RequestPending, -1);
        EXPECT_EQ(c.table.ClaimOffer[1], 0);
        for (int b = 0; b < 5; ++b) {
            EXPECT_FALSE(c.controls.Operation[b].Enabled()) << b;
            EXPECT_FALSE(c.controls.Operation[b].Visible()) << b;
            EXPECT_EQ(c.controls.Operation[b].PictureId(),
                      c.pictures.ClaimButtonImageIds(ClaimPicture(b, 0)));
        }
        EXPECT_FALSE(c.controls.Time_Img.Visible());
        EXPECT_EQ(c.scheduler.TaskFlag[Task::TurnCountdown], 0);
        EXPECT_EQ(c.table.DiscardDue, 0);
    }
}

TEST(ClaimOptionsCommand, WithNothingToDecideTheClockStillMovesWithItsDigits) {
    for (bool smallScreen : {false, true}) {
        SCOPED_TRACE(smallScreen);
        TurnTable tt(smallScreen);
        Client& c = tt.client;
        TableControls& w = c.controls;
        tt.GiveHand(OwnSeat, 0, 0);
        // Moves the clock away first. Without this step the checks could not show that the own
        // offer moves it back even though the clock is then hidden.
        tt.Dispatch(Options(tt.WindOf(TopSeat), 0x01, 10));  // the clock shows beside the top seat

        tt.Dispatch(Options(tt.WindOf(OwnSeat), 0x01, 10));

        EXPECT_FLOAT_EQ(w.Time_Img.Left(), w.Imgwealth.Left());
        EXPECT_FLOAT_EQ(w.Time_Img.Top(), w.Imgwealth.Top() + 200 * c.table.ScaleY);
        EXPECT_FLOAT_EQ(w.Number.Left(), w.Time_Img.Left() + 48 * c.table.ScaleX);
        EXPECT_FLOAT_EQ(w.Number.Top(), w.Time_Img.Top() + 5 * c.table.ScaleY);
    }
}

TEST(ClaimOptionsCommand, WithNothingToDecideAnotherSeatsCountDownStopsAndNeverTimesOut) {
    TurnTable tt;
    Client& c = tt.client;
    c.autoPlay = std::make_unique<test::RecordingAutoPlay>(tt.log);
    c.input = std::make_unique<test::RecordingTableInput>(tt.log);
    c.modes.TurnLimit = 8;
    // With the limit at 1, one wrongly running count-down would be enough to change away mode, the
    // time-out count or the log.
    c.scheduler.TimeoutLimit = 1;  // a single time-out would switch away mode on
    tt.GiveHand(OwnSeat, 0, 0);
    // Leaves a count-down of 5 running for the top seat. The own offer that follows has nothing to
    // decide, so it must stop that count-down, not take it over.
    tt.Dispatch(Options(tt.WindOf(TopSeat), 0x01, 5));
    ASSERT_EQ(c.scheduler.TaskFlag[Task::TurnCountdown], -1);

    tt.Dispatch(Options(tt.WindOf(OwnSeat), 0x01, 5));

    EXPECT_EQ(c.scheduler.TaskFlag[Task::TurnCountdown], 0);
    EXPECT_EQ(c.scheduler.CountdownSeconds, 8);
    EXPECT_FALSE(c.controls.Time_Img.Visible());
    EXPECT_FALSE(c.controls.Number.Visible());
    tt.log.lines.clear();
    // Ten seconds run past both the 5 of the frames and the 8 of the turn limit, so a count-down
    // still alive would have timed out within the loop.
    for (int second = 0; second < 10; ++second) {
        tt.runtime.clock.Advance(1000);
        TurnCountdownTask(c);
    }
    EXPECT_EQ(tt.log.lines, std::vector<std::string>{});
    EXPECT_EQ(c.scheduler.TimeoutCount, 0);
    EXPECT_EQ(c.scheduler.ActionState, 0);
    EXPECT_EQ(c.modes.AwayMode, 0);
    EXPECT_EQ(c.scheduler.CountdownSeconds, 8);
    EXPECT_FALSE(c.controls.Number.Visible());
}

TEST(ClaimOptionsCommand, WithNoConcealedTileAGangOrHuIsStillOffered) {
    for (int options : {0x10, 0x20, 0x40, 0x80}) {
        TurnTable tt;
        Client& c = tt.client;
        // Bit 1 is set as well, which alone would lead to the automatic pass. Any of the four
        // higher bits must override that: nothing is sent, no tile is consumed and the clock runs
        // for the player.
        tt.Dispatch(Options(tt.WindOf(OwnSeat), options | 1, 10));
        EXPECT_TRUE(tt.TakeSent().empty()) << options;
        EXPECT_TRUE(c.controls.Operation[4].Visible());
        EXPECT_TRUE(c.controls.Number.Visible());
        EXPECT_EQ(c.scheduler.TaskFlag[Task::TurnCountdown], -1);
        EXPECT_EQ(c.table.ConsumedSpecial[OwnSeat], 0);
    }
}

TEST(ClaimOptionsCommand, EveryHandStartsWithoutConsumedTiles) {
    TurnTable tt;
    Client& c = tt.client;
    tt.Dispatch(Options(tt.WindOf(OwnSeat), 0x01, 10));
    ASSERT_EQ(c.table.ConsumedSpecial[OwnSeat], 1);
    // Gives a second seat a count, so that clearing just the own entry would not satisfy the check
    // of all four.
    c.table.ConsumedSpecial[RightSeat] = 2;
    ResetSeats(c);
    EXPECT_EQ(c.table.ConsumedSpecial, (std::array<std::int16_t, 4>{}));
}

TEST(ClaimOptionsCommand, TheSchedulersTurnCountDownTakesItOver) {
    TurnTable tt;
    Client& c = tt.client;
    tt.GiveHand(OwnSeat, 14, 0);
    // The count-down task measures from TurnStamp, so it is set to the present before the clock
    // moves on by one second and 3 becomes 2.
    c.scheduler.TurnStamp = c.rt.clock.NowMs();
    tt.Dispatch(Options(tt.WindOf(OwnSeat), 0x01, 3));
    tt.runtime.clock.Advance(1000);
    TurnCountdownTask(c);
    EXPECT_EQ(c.controls.Number.Caption(), QStringLiteral("2"));
}

// --- Command 7 --------------------------------------------------------------------------------------------

TEST(ActionCommand, CountsTheTilesTheMeldLaysOpen) {
    struct Case {
        int action;
        int t0, t1, t2;
        std::vector<std::tuple<int, int, int>> seen;  // suit, rank, count
    };
    // Each case starts with the claimed tile (T(2)) counted once, as its discard was.
    const Case cases[] = {
        {4, 0x23, 0x24, 0x25, {{1, 3, 1}, {1, 4, 1}, {1, 5, 1}}},
        {8, 0x87, 0x87, 0x87, {{3, 7, 3}}},
        {8, 0x13, 0x13, 0x13, {{0, 3, 3}}},  // an honour peng reaches the honours' row
        {16, 0x49, 0x49, 0x49, {{2, 9, 4}}},
        {64, 0x22, 0x22, 0x22, {{1, 2, 2}}},
        {32, 0x22, 0x22, 0x22, {{1, 2, 1}}},
        {128, 0x22, 0x22, 0x22, {{1, 2, 1}}},
        {4, 0x20, 0x20, 0x23, {{1, 1, 2}, {1, 3, 1}}},  // a rank of 0 counts as 1
    };
    // The claimed tile is already counted from its discard, so only newly shown tiles add: a chi
    // counts its two other tiles, a peng goes from 1 to 3, action 16 from 1 to 4 and action 64
    // from 1 to 2. Actions 32 and 128 add nothing.
    for (const Case& k : cases) {
        SCOPED_TRACE(k.action);
        TurnTable tt;
        Client& c = tt.client;
        c.table.SeenTiles[BitIndex(static_cast<std::uint8_t>(TileSuit(k.t2)))][TileRank(k.t2)] = 1;
        tt.Dispatch(Action(tt.WindOf(LeftSeat), k.action, k.t0, k.t1, k.t2));
        // The whole table is built and compared, so a count in any cell not listed by the case
        // fails too.
        std::array<std::array<std::int16_t, 10>, 4> expected{};
        for (auto [suit, rank, count] : k.seen) expected[suit][rank] = static_cast<std::int16_t>(count);
        EXPECT_EQ(c.table.SeenTiles, expected);
        EXPECT_FALSE(tt.Ended());
    }
}

TEST(ActionCommand, AnOwnChiBarsTheClaimedTileAndItsOtherEnd) {
    struct Case {
        int t0, t1, t2;
        int concealed;
        std::array<std::int16_t, 3> barred;
    };
    // The entries are a flag, the claimed tile and the tile at the run's other end. Claiming 0x25
    // onto 0x23 and 0x24 bars 0x25 - 3 = 0x22; claiming 0x23 below 0x24 and 0x25 bars 0x23 + 3 =
    // 0x26. A middle claim has no other end. Six concealed tiles are enough for the bar, five are
    // not.
    const Case cases[] = {
        {0x23, 0x24, 0x25, 11, {1, 0x25, 0x22}},  // claimed at the top: the 2 makes the same run
        {0x24, 0x25, 0x23, 11, {1, 0x23, 0x26}},  // at the bottom: the 6
        {0x23, 0x25, 0x24, 11, {1, 0x24, 0x77}},  // in the middle: (2) keeps what it held
        {0x87, 0x88, 0x89, 6, {1, 0x89, 0x86}},  {0x47, 0x48, 0x46, 8, {1, 0x46, 0x49}},
        {0x41, 0x42, 0x43, 11, {1, 0x43, 0x40}},  // 0x40 has the suit's nibble still
        {0x23, 0x24, 0x25, 5, {0, 0, 0x77}},      // five or fewer concealed tiles: nothing barred
        {0x23, 0x24, 0x25, 2, {0, 0, 0x77}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::to_string(k.t2) + " " + std::to_string(k.concealed));
        TurnTable tt;
        Client& c = tt.client;
        tt.GiveHand(OwnSeat, k.concealed, 0);
        // The 0x77 shows whether the third entry was written: it must survive a middle claim and a
        // hand too small for the bar.
        c.table.BarredTiles = {0, 0, 0x77};
        tt.Dispatch(Action(0x30 | tt.WindOf(OwnSeat), 4, k.t0, k.t1, k.t2));
        EXPECT_EQ(c.table.BarredTiles, k.barred);
    }
    // Another seat's chi, or an own peng, bars nothing.
    for (auto [seat, action] : {std::pair{LeftSeat, 4}, std::pair{OwnSeat, 8}}) {
        TurnTable tt;
        tt.GiveHand(OwnSeat, 11, 0);
        tt.Dispatch(Action(tt.WindOf(seat), action, 0x25, 0x25, 0x25));
        EXPECT_EQ(tt.client.table.BarredTiles, (std::array<std::int16_t, 3>{})) << seat;
    }
}

TEST(ActionCommand, HandsTheActionToTheAnnouncementWithTheExtraByte) {
    TurnTable tt;
    // Byte 17 follows the tiles as the last value of the call. The log prints in hexadecimal, so
    // action 16 appears as 10, and the seat's high nibble is gone.
    tt.Dispatch(Action(0x10 | tt.WindOf(TopSeat), 16, 0x19, 0x19, 0x19).U8(17, 4));
    EXPECT_EQ(tt.log.lines, std::vector<std::string>{"ShowAction 10 2 19 19 19 4"});

    TurnTable watched;
    watched.client.modes.ObserverMode = -1;
    watched.client.commands = &ObserverCommands();
    watched.Dispatch(Action(watched.WindOf(RightSeat), 8, 0x33, 0x33, 0x33).U8(17, 2));
    // The watched call has no extra value at its end, although byte 17 was set to 2 in the frame.
    EXPECT_EQ(watched.log.lines, std::vector<std::string>{"ShowWatchedAction 8 1 33 33 33"});
    EXPECT_EQ(watched.client.table.SeenTiles[2][3], 0);
}

TEST(ActionCommand, AMeldTileOutsideTheRanksEndsTheProgram) {
    TurnTable tt;
    // Rank 12 lies outside the ten cells of a row of seen tiles. The program has to end before the
    // action is handed on, which the empty log shows.
    tt.Dispatch(Action(tt.WindOf(LeftSeat), 8, 0x2C, 0x2C, 0x2C));
    EXPECT_TRUE(tt.Ended());
    EXPECT_TRUE(tt.log.lines.empty());
}

// --- Commands 8 and 15 ----------------------------------------------------------------------------------

// The seat is byte 8's wind bit, not the header's byte 6.
TEST(FlowerReplacementCommand, HandsOnTheWindTheFlowerAndTheReplacement) {
    TurnTable tt;
    Client& c = tt.client;
    c.controls.tsSpeak[1].SetVisible(true);
    tt.Dispatch(FrameBuilder(Command::FlowerReplacement)
                    .Seat(tt.WindOf(RightSeat))
                    .U8(8, tt.WindOf(LeftSeat))
                    .U8(13, 0x03)
                    .U8(15, 0x47));
    // The logged 4 is the left seat's wind from byte 8; the header named the right seat. The
    // visible bubble is raised to the top of the stack even though the actions are only recorded.
    EXPECT_EQ(tt.log.lines, std::vector<std::string>{"OnFlowerReplacement 4 3 47"});
    EXPECT_EQ(tt.Z(c.controls.tsSpeak[1]), c.controls.Pic1.SpriteCount() - 1);

    tt.log.lines.clear();
    c.modes.ObserverMode = -1;
    c.commands = &ObserverCommands();
    tt.Dispatch(FrameBuilder(Command::FlowerReplacement)
                    .Seat(tt.WindOf(TopSeat))
                    .U8(8, tt.WindOf(TopSeat))
                    .U8(13, 0x05)
                    .U8(15, 0x11));
    // The observer's commands make the same call as the player's, unlike for discards and actions,
    // which have a watched form.
    EXPECT_EQ(tt.log.lines, std::vector<std::string>{"OnFlowerReplacement 2 5 11"});
}

TEST(RevealHandCommand, LaysTheHandOpenWithItsSignedWords) {
    TurnTable tt;
    tt.Dispatch(
        FrameBuilder(Command::RevealHand).Seat(0x20 | tt.WindOf(TopSeat)).Words(-2, 0x1234, 0x7FFF, -32768));
    // The words are signed 16-bit values logged as their bit patterns, so -2 reads fffe and -32768
    // reads 8000.
    EXPECT_EQ(tt.log.lines, std::vector<std::string>{"RevealHand 2 fffe 1234 7fff 8000"});
}

TEST(RevealHandCommand, TheFirstRevealOfAHandListsTheWallsNextTiles) {
    struct Case {
        int wallBack, wallFront;
        std::vector<int> bytes;  // [16..20]
        int count;
        std::array<std::int16_t, 5> images;
    };
    // The first two images come from the wall's back and the rest from its front on. An even back
    // is followed by its neighbour, 8 then 9; an odd one by the start of the pair before it, 7
    // then 4. The ring has 144 places, so 1 - 3 wraps to 142.
    const Case cases[] = {
        {7, 30, {0x11, 0x12, 0x13, 0x14, 0x15}, 5, {7, 4, 30, 31, 32}},
        {8, 30, {0x11, 0x12, 0, 0, 0}, 2, {8, 9, 0, 0, 0}},
        {143, 143, {0x21, 0x22, 0x23, 0, 0}, 3, {143, 140, 143, 0, 0}},
        {142, 142, {0x21, 0x22, 0x23, 0x24, 0}, 4, {142, 143, 142, 143, 0}},
        {1, 10, {0x21, 0, 0x23, 0, 0}, 2, {1, 142, 0, 0, 0}},  // zero bytes are left out of the count
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.wallBack);
        TurnTable tt;
        TableState& t = tt.client.table;
        t.WallBack = static_cast<std::int16_t>(k.wallBack);
        t.WallFront = static_cast<std::int16_t>(k.wallFront);
        FrameBuilder frame(Command::RevealHand);
        frame.Seat(tt.WindOf(LeftSeat));
        for (int i = 0; i < 5; ++i) frame.U8(16 + i, k.bytes[i]);

        tt.Dispatch(frame);

        // Two nonzero bytes give a count of 2 and two images even with a gap between them, while
        // the tile list keeps the bytes in place, zeros included.
        EXPECT_EQ(t.RevealCount, k.count);
        for (int i = 0; i < 5; ++i) EXPECT_EQ(t.RevealTiles[i], k.bytes[i]) << i;
        EXPECT_EQ(t.RevealImages, k.images);
    }
}

TEST(RevealHandCommand, TheListIsFilledOncePerHand) {
    TurnTable tt;
    TableState& t = tt.client.table;
    t.WallBack = 20;
    t.WallFront = 40;
    tt.Dispatch(
        FrameBuilder(Command::RevealHand).Seat(tt.WindOf(LeftSeat)).U8(16, 0x11).U8(17, 0x12).U8(18, 0x13));
    // Copies, not references, since the second reveal works on the same table and would otherwise
    // be compared with itself.
    const auto tiles = t.RevealTiles;
    const auto images = t.RevealImages;

    // The second reveal differs in wall position, tiles and number of tiles, so refilling any part
    // of the list would show in one of the three checks.
    t.WallBack = 60;
    tt.Dispatch(FrameBuilder(Command::RevealHand)
                    .Seat(tt.WindOf(TopSeat))
                    .U8(16, 0x21)
                    .U8(17, 0x22)
                    .U8(18, 0x23)
                    .U8(19, 0x24));
    EXPECT_EQ(t.RevealCount, 3);
    EXPECT_EQ(t.RevealTiles, tiles);
    EXPECT_EQ(t.RevealImages, images);
    EXPECT_EQ(tt.log.Count("RevealHand 2 0 0 0 0"), 1);  // every reveal still lays its hand open
}

}  // namespace
}  // namespace tovrak
