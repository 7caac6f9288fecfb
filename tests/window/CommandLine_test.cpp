/*
 * Checks how ReadCommandLine turns a '$'-separated text into a CommandLineFields value, and how
 * NumberOf and LeadingNumber read the numbers in it. A text goes in, and the test looks at the
 * stored fields, at FieldsRead for where reading stopped, and at Error for whether a field was
 * refused. Fields are read from left to right, so what stands before a refused field still counts
 * as read. The tests share no state and can run in any order.
 */
#include <gtest/gtest.h>

#include "window/CommandLine.h"

namespace tovrak {
namespace {

TEST(CommandLine, FifteenFieldsFillEveryField) {
    // The blanks around the text are dropped, so the account is "alice" without them. The last
    // field ends in '$' too, which keeps this from being the observer form.
    const CommandLineFields f = ReadCommandLine(QStringLiteral(
        "  alice$k3y$10.0.0.7$5555$龙门客栈$5$127.0.0.1$1080$puser$ppass$1$大厅$自动$1$42$  "));
    EXPECT_FALSE(f.Empty);
    EXPECT_FALSE(f.ObserverMode);
    EXPECT_FALSE(f.Error);
    EXPECT_EQ(f.FieldsRead, 15);
    EXPECT_EQ(f.Account, "alice");
    EXPECT_EQ(f.LoginKey, "k3y");
    EXPECT_EQ(f.ServerHost, "10.0.0.7");
    EXPECT_EQ(f.ServerPort, 5555);
    EXPECT_EQ(f.TableName, QStringLiteral("龙门客栈"));
    EXPECT_EQ(f.ConnectionMode, 5);
    EXPECT_EQ(f.ProxyHost, "127.0.0.1");
    EXPECT_EQ(f.ProxyPort, 1080);
    EXPECT_EQ(f.ProxyUser, "puser");
    EXPECT_EQ(f.ProxyPassword, "ppass");
    EXPECT_TRUE(f.SpecialLaunch);
    EXPECT_EQ(f.LobbyTitle, QStringLiteral("大厅"));
    EXPECT_EQ(f.CaptionText, QStringLiteral("自动"));
    EXPECT_EQ(f.PropsEnabledArg, 1);
    EXPECT_EQ(f.PropsInitArg, 42);
}

TEST(CommandLine, ThreeFieldsLeaveTheRestAtDefaults) {
    const CommandLineFields f = ReadCommandLine(QStringLiteral("bob$key$server$"));
    // A short line is legal: reading stops after the third '$' without an error, and the numeric
    // fields not reached stay 0.
    EXPECT_EQ(f.FieldsRead, 3);
    EXPECT_EQ(f.ServerHost, "server");
    EXPECT_EQ(f.ServerPort, 0);
    EXPECT_EQ(f.ConnectionMode, 0);  // direct
    EXPECT_TRUE(f.TableName.isEmpty());
    EXPECT_TRUE(f.LobbyTitle.isEmpty());
    EXPECT_FALSE(f.ObserverMode);
    EXPECT_FALSE(f.Error);
}

TEST(CommandLine, BlanksAloneAreAnEmptyCommandLine) {
    for (const char* text : {"", "   "}) {
        SCOPED_TRACE(text);
        const CommandLineFields f = ReadCommandLine(QString::fromLatin1(text));
        EXPECT_TRUE(f.Empty);
        EXPECT_EQ(f.FieldsRead, 0);
    }
}

TEST(CommandLine, ObserverFormWatchesTheUserIdAfterFiveFields) {
    // No '$' follows the last number, so it is the watched id and not a sixth field: FieldsRead
    // stays 5 and ConnectionMode stays 0. The id is 2^53 - 1, which a double holds exactly, so the
    // plain equality check below is sound.
    const CommandLineFields f = ReadCommandLine(QStringLiteral("carol$key$srv$6000$一号桌$9007199254740991"));
    EXPECT_TRUE(f.ObserverMode);
    EXPECT_FALSE(f.Error);
    EXPECT_EQ(f.FieldsRead, 5);
    EXPECT_EQ(f.TableName, QStringLiteral("一号桌"));
    EXPECT_EQ(f.WatchedUserId, 9007199254740991.0);
    EXPECT_EQ(f.ConnectionMode, 0);
    EXPECT_TRUE(f.LobbyTitle.isEmpty());
    EXPECT_EQ(f.PropsEnabledArg, 0);
}

struct BadCase {
    const char* name;
    const char* text;
    int fieldsRead;  // stored before the failing field
};

TEST(CommandLine, AFieldThatIsNoNumberIsAnErrorAfterTheFieldsBeforeIt) {
    // The count is the failing field's position less one. In the props switch case thirteen
    // fields, empty ones included, come before "yes", so 13 are stored and the fourteenth is
    // refused.
    const BadCase cases[] = {
        {"port not a number", "a$k$h$http$", 3},   {"port empty", "a$k$h$$", 3},
        {"port above 65535", "a$k$h$65536$", 3},   {"port negative", "a$k$h$-1$", 3},
        {"mode not a number", "a$k$h$1$t$x$", 5},  {"mode out of 16 bits", "a$k$h$1$t$40000$", 5},
        {"proxy port", "a$k$h$1$t$5$p$socks$", 7}, {"props switch", "a$k$h$1$t$0$$0$$$0$l$c$yes$", 13},
        {"watched user id", "a$k$h$1$t$12ab", 5},
    };
    for (const BadCase& c : cases) {
        SCOPED_TRACE(c.name);
        const CommandLineFields f = ReadCommandLine(QString::fromUtf8(c.text));
        // ASSERT ends the whole test at the first case without an error, so the cases after it do
        // not run then.
        ASSERT_TRUE(f.Error);
        EXPECT_EQ(f.FieldsRead, c.fieldsRead);
    }
}

TEST(CommandLine, TheErrorNeverQuotesAField) {
    // The same word is both the login key and the refused fourteenth field, so a message quoting
    // either one would be caught.
    const CommandLineFields f = ReadCommandLine(QStringLiteral("a$s3cret$h$1$t$0$p$1$u$pw$0$l$c$s3cret$"));
    ASSERT_TRUE(f.Error);
    EXPECT_FALSE(f.Error->contains(QStringLiteral("s3cret")));
}

TEST(CommandLine, PortsAreUnsigned16Bit) {
    const CommandLineFields f = ReadCommandLine(QStringLiteral("a$k$h$65535$t$0$p$ 40000 $"));
    EXPECT_FALSE(f.Error);
    EXPECT_EQ(f.ServerPort, 65535);
    EXPECT_EQ(f.ProxyPort, 40000);

    // Both port fields name any port, past where a signed 16-bit number would stop; one more is refused.
    const struct {
        // The range applies after rounding: 65535.4 becomes 65535 and passes, while 65535.5 lies
        // halfway, goes to the even 65536 and is refused.
        const char* field;
        int port;  // -1: refused
    } cases[] = {{"0", 0},           {"32767", 32767}, {"32768", 32768}, {"65535", 65535}, {" 65535 ", 65535},
                 {"65535.4", 65535}, {"65536", -1},    {"65535.5", -1},  {"99999", -1},    {"-1", -1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.field);
        const QString port = QString::fromLatin1(c.field);
        const CommandLineFields server = ReadCommandLine(QStringLiteral("a$k$h$%1$").arg(port));
        // The proxy port is the eighth field, so a refusal leaves seven read; the server port is
        // the fourth and leaves three.
        const CommandLineFields proxy = ReadCommandLine(QStringLiteral("a$k$h$1$t$5$p$%1$").arg(port));
        if (c.port < 0) {
            EXPECT_TRUE(server.Error);
            EXPECT_EQ(server.FieldsRead, 3);
            EXPECT_TRUE(proxy.Error);
            EXPECT_EQ(proxy.FieldsRead, 7);
        } else {
            EXPECT_FALSE(server.Error);
            EXPECT_EQ(server.ServerPort, c.port);
            EXPECT_FALSE(proxy.Error);
            EXPECT_EQ(proxy.ProxyPort, c.port);
        }
    }
}

TEST(CommandLine, NumbersRoundHalfToEven) {
    // Both values lie exactly halfway. Rounding halves up would give 81 for the first, and cutting
    // off the fraction would give 81 for the second.
    EXPECT_EQ(ReadCommandLine(QStringLiteral("a$k$h$80.5$")).ServerPort, 80);
    EXPECT_EQ(ReadCommandLine(QStringLiteral("a$k$h$81.5$")).ServerPort, 82);
}

TEST(CommandLine, LaunchFlagTakesTheLeadingNumber) {
    // The flag is on only when the leading number is 1, so "1abc" counts while "11" and "2" do
    // not. Text without a leading number reads as 0 and is no error, unlike in the ports.
    const struct {
        const char* field;
        bool on;
    } cases[] = {{"1", true},  {" 1", true}, {"1abc", true},  {"1.0", true}, {"", false},
                 {"0", false}, {"2", false}, {"abc1", false}, {"11", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.field);
        const CommandLineFields f =
            ReadCommandLine(QStringLiteral("a$k$h$1$t$0$$0$$$%1$").arg(QString::fromLatin1(c.field)));
        EXPECT_FALSE(f.Error);
        EXPECT_EQ(f.SpecialLaunch, c.on);
    }
}

// The strict reading takes a whole number with blanks around it; the lenient one the number a text starts
// with.
TEST(CommandLine, NumbersInTheirWrittenForms) {
    // Marks a case where NumberOf must give nothing; it must differ from each real value in the
    // table.
    constexpr double None = -999;
    const struct {
        // An exponent without digits is left out by the lenient reading, so "1e" gives 1, while
        // the strict one refuses the text. A tab is no blank here, and a number too large for a
        // double, 1e999, gives none and 0.
        const char* text;
        double whole;    // NumberOf, None when it gives none
        double leading;  // LeadingNumber
    } cases[] = {{"12", 12, 12},      {"  -3.5 ", -3.5, -3.5},   {"+.25", 0.25, 0.25}, {"7.", 7, 7},
                 {"1e3", 1000, 1000}, {"2E-2", 0.02, 0.02},      {"1e", None, 1},      {"1e+", None, 1},
                 {"5x", None, 5},     {"1 2", None, 1},          {".", None, 0},       {"-", None, 0},
                 {"", None, 0},       {"   ", None, 0},          {"x5", None, 0},      {"\t5", None, 0},
                 {"1e999", None, 0},  {"\xef\xbc\x95", None, 0}, {"1.5.2", None, 1.5}, {"-0", 0, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const QString text = QString::fromUtf8(c.text);
        const std::optional<double> whole = NumberOf(text);
        if (c.whole == None) {
            EXPECT_FALSE(whole.has_value());
        } else {
            ASSERT_TRUE(whole.has_value());
            EXPECT_DOUBLE_EQ(*whole, c.whole);
        }
        EXPECT_DOUBLE_EQ(LeadingNumber(text), c.leading);
    }
}

TEST(CommandLine, ProxyUserAndPasswordHoldAtMost255Characters) {
    const QString ok(255, QLatin1Char('u'));
    const QString tooLong(256, QLatin1Char('u'));
    // Both places marked %1 take the same text, so user and password are at the limit together;
    // the next two checks exceed it one at a time.
    EXPECT_FALSE(ReadCommandLine(QStringLiteral("a$k$h$1$t$5$p$1$%1$%1$").arg(ok)).Error);
    EXPECT_TRUE(ReadCommandLine(QStringLiteral("a$k$h$1$t$5$p$1$%1$").arg(tooLong)).Error);
    EXPECT_TRUE(ReadCommandLine(QStringLiteral("a$k$h$1$t$5$p$1$u$%1$").arg(tooLong)).Error);
}

TEST(CommandLine, ATextWithoutFieldsIsObserverModeWithNothingRead) {
    // Without a '$' no field is complete. The leftover text is not refused as a bad user id here,
    // as "12ab" is after five fields.
    const CommandLineFields f = ReadCommandLine(QStringLiteral("hello"));
    EXPECT_TRUE(f.ObserverMode);
    EXPECT_EQ(f.FieldsRead, 0);
    EXPECT_FALSE(f.Error);
}

}  // namespace
}  // namespace tovrak
