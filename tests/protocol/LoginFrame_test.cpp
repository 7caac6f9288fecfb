/*
 * Checks how the account and key are laid out in the login frame, and that text which does not fit
 * or is not single-byte raises a RuntimeError instead of being cut short or converted.
 */
#include <gtest/gtest.h>

#include "platform/Runtime.h"
#include "protocol/LoginFrame.h"

namespace tovrak {
namespace {

TEST(LoginFrame, AccountAndKeySitAtTheirPlacesAndEverythingElseIsZero) {
    const ServerFrame f = BuildLoginFrame("alice", "K-123");
    ServerFrame expected{};
    expected[3] = 18;
    expected[14] = 1;
    for (int i = 0; i < 5; ++i) expected[16 + i] = static_cast<std::uint8_t>("alice"[i]);
    for (int i = 0; i < 5; ++i) expected[32 + i] = static_cast<std::uint8_t>("K-123"[i]);
    EXPECT_EQ(f, expected);
}

// The account takes [16] to [31], 16 bytes, and the key [32] to [259], 228 bytes; one byte more of
// either would run into what follows.
TEST(LoginFrame, TheLongestAccountAndKeyFillTheirRoomExactly) {
    const QByteArray account(16, 'a');
    const QByteArray key(228, 'k');
    const ServerFrame f = BuildLoginFrame(account, key);
    EXPECT_EQ(f[31], 'a');
    EXPECT_EQ(f[32], 'k');
    EXPECT_EQ(f[259], 'k');
    EXPECT_EQ(f[260], 0);  // the session stamp stays free
}

TEST(LoginFrame, ALongerAccountOrKeyIsRefusedInsteadOfOverwriting) {
    EXPECT_THROW(BuildLoginFrame(QByteArray(17, 'a'), "k"), RuntimeError);
    EXPECT_THROW(BuildLoginFrame("a", QByteArray(229, 'k')), RuntimeError);
}

TEST(LoginFrame, ADoubleByteCharacterIsARunTimeError) {
    EXPECT_EQ(SingleByteText(QStringLiteral("Ab1-_"), "x"), QByteArray("Ab1-_"));
    EXPECT_THROW(SingleByteText(QStringLiteral("张三"), "x"), RuntimeError);
    EXPECT_THROW(SingleByteText(QStringLiteral("ab张"), "x"), RuntimeError);
    // A character the code page has no place for is no byte either.
    EXPECT_THROW(SingleByteText(QStringLiteral("ab\u00e9"), "x"), RuntimeError);
}

TEST(LoginFrame, TheErrorNeverQuotesTheText) {
    try {
        SingleByteText(QStringLiteral("secret张"), "the login key");
        // Reached only when nothing was thrown; without it, a call that accepted the text would
        // pass unnoticed.
        FAIL();
    } catch (const RuntimeError& e) {
        EXPECT_EQ(std::string(e.what()).find("secret"), std::string::npos);
    }
}

}  // namespace
}  // namespace tovrak
