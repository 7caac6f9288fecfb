// The table snapshot through the dispatcher: what its row reads of each frame, and the frames whose tiles
// would run past the table's lists, which end the program.
#include <gtest/gtest.h>

#include <vector>

#include "frames/FrameBuilder.h"
#include "support/TurnTable.h"

namespace tovrak {
namespace {

using frames::FrameBuilder;
using test::TurnTable;

// Entries as tag and code pairs from byte 16.
FrameBuilder Snapshot(std::uint8_t seat, int river, int front, int back, const std::vector<int>& entries) {
    QByteArray bytes;
    for (int v : entries) bytes.append(static_cast<char>(v));
    return std::move(FrameBuilder(Command::TableSnapshot)
                         .Seat(seat)
                         .B(river)
                         .Words(0x7F7F, front, 0x7F7F, back)
                         .Bytes(16, bytes));
}

TEST(TableSnapshotCommand, ReadsTheSeatTheCountsAndTheEntriesByTheirTagsHighNibble) {
    TurnTable tt(false, Wind::South);
    Client& c = tt.client;
    // The low bytes of the words count; a tag's low nibble does not.
    tt.Dispatch(Snapshot(0x20 | tt.WindOf(TopSeat), 6, 0x0130, 0x0205,
                         {0x2F, 0x33, 0x00, 0x12, 0x1A, 0x21, 0x30, 0x44, 0x15, 0x19, 0x20, 0x33}));
    ASSERT_FALSE(tt.Ended());
    const TableState& t = c.table;
    EXPECT_EQ(t.SeatRestoreByte[TopSeat], 6);
    EXPECT_EQ(t.RestoreMax, 0x30);
    EXPECT_EQ(t.RestoreMin, 5);
    EXPECT_EQ(t.NameCount, 1);
    const SeatState& s = t.Seats[TopSeat];
    EXPECT_EQ(s.FirstConcealedSlot, 6);
    EXPECT_EQ(s.Slots[4].Tile, 0x33);
    EXPECT_EQ(s.Slots[5].Tile, 0x33);
    EXPECT_EQ(s.ConcealedCount, 2);
    EXPECT_EQ(s.Slots[6].Tile, 0x21);
    EXPECT_EQ(s.Slots[7].Tile, 0x19);
    EXPECT_TRUE(tt.log.lines.empty());
}

TEST(TableSnapshotCommand, FramesPastTheTablesListsEndTheProgram) {
    struct Case {
        const char* what;
        std::vector<int> entries;
    };
    std::vector<Case> cases;
    auto many = [](int tag, int count, int first, int step) {
        std::vector<int> e;
        for (int i = 0; i < count; ++i) e.insert(e.end(), {tag, first + step * i});
        return e;
    };
    cases.push_back({"fifteen concealed tiles", many(0x10, 15, 0x11, 0)});
    {
        // Ten melds tiles and eight concealed ones: the last concealed tile would take slot 21.
        std::vector<int> e = many(0x20, 10, 0x41, 0);
        for (int i = 1; i < 10; ++i) e[2 * i + 1] = 0x41 + (i % 9);
        const std::vector<int> hand = many(0x10, 8, 0x81, 1);
        e.insert(e.end(), hand.begin(), hand.end());
        cases.push_back({"a slot past 20", e});
    }
    cases.push_back({"a fifth wild tile", many(0x20, 5, 0x28, 0)});
    cases.push_back({"a fifth Red dragon", many(0x20, 5, 0x15, 0)});
    for (const Case& k : cases) {
        TurnTable tt;
        tt.client.table.WildTile = 0x28;
        tt.Dispatch(Snapshot(tt.WindOf(LeftSeat), 0, 40, 2, k.entries));
        EXPECT_TRUE(tt.Ended()) << k.what;
        const TableState& t = tt.client.table;
        EXPECT_LE(t.Seats[LeftSeat].RedAsideCount, 4) << k.what;
        EXPECT_LE(t.Seats[LeftSeat].WildAsideCount, 4) << k.what;
    }
}

TEST(TableSnapshotCommand, FourTilesAsideOfEachKindStillFit) {
    TurnTable tt;
    tt.client.table.WildTile = 0x28;
    tt.Dispatch(Snapshot(tt.WindOf(RightSeat), 0, 40, 2,
                         {0x20, 0x15, 0x20, 0x28, 0x20, 0x15, 0x20, 0x28, 0x20, 0x15, 0x20, 0x28, 0x20, 0x15,
                          0x20, 0x28, 0x10, 0x11}));
    EXPECT_FALSE(tt.Ended());
    const SeatState& s = tt.client.table.Seats[RightSeat];
    EXPECT_EQ(s.RedAsideCount, 4);
    EXPECT_EQ(s.WildAsideCount, 4);
    EXPECT_EQ(s.FirstConcealedSlot, 4);
    EXPECT_EQ(s.ConcealedCount, 1);
}

}  // namespace
}  // namespace tovrak
