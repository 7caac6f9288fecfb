// The claim offers as an effect: a turn given by its typed values (whose turn, its seconds) puts the clock
// where that turn belongs and counts down from the seconds it is given, whatever the last frame held.
#include "actions/ClaimOffers.h"

#include <gtest/gtest.h>

#include "support/TurnTable.h"

namespace tovrak {
namespace {

using test::TurnTable;

// Where the clock goes: beside the wealth panel, beside a seat, or left where it was.
enum class Clock { Wealth, Left, Top, Right, Stays };

TEST(OfferClaims, CountsDownFromTheOffersSecondsWhereTheTurnBelongs) {
    struct Case {
        bool own;
        int seat;
        bool away;
        int seconds;
        int shown;
        Clock clock;
    };
    const Case cases[] = {
        {true, OwnSeat, false, 12, 12, Clock::Wealth}, {true, OwnSeat, false, 1, 8, Clock::Wealth},
        {true, OwnSeat, true, 12, 1, Clock::Wealth},   {false, LeftSeat, false, 0, 0, Clock::Left},
        {false, TopSeat, true, 9, 1, Clock::Top},      {false, RightSeat, false, 9, 9, Clock::Right},
        {false, OwnSeat, false, 6, 6, Clock::Stays},  // another seat whose wind reads as the own seat's
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::to_string(k.own) + std::to_string(k.seat) + std::to_string(k.away) + " " +
                     std::to_string(k.seconds));
        TurnTable tt;
        Client& c = tt.client;
        TableControls& w = c.controls;
        tt.GiveHand(OwnSeat, 13, 0);
        c.modes.AwayMode = k.away ? -1 : 0;
        c.link.FrameBuffer.fill(77);  // the effect reads none of it
        w.Time_Img.Move(123, 45);

        TurnOffer offer;
        offer.own = k.own;
        offer.seat = k.seat;
        offer.options = ActionCode::Pass;
        offer.seconds = static_cast<std::uint8_t>(k.seconds);
        OfferClaims(c, offer);

        QPointF clock(123, 45);
        if (k.clock == Clock::Wealth) clock = {w.Imgwealth.Left(), w.Imgwealth.Top() + 200};
        if (k.clock == Clock::Left) clock = {w.Host.Left(), w.Host.Top() + w.Host.Height() + 20};
        if (k.clock == Clock::Top) clock = {w.Tou[TopSeat].Left() - 20, w.Host.Top() - 40};
        if (k.clock == Clock::Right) clock = {w.Darno.Left(), w.Darno.Top() + w.Darno.Height()};
        EXPECT_FLOAT_EQ(w.Time_Img.Left(), clock.x());
        EXPECT_FLOAT_EQ(w.Time_Img.Top(), clock.y());
        EXPECT_FLOAT_EQ(w.Number.Left(), w.Time_Img.Left() + 48);
        EXPECT_FLOAT_EQ(w.Number.Top(), w.Time_Img.Top() + 5);
        EXPECT_EQ(c.scheduler.CountdownSeconds, k.shown);
        EXPECT_EQ(w.Number.Caption(), QString::number(k.shown));
        EXPECT_TRUE(w.Time_Img.Visible());
        EXPECT_TRUE(w.Number.Visible());
        EXPECT_EQ(c.scheduler.TaskFlag[Task::TurnCountdown], -1);
        // Only the own turn lights its offer.
        EXPECT_EQ(c.table.ClaimOffer[ClaimButton::Pass], k.own ? 2 : 0);
        EXPECT_TRUE(tt.TakeSent().empty());
    }
}

}  // namespace
}  // namespace tovrak
