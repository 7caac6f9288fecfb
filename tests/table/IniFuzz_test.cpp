// The INI file class under arbitrary bytes: the seed corpus of the INI fuzz target, and a short seeded run
// of files made of the pieces that trip a reader up.
#include "support/IniFuzz.h"

#include <gtest/gtest.h>

#include <array>
#include <random>
#include <vector>

#include "support/SeedCorpus.h"

namespace tovrak {
namespace {

std::string Fuzz(const QByteArray& input) {
    return test::FuzzIniFile(reinterpret_cast<const std::uint8_t*>(input.constData()),
                             static_cast<std::size_t>(input.size()));
}

TEST(IniFuzz, SeedCorpusReplays) {
    const std::vector<test::Seed> seeds = test::SeedCorpus("ini");
    ASSERT_GE(seeds.size(), 5u);
    for (const test::Seed& seed : seeds) EXPECT_EQ(Fuzz(seed.bytes), "") << seed.name.toStdString();
}

TEST(IniFuzz, RandomFilesReadBackWhatWasWritten) {
    // Lines of section headers, keys and values drawn from pieces with blanks, quotes, case, double-byte
    // and broken double-byte text, the single byte "€", NULs and both line ends.
    static const std::array<const char*, 25> pieces = {
        "[",         "]",   "=",        ";",        "\"",   "'",    " ",
        "\t",        "\r",  "\x0b",     "a",        "A",    "k",    "K",
        "1",         "num", "\xd6\xd0", "\xb9\xfa", "\x81", "\xff", "" /* a NUL */,
        "[Phrase1]", "x=y", "\"v\"",    "\x80"};
    std::mt19937 rng(1109);
    for (int i = 0; i < 80; ++i) {
        QByteArray file;
        const int lines = 1 + static_cast<int>(rng() % 12);
        for (int l = 0; l < lines; ++l) {
            if (rng() % 3 == 0) file += '[' + QByteArray(1, static_cast<char>('a' + rng() % 3)) + ']';
            for (int n = static_cast<int>(rng() % 6); n > 0; --n) {
                const char* piece = pieces[rng() % pieces.size()];
                file += piece[0] == '\0' ? QByteArray(1, '\0') : QByteArray(piece);
            }
            file += rng() % 2 ? "\r\n" : "\n";
        }
        EXPECT_EQ(Fuzz(file), "") << file.toHex().toStdString();
    }
}

}  // namespace
}  // namespace tovrak
