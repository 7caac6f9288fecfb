// The two modes' tables of received commands side by side, over every command byte: a watched table has a
// row wherever a player's has one (a forgotten row would hand the command to the props plug-in), and its row
// plays an effect of its own exactly where a watched table is meant to differ.
#include <gtest/gtest.h>

#include <algorithm>
#include <typeindex>

#include "dispatch/CommandTables.h"
#include "protocol/Commands.h"

namespace tovrak {
namespace {

// Every command the server sends that has a row of its own in both modes; 44, 45 and every number not
// named here are the plug-in's traffic.
constexpr Command Received[] = {
    Command::Deal,
    Command::Discard,
    Command::PlayerName,
    Command::HandStart,
    Command::Draw,
    Command::ClaimOptions,
    Command::ActionResult,
    Command::FlowerReplacement,
    Command::HandOver,
    Command::WildTile,
    Command::RevealHand,
    Command::TableStatus,
    Command::HandResult,
    Command::LoginReply,
    Command::Chat,
    Command::PlayerProfile,
    Command::PlayerLeft,
    Command::KickOrNotice,
    Command::ReadyMark,
    Command::ReconnectReply,
    Command::TableSnapshot,
    Command::DealerAndState,
    Command::PluginScoreTraffic,
    Command::OwnCoins,
    Command::OtherCoins,
};

// The deliberate differences: the commands a watched table plays its own way, and why.
struct Difference {
    Command command;
    const char* why;
};
constexpr Difference WatchedOwn[] = {
    {Command::PlayerName, "the keep-alive stays as the watched table has it"},
    {Command::HandStart, "the table is reset here, keeping the dealer caption"},
    {Command::Deal, "the tiles stand as backs on the watched table"},
    {Command::Draw, "the tiles stand as backs on the watched table"},
    {Command::Discard, "the watched table draws the discard its own way"},
    {Command::ActionResult, "the watched table shows the action its own way"},
    {Command::RevealHand, "the watched player's row is sorted and sized for the reveal"},
    {Command::PlayerProfile, "four profiles set the watched table up"},
    {Command::HandOver, "no count-down to a next hand"},
    {Command::HandResult, "no count-down to a next hand"},
    {Command::TableStatus, "nothing is readied for a next hand; a departure ends the watching"},
    {Command::PlayerLeft, "no ready count-down; the watching ends"},
};

bool IsReceived(std::uint8_t code) {
    return std::any_of(std::begin(Received), std::end(Received),
                       [&](Command c) { return ByteOf(c) == code; });
}

const Difference* DifferenceOf(std::uint8_t code) {
    for (const Difference& d : WatchedOwn)
        if (ByteOf(d.command) == code) return &d;
    return nullptr;
}

// The row's own kind: each decoder and effect pair makes a row of a type of its own.
std::type_index RowKind(const CommandTable& table, std::uint8_t code) {
    return std::type_index(table.EffectOf(code).target_type());
}

TEST(ModeTables, BothHaveARowForEveryCommandTheServerSendsAndNoOther) {
    const CommandTable& player = PlayerCommands();
    const CommandTable& observer = ObserverCommands();
    for (int code = 0; code < 256; ++code) {
        const auto byte = static_cast<std::uint8_t>(code);
        SCOPED_TRACE(testing::Message() << "command " << code << " (" << CommandName(Command(code)) << ")");
        EXPECT_EQ(player.HasRow(byte), IsReceived(byte));
        EXPECT_EQ(observer.HasRow(byte), player.HasRow(byte)) << "a watched table hears what a player's does";
    }
}

TEST(ModeTables, TheWatchedTablePlaysItsOwnEffectExactlyWhereItIsMeantToDiffer) {
    const CommandTable& player = PlayerCommands();
    const CommandTable& observer = ObserverCommands();
    for (int code = 0; code < 256; ++code) {
        const auto byte = static_cast<std::uint8_t>(code);
        SCOPED_TRACE(testing::Message() << "command " << code << " (" << CommandName(Command(code)) << ")");
        const Difference* meant = DifferenceOf(byte);
        const bool differs = RowKind(observer, byte) != RowKind(player, byte);
        EXPECT_EQ(differs, meant != nullptr)
            << (meant ? meant->why : "the player's effect is the watched one's");
        if (meant) {
            EXPECT_TRUE(observer.HasRow(byte));
        }
    }
}

}  // namespace
}  // namespace tovrak
