// Reading the lobby's command line: up to 15 "$"-ended fields, or the observer form of five fields and the
// user id of the player to watch.
#include "window/CommandLine.h"

#include <cmath>
#include <limits>

#include "platform/Arith.h"

namespace tovrak {

namespace {

// Splits the lobby's command line into typed fields and reports bad input in the result instead of
// throwing. ReadCommandLine cuts one field at a time from the left and hands it to Store, which
// converts it by its position. Failed conversions throw BadField, which ends the reading and
// becomes the Error text, while the fields stored before it remain. A line that does not end in
// "$" is the observer form, whose tail after field 5 must be a number.
constexpr int FieldCount = 15;
constexpr QChar FieldEnd = QLatin1Char('$');

// Only blanks are trimmed, not other white space.
QString TrimBlanks(const QString& text) {
    qsizetype first = 0, last = text.size();
    while (first < last && text[first] == QLatin1Char(' ')) ++first;
    while (last > first && text[last - 1] == QLatin1Char(' ')) --last;
    return text.mid(first, last - first);
}

// Only ASCII digits count; QChar's own digit test would also accept those of other scripts.
bool IsDigit(QChar c) {
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// The length of the number that starts at text[from]: a sign, digits with an optional fraction or a
// fraction alone, and an exponent when one follows in full; 0 when no number starts there.
qsizetype NumberLength(const QString& text, qsizetype from) {
    // The helpers below all move this one position, so their order of calls is the grammar.
    // "1.5e3x" gives 5, "-.5" gives 3 and a lone "." gives 0.
    qsizetype i = from;
    const qsizetype end = text.size();
    auto sign = [&] {
        if (i < end && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-'))) ++i;
    };
    auto digits = [&] {
        const qsizetype start = i;
        while (i < end && IsDigit(text[i])) ++i;
        return i - start;
    };
    sign();
    const qsizetype whole = digits();
    qsizetype fraction = 0;
    if (i < end && text[i] == QLatin1Char('.')) {
        ++i;
        fraction = digits();
    }
    if (whole == 0 && fraction == 0) return 0;
    if (i < end && (text[i] == QLatin1Char('e') || text[i] == QLatin1Char('E'))) {
        const qsizetype mantissaEnd = i;
        ++i;
        sign();
        // An exponent without digits is given back: "2e+" counts as the number 2 with length 1.
        if (digits() == 0) i = mantissaEnd;
    }
    return i - from;
}

qsizetype BlanksFrom(const QString& text, qsizetype from) {
    while (from < text.size() && text[from] == QLatin1Char(' ')) ++from;
    return from;
}

// Carries the message from a failed field up to ReadCommandLine, the one place that catches it.
struct BadField {
    QString what;
};

std::int16_t Integer16(const QString& field, const char* name) {
    const std::optional<double> v = NumberOf(field);
    if (!v) throw BadField{QStringLiteral("%1 is not a number").arg(QLatin1String(name))};
    try {
        // CInt reports a value that does not fit as a RuntimeError; it is turned into a BadField
        // here so that it ends up in Error like the others.
        return CInt(*v);
    } catch (const RuntimeError&) {
        throw BadField{QStringLiteral("%1 is out of range").arg(QLatin1String(name))};
    }
}

// Ports are unsigned 16-bit: every port from 0 to 65535 can be named.
std::uint16_t Port(const QString& field, const char* name) {
    const std::optional<double> v = NumberOf(field);
    if (!v) throw BadField{QStringLiteral("%1 is not a number").arg(QLatin1String(name))};
    // The range is tested after rounding: 65535.4 becomes 65535 and passes, while 65535.5 becomes
    // 65536 and is refused.
    const double r = RoundHalfEven(*v);
    if (!(r >= 0 && r <= std::numeric_limits<std::uint16_t>::max()))
        throw BadField{QStringLiteral("%1 is out of range").arg(QLatin1String(name))};
    return static_cast<std::uint16_t>(r);
}

// Positions count from 1. Text fields are kept as they are, blanks and empty ones included, but an
// empty field 4, 6, 8, 14 or 15 is an error because it is not a number.
void Store(CommandLineFields& f, int k, const QString& field) {
    switch (k) {
        case 1:
            f.Account = field;
            break;
        case 2:
            f.LoginKey = field;
            break;
        case 3:
            f.ServerHost = field;
            break;
        case 4:
            f.ServerPort = Port(field, "the server port (field 4)");
            break;
        case 5:
            f.TableName = field;
            break;
        case 6:
            f.ConnectionMode = Integer16(field, "the connection mode (field 6)");
            break;
        case 7:
            f.ProxyHost = field;
            break;
        case 8:
            f.ProxyPort = Port(field, "the proxy port (field 8)");
            break;
        // The proxy handshake carries each length in one byte.
        case 9:
            if (field.size() > 255) throw BadField{QStringLiteral("the proxy user (field 9) is too long")};
            f.ProxyUser = field;
            break;
        case 10:
            if (field.size() > 255)
                throw BadField{QStringLiteral("the proxy password (field 10) is too long")};
            f.ProxyPassword = field;
            break;
        case 11:
            // This field is read leniently: "1x" still counts as 1, and an empty or unreadable one
            // leaves the switch alone without an error.
            if (LeadingNumber(field) == 1) f.SpecialLaunch = true;
            break;
        case 12:
            f.LobbyTitle = field;
            break;
        case 13:
            f.CaptionText = field;
            break;
        case 14:
            f.PropsEnabledArg = Integer16(field, "the props switch (field 14)");
            break;
        case 15:
            f.PropsInitArg = Integer16(field, "the props number (field 15)");
            break;
        default:
            break;
    }
}

}  // namespace

// The whole text must be one number, with blanks allowed around it: " 12 " gives 12, while "12a",
// an empty text and a value too large for a double give nothing.
std::optional<double> NumberOf(const QString& text) {
    const qsizetype start = BlanksFrom(text, 0);
    const qsizetype length = NumberLength(text, start);
    if (length == 0 || BlanksFrom(text, start + length) != text.size()) return std::nullopt;
    bool ok = false;
    const double v = QStringView(text).mid(start, length).toDouble(&ok);
    if (!ok || !std::isfinite(v)) return std::nullopt;
    return v;
}

// Takes the number at the front and ignores the rest, so "12a" gives 12. Where NumberOf gives
// nothing for want of a number or for overflow, this gives 0.
double LeadingNumber(const QString& text) {
    const qsizetype start = BlanksFrom(text, 0);
    const qsizetype length = NumberLength(text, start);
    if (length == 0) return 0;
    bool ok = false;
    const double v = QStringView(text).mid(start, length).toDouble(&ok);
    return ok && std::isfinite(v) ? v : 0;
}

CommandLineFields ReadCommandLine(const QString& raw) {
    CommandLineFields f;
    QString text = TrimBlanks(raw);
    if (text.isEmpty()) {
        f.Empty = true;
        return f;
    }
    // The outer blanks are already gone, so blanks after the last "$" do not turn a normal line
    // into an observer one.
    f.ObserverMode = !text.endsWith(FieldEnd);
    try {
        for (int k = 1; k <= FieldCount; ++k) {
            const qsizetype end = text.indexOf(FieldEnd);
            // A line with fewer fields is no error in itself; FieldsRead tells how far it went.
            // "a$b$" ends with 2.
            if (end < 0) break;
            const QString field = text.left(end);
            text = text.mid(end + 1);
            Store(f, k, field);
            // Counted only after Store succeeds: a bad port in field 4 leaves FieldsRead at 3.
            f.FieldsRead = k;
            if (k == 5 && f.ObserverMode) {
                // Here text is all that follows the fifth "$". A tail that passes as a number
                // holds no further "$", so the next round finds no field end and the loop stops.
                const std::optional<double> id = NumberOf(text);
                if (!id) throw BadField{QStringLiteral("the watched user id is not a number")};
                f.WatchedUserId = *id;
            }
        }
    } catch (const BadField& bad) {
        f.Error = bad.what;
    }
    return f;
}

}  // namespace tovrak
