// The SOCKS5 replies under arbitrary bytes: the seed corpus of the proxy fuzz target, and a short seeded run
// of random replies and cuts.
#include "support/ProxyFuzz.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "support/SeedCorpus.h"

namespace tovrak {
namespace {

std::string Fuzz(const QByteArray& input) {
    return test::FuzzProxyReplies(reinterpret_cast<const std::uint8_t*>(input.constData()),
                                  static_cast<std::size_t>(input.size()));
}

TEST(ProxyFuzz, SeedCorpusReplays) {
    const std::vector<test::Seed> seeds = test::SeedCorpus("proxy");
    ASSERT_GE(seeds.size(), 5u);
    for (const test::Seed& seed : seeds) EXPECT_EQ(Fuzz(seed.bytes), "") << seed.name.toStdString();
}

TEST(ProxyFuzz, RandomRepliesNeverOpenTheTunnelEarly) {
    // Replies near the valid ones (right version bytes, random address types and lengths), cut anywhere.
    std::mt19937 rng(31337);
    for (int i = 0; i < 300; ++i) {
        QByteArray stream;
        stream += rng() % 2 ? QByteArray::fromHex("0502") + QByteArray::fromHex("0100")
                            : QByteArray::fromHex("0500");
        stream += QByteArray::fromHex("0500");
        stream += static_cast<char>(rng() % 4 == 0 ? rng() & 0xFF : 0);
        stream += static_cast<char>(rng() % 5);
        for (int k = static_cast<int>(rng() % 30); k > 0; --k) stream += static_cast<char>(rng() & 0xFF);
        QByteArray input;
        for (int at = 0; at < stream.size();) {
            const int n = 1 + static_cast<int>(rng() % 6);
            const QByteArray piece = stream.mid(at, n);
            input += static_cast<char>(piece.size() - 1);
            input += piece;
            at += n;
        }
        EXPECT_EQ(Fuzz(input), "") << input.toHex().toStdString();
    }
}

}  // namespace
}  // namespace tovrak
