// The own claim requests: which slots each copies into the next meld and with which state, the frame it
// queues byte for byte (the tile words, byte 17), and whether it marks the offer answered.
#include "actions/ClaimRequests.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "actions/OwnTurn.h"
#include "support/OwnHandTable.h"

namespace tovrak {
namespace {

using test::OwnHandTable;

constexpr int kFirst = 4;
constexpr int kDiscardImage = 100;

struct Written {
    int slot;
    TileSlot value;
};

struct RequestCase {
    const char* name;
    std::vector<int> hand;  // the concealed row from kFirst on, as dealt (image 40 on)
    int discard;            // LastDiscardTile; its image is kDiscardImage
    bool ownPengLaid;       // a peng of 0x27 in slots 1-3: the row starts at slot 7, MeldWriteIndex 6
    std::function<void(Client&)> request;
    std::vector<Written> written;  // every slot that changes, and how
    std::array<int, 4> words;
    int extra;
    bool marksAnswered;
};

class ClaimRequests : public ::testing::TestWithParam<RequestCase> {};

TEST_P(ClaimRequests, CopyTheirSlotsAndQueueOneFrame) {
    const RequestCase& k = GetParam();
    OwnHandTable h;
    if (k.ownPengLaid) {
        for (int i = 1; i <= 3; ++i) h.Own().Slots[i] = {SlotPeng, 0x27, static_cast<std::int16_t>(120 + i)};
        h.Own().MeldWriteIndex = 6;
        h.Own().FirstConcealedSlot = 7;
    }
    h.DealOwn(k.hand);
    TableState& t = h.c.table;
    t.LastDiscardTile = static_cast<std::int16_t>(k.discard);
    t.LastDiscardImage = kDiscardImage;
    auto expected = h.Own().Slots;
    for (const Written& w : k.written) expected[static_cast<std::size_t>(w.slot)] = w.value;
    const std::int16_t meldWrite = h.Own().MeldWriteIndex;

    k.request(h.c);

    for (int i = 0; i < SlotCount; ++i) {
        EXPECT_EQ(h.Own().Slots[i].State, expected[i].State) << "slot " << i;
        EXPECT_EQ(h.Own().Slots[i].Tile, expected[i].Tile) << "slot " << i;
        EXPECT_EQ(h.Own().Slots[i].Image, expected[i].Image) << "slot " << i;
    }
    EXPECT_EQ(h.Own().MeldWriteIndex, meldWrite);
    EXPECT_EQ(h.Own().ConcealedCount, static_cast<int>(k.hand.size()));
    EXPECT_EQ(h.TakeSent(), std::vector<ServerFrame>{OwnHandTable::Claim(k.words[0], k.words[1], k.words[2],
                                                                         k.words[3], k.extra)});
    EXPECT_EQ(h.c.scheduler.RequestPending, k.marksAnswered ? -1 : 0);
}

// Hand images are 40 on from slot kFirst.
constexpr std::int16_t Img(int slot) {
    return static_cast<std::int16_t>(OwnHandTable::FirstHandImage + slot - kFirst);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ClaimRequests,
    ::testing::Values(
        // The claimed 4 sits between the hand's 3 and 5, yet goes last.
        RequestCase{
            "ChiClaimedInTheMiddle",
            {0x23, 0x25, 0x11},
            0x24,
            false,
            [](Client& c) { SendChi(c, kFirst, kFirst + 1); },
            {{1, {SlotChi, 0x23, Img(4)}}, {2, {SlotChi, 0x25, Img(5)}}, {3, {SlotChi, 0x24, kDiscardImage}}},
            {ActionCode::Chi, 0x2023, 0x2025, 0x2024},
            0,
            true},
        RequestCase{"PengSendsOneWordThreeTimesWithTwoAtByte17",
                    {0x81, 0x11, 0x11, 0x17},
                    0x11,
                    false,
                    [](Client& c) { SendPeng(c, 0x11); },
                    {{1, {SlotPeng, 0x11, Img(5)}},
                     {2, {SlotPeng, 0x11, Img(6)}},
                     {3, {SlotPeng, 0x11, kDiscardImage}}},
                    {ActionCode::Peng, 0x2011, 0x2011, 0x2011},
                    2,
                    true},
        // The tile is taken as a byte; with no pair in the row nothing is copied, the request still goes.
        RequestCase{"PengWithoutAPair",
                    {0x81, 0x11, 0x17},
                    0x11,
                    false,
                    [](Client& c) { SendPeng(c, 0x4111); },
                    {},
                    {ActionCode::Peng, 0x2011, 0x2011, 0x2011},
                    2,
                    true},
        RequestCase{"ExposedGangSendsTheClaimedTile",
                    {0x81, 0x45, 0x45, 0x46},
                    0x45,
                    false,
                    [](Client& c) { SendExposedGang(c, kFirst + 1); },
                    {{1, {SlotExposedGang, 0x45, Img(5)}},
                     {2, {SlotExposedGang, 0x45, Img(6)}},
                     {3, {SlotExposedGang, 0x46, Img(7)}}},
                    {ActionCode::ExposedGang, 0x2045, 0x2045, 0x2045},
                    0,
                    true},
        RequestCase{"AddedGangWritesOnlyTheCarrierSlot",
                    {0x27, 0x81},
                    0x33,
                    true,
                    [](Client& c) { SendAddedGang(c, 7); },
                    {{4, {SlotAddedGang, 0x27, OwnHandTable::FirstHandImage}}},
                    {ActionCode::AddedGang, 0x2027, 0x2027, 0x2027},
                    0,
                    true},
        RequestCase{"ConcealedGangCopiesThreeOfFour",
                    {0x12, 0x12, 0x12, 0x12, 0x81},
                    0x33,
                    false,
                    [](Client& c) { SendConcealedGang(c, kFirst); },
                    {{1, {SlotConcealedGang, 0x12, Img(4)}},
                     {2, {SlotConcealedGang, 0x12, Img(5)}},
                     {3, {SlotConcealedGang, 0x12, Img(6)}}},
                    {ActionCode::ConcealedGang, 0x2012, 0x2012, 0x2012},
                    0,
                    true},
        RequestCase{"HuTouchesNoSlot",
                    {0x11, 0x11},
                    0x11,
                    false,
                    [](Client& c) { SendHu(c); },
                    {},
                    {ActionCode::Hu, 0, 0, 0},
                    0,
                    false}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(ClaimRequests, ThePassAfterAPengCarriesZeroAtByte17) {
    OwnHandTable h;
    h.DealOwn({0x11, 0x11});
    h.c.table.LastDiscardTile = 0x11;
    SendPeng(h.c, 0x11);
    h.c.scheduler.RequestPending = 0;  // the next offer
    SendPassRequest(h.c);
    EXPECT_EQ(h.TakeSent(),
              (std::vector<ServerFrame>{OwnHandTable::Claim(ActionCode::Peng, 0x2011, 0x2011, 0x2011, 2),
                                        OwnHandTable::Pass()}));
}

// A discard image of -1 (none shown) still goes into slot v; a meld index that leaves the slots is a fault.
TEST(ClaimRequests, AMissingDiscardImageIsCarriedAndAMeldPastTheSlotsIsAnError) {
    OwnHandTable h;
    h.DealOwn({0x23, 0x25});
    h.c.table.LastDiscardTile = 0x24;
    h.c.table.LastDiscardImage = -1;
    SendChi(h.c, kFirst, kFirst + 1);
    EXPECT_EQ(h.Own().Slots[3].Image, -1);
    EXPECT_EQ(h.TakeSent().size(), 1u);

    h.Own().MeldWriteIndex = 21;
    EXPECT_THROW(SendChi(h.c, kFirst, kFirst + 1), RuntimeError);
    h.Own().MeldWriteIndex = 1;
    EXPECT_THROW(SendConcealedGang(h.c, kFirst), RuntimeError);
    h.Own().MeldWriteIndex = 3;
    EXPECT_THROW(SendExposedGang(h.c, 19), RuntimeError);
    EXPECT_TRUE(h.TakeSent().empty());
}

}  // namespace
}  // namespace tovrak
