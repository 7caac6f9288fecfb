// The transport control's receive path under arbitrary datagrams: the seed corpus of the fuzz target, and a
// short seeded run of datagrams of every kind with random fields, cuts and sources.
#include "DatagramFuzz.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <array>
#include <random>

#include "tembo/PeerDatagrams.h"

namespace pellox::test {
namespace {

namespace dg = datagrams;

// Feeds byte strings to the fuzz entry and expects the empty string back, which means no table
// rule broke. One test takes its inputs from files; the other writes them itself in the entry's
// record layout, building datagrams with the control's own message builders and then damaging
// some. All random draws come from one generator with a fixed seed, so a failing run number can be
// reached again by running the same build.
std::string Fuzz(const QByteArray& input) {
    return FuzzDatagrams(reinterpret_cast<const std::uint8_t*>(input.constData()),
                         static_cast<std::size_t>(input.size()));
}

TEST(DatagramFuzz, SeedCorpusReplays) {
    const QDir corpus(QStringLiteral(TEMBO_FIXTURES "/fuzz/peerdatagram"));
    const QStringList seeds = corpus.entryList(QDir::Files, QDir::Name);
    // A missing or empty folder gives an empty list, and the loop below would then pass without
    // testing anything.
    ASSERT_GE(seeds.size(), 20);
    for (const QString& name : seeds) {
        QFile f(corpus.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << name.toStdString();
        EXPECT_EQ(Fuzz(f.readAll()), "") << name.toStdString();
    }
}

TEST(DatagramFuzz, RandomDatagramsKeepTheTablesSound) {
    const std::array<QByteArray, 6> names{"alice", "bob", "carol", "me", "SERVER", "abcdefghijklmnop"};
    std::mt19937 rng(20261217);
    const auto pick = [&](std::size_t n) { return static_cast<std::size_t>(rng() % n); };
    const auto name = [&] { return names[pick(names.size())]; };
    for (int run = 0; run < 40; ++run) {
        QByteArray input;
        const int records = 5 + static_cast<int>(pick(30));
        for (int k = 0; k < records; ++k) {
            // About one record in eight only moves the clock. Its second byte is random, so the
            // step is 0 to 25.5 seconds, and no datagram bytes may follow it.
            if (pick(8) == 0) {
                input += '\xFF';
                input += static_cast<char>(rng());
                continue;
            }
            // 0 to 39 random bytes, used as the payload of a fragment or format, or as a whole
            // datagram in the default case.
            QByteArray data(static_cast<qsizetype>(pick(40)), '\0');
            for (char& b : data) b = static_cast<char>(rng());
            QByteArray d;
            switch (pick(12)) {
                case 0:
                    d = dg::LoginAccepted();
                    break;
                case 1:
                    d = dg::PeerQuit(name());
                    break;
                case 2:
                    d = dg::CallInfo(name() + "@127.0.0.1:" + QByteArray::number(4000 + pick(8)));
                    break;
                case 3:
                    // Unlike the case above, this address is off the machine, so the fuzz entry
                    // has to rewrite it before delivery.
                    d = dg::IncomingCall(name() + "@10.0.0.5:" + QByteArray::number(4000 + pick(8)));
                    break;
                case 4:
                    d = dg::RelayedHello(name(), name());
                    break;
                case 5:
                    d = dg::Hello(name());
                    break;
                case 6:
                    d = dg::HelloAck(name());
                    break;
                case 7:
                    // Few sequence numbers, so that fragments often meet in the same frame. The
                    // next two numbers are drawn independently: either can be 0 or the larger one.
                    d = dg::FrameFragment(static_cast<std::uint16_t>(pick(6)),
                                          static_cast<std::uint8_t>(pick(24)),
                                          static_cast<std::uint8_t>(pick(24)), name(), data);
                    break;
                case 8:
                    d = dg::FormatInfo(name(), data.isEmpty() ? QByteArray(1, 'x') : data);
                    break;
                case 9:
                    d = dg::RateInfo(name(), static_cast<std::uint8_t>(rng()));
                    break;
                case 10:
                    d = dg::RelayEnvelope(name(), dg::Hello(name()));
                    break;
                default:
                    d = data;
                    break;
            }
            // Now and then a datagram is cut short or has a byte changed.
            if (pick(5) == 0 && d.size() > 1) d.truncate(1 + static_cast<qsizetype>(pick(d.size() - 1)));
            if (pick(5) == 0 && d.size() > 1)
                d[static_cast<qsizetype>(pick(d.size()))] = static_cast<char>(rng());
            // The length field is one byte; a larger size would wrap and the reader would take the
            // rest of the datagram for new records.
            d.truncate(255);
            // Sources 0 to 9 cover the server, the six slots and strangers (8 and 9), and never
            // the clock's 0xFF.
            input += static_cast<char>(pick(10));
            input += static_cast<char>(d.size());
            input += d;
        }
        ASSERT_EQ(Fuzz(input), "") << run;
    }
}

}  // namespace
}  // namespace pellox::test
