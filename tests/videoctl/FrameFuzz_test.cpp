// The picture path's fuzz entry on every test run: each seed of the corpus, then a seeded random round of
// mutated seeds.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <random>
#include <vector>

#include "FrameFuzz.h"

namespace pellox {
namespace {

std::vector<QByteArray> Seeds() {
    const QDir corpus(QStringLiteral(TEMBO_FIXTURES "/fuzz/temboframe"));
    std::vector<QByteArray> seeds;
    for (const QString& name : corpus.entryList(QDir::Files, QDir::Name)) {
        QFile f(corpus.filePath(name));
        if (f.open(QIODevice::ReadOnly)) seeds.push_back(f.readAll());
    }
    return seeds;
}

bool Fuzz(const QByteArray& input) {
    return test::FuzzFrame(reinterpret_cast<const std::uint8_t*>(input.constData()),
                           static_cast<std::size_t>(input.size()));
}

TEST(FrameFuzz, EverySeedRunsClean) {
    const std::vector<QByteArray> seeds = Seeds();
    ASSERT_GE(seeds.size(), 10u);
    for (const QByteArray& seed : seeds) EXPECT_TRUE(Fuzz(seed));
}

TEST(FrameFuzz, MutatedSeedsRunClean) {
    const std::vector<QByteArray> seeds = Seeds();
    ASSERT_FALSE(seeds.empty());
    std::mt19937 random(20'261'217);
    for (int round = 0; round < 400; ++round) {
        QByteArray input = seeds[random() % seeds.size()];
        // A few bytes flipped or set, and now and then the tail cut off or garbage appended.
        const int edits = 1 + static_cast<int>(random() % 8);
        for (int e = 0; e < edits && input.size() > 2; ++e) {
            const qsizetype at =
                2 + static_cast<qsizetype>(random() % static_cast<std::uint32_t>(input.size() - 2));
            input[at] = static_cast<char>(random() % 3 == 0 ? random() : input[at] ^ (1 << (random() % 8)));
        }
        if (random() % 5 == 0)
            input.truncate(static_cast<qsizetype>(random() % static_cast<std::uint32_t>(input.size() + 1)));
        if (random() % 7 == 0) input.append(QByteArray(static_cast<qsizetype>(random() % 64), '\xFF'));
        ASSERT_TRUE(Fuzz(input)) << "round " << round;
    }
}

}  // namespace
}  // namespace pellox
