// The receive road under arbitrary bytes: the seed corpus of the dispatch fuzz target, and a short seeded run
// of hands with random fields, through the socket's arrival, the scheduler and the player's table.
#include "support/DispatchFuzz.h"

#include <gtest/gtest.h>

#include <QFile>
#include <random>

#include "frames/FrameBuilder.h"
#include "frames/FrameReader.h"
#include "protocol/Commands.h"
#include "support/SeedCorpus.h"

namespace tovrak {
namespace {

test::DispatchRun Fuzz(const QByteArray& input) {
    return test::FuzzDispatch(reinterpret_cast<const std::uint8_t*>(input.constData()),
                              static_cast<std::size_t>(input.size()));
}

TEST(DispatchFuzz, SeedCorpusReplays) {
    const std::vector<test::Seed> seeds = test::SeedCorpus("dispatch");
    ASSERT_GE(seeds.size(), 5u);
    for (const test::Seed& seed : seeds) {
        const test::DispatchRun run = Fuzz(seed.bytes);
        EXPECT_EQ(run.fault, "") << seed.name.toStdString();
        // A seed that ends early shows the fuzzer nothing past its end: only the refused login may.
        EXPECT_EQ(run.ended, seed.name == QStringLiteral("refused-login.bin")) << seed.name.toStdString();
    }
}

QByteArray Seed(const char* name) {
    QFile f(QStringLiteral(TOVRAK_FIXTURES "/fuzz/dispatch/") + QString::fromLatin1(name));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The input's first byte picks the mode, and each mode plays the same bytes its own way.
TEST(DispatchFuzz, TheFirstBytePicksTheModesTable) {
    // A table status past those a table knows: a player's table goes on, an observer's watching ends.
    const QByteArray status = frames::FrameBuilder(Command::TableStatus).Seat(8).Words(9, 9, 9, 9).ToBytes();
    QByteArray input("\x01\x00\x00", 3);
    EXPECT_FALSE(Fuzz(input + status).ended);
    input[0] = static_cast<char>(1 | test::DispatchFlags::Observer);
    EXPECT_TRUE(Fuzz(input + status).ended);

    // A hand whose offers run out: in the launch mode the automatic-play step evaluates the hand, where the
    // time-out play discards the newest tile and passes.
    QByteArray hand = Seed("autoplay-steps.bin");
    ASSERT_EQ(static_cast<std::uint8_t>(hand[0]), 1 | test::DispatchFlags::AutoPlayLaunch);
    const test::DispatchRun launched = Fuzz(hand);
    hand[0] = 1;
    const test::DispatchRun played = Fuzz(hand);
    const auto discards = [](const test::DispatchRun& run) {
        std::vector<int> tiles;
        for (const ServerFrame& f : run.sent)
            if (f[3] == CodeOf(Command::Discard)) tiles.push_back(frames::FrameReader(f).Word(3));
        return tiles;
    };
    EXPECT_EQ(discards(launched), std::vector<int>{0x4017});
    EXPECT_EQ(discards(played), std::vector<int>{0x4083});
    EXPECT_FALSE(launched.ended);
    EXPECT_FALSE(played.ended);
}

TEST(DispatchFuzz, RandomHandsKeepEveryErrorInTheTrap) {
    // A short seeded run, so every test run covers more than the seeds (the sanitizers watch it too): frames
    // of the commands a hand brings, with random seats, words and bodies.
    constexpr std::array commands{
        Command::Deal,          Command::Discard,      Command::PlayerName,   Command::HandStart,
        Command::Draw,          Command::ClaimOptions, Command::ActionResult, Command::FlowerReplacement,
        Command::HandOver,      Command::WildTile,     Command::RevealHand,   Command::TableStatus,
        Command::HandResult,    Command::Chat,         Command::PlayerLeft,   Command::ReadyMark,
        Command::DealerAndState};
    std::mt19937 rng(20240612);
    for (int i = 0; i < 30; ++i) {
        QByteArray input;
        // Never a closed socket, so the frames get far; the modes in turn.
        static constexpr std::array<std::uint8_t, 4> modes{
            0, test::DispatchFlags::Observer, test::DispatchFlags::AutoPlayLaunch,
            test::DispatchFlags::Observer | test::DispatchFlags::AutoPlayLaunch};
        input += static_cast<char>((rng() & 0x0F) | modes[static_cast<std::size_t>(i) % modes.size()]);
        input += static_cast<char>(rng() % 3 == 0 ? 50 + rng() % 200 : 0);
        input += static_cast<char>(rng() % 3);
        const int frames = 4 + static_cast<int>(rng() % 8);
        for (int k = 0; k < frames; ++k) {
            QByteArray body(FrameAt::Session - FrameAt::Body, '\0');
            for (char& b : body) b = static_cast<char>(rng() % 4 == 0 ? rng() : 0);
            frames::FrameBuilder f(commands[rng() % commands.size()]);
            f.Bytes(FrameAt::Body, body);
            f.Seat(1 << (rng() % 4)).Words(rng() % 256, rng() % 256, rng() % 256, rng() % 256);
            input += f.ToBytes();
        }
        ASSERT_EQ(Fuzz(input).fault, "") << i;
    }
}

}  // namespace
}  // namespace tovrak
