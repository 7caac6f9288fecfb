#include "support/FrameFuzz.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "support/SeedCorpus.h"

namespace tovrak {
namespace {

std::string Fuzz(const QByteArray& input) {
    return test::FuzzReceive(reinterpret_cast<const std::uint8_t*>(input.constData()),
                             static_cast<std::size_t>(input.size()));
}

TEST(FrameFuzz, SeedCorpusReplays) {
    const std::vector<test::Seed> seeds = test::SeedCorpus("readframe");
    ASSERT_FALSE(seeds.empty());
    for (const test::Seed& seed : seeds) EXPECT_EQ(Fuzz(seed.bytes), "") << seed.name.toStdString();
}

TEST(FrameFuzz, RandomStreamsKeepTheRingsWhole) {
    // A short seeded run, so every test run covers more than the seeds (the sanitizers watch it too).
    std::mt19937 rng(20240611);
    for (int i = 0; i < 200; ++i) {
        QByteArray input(static_cast<qsizetype>(rng() % 4000), '\0');
        for (char& c : input) c = static_cast<char>(rng());
        // Mostly chat frames: they take the longest road through the reader.
        for (qsizetype at = 3 + 3; at < input.size(); at += 272) input[at] = (rng() % 3) ? 19 : 21;
        ASSERT_EQ(Fuzz(input), "") << i;
    }
}

}  // namespace
}  // namespace tovrak
