// The script tablesim plays: plain text, one step a line (send, expect, relay, wait, split, cut, close, ...),
// parsed into steps whose frame fields can build a frame to send or check a frame the client sent.
#include "tablesim/SimScript.h"

#include <QRegularExpression>
#include <QStringList>
#include <algorithm>
#include <limits>

#include "platform/Gbk.h"

namespace tovrak::sim {

namespace {

// Formats a value for mismatch messages in lowercase hex without padding, so 9 becomes 0x9 and 255
// becomes 0xff.
QString Hex(std::uint64_t v) {
    return QStringLiteral("0x") + QString::number(v, 16);
}

// Splits a line into words; a double-quoted word may hold blanks, \" and \\; "#" outside quotes ends it.
QStringList Words(const QString& line, int lineNo) {
    QStringList words;
    QString word;
    bool inWord = false, quoted = false;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QChar c = line.at(i);
        if (quoted) {
            // A backslash takes the next character as it stands, whatever it is, so \n inside
            // quotes yields the letter n and not a line break.
            if (c == QLatin1Char('\\') && i + 1 < line.size()) {
                word += line.at(++i);
            } else if (c == QLatin1Char('"')) {
                quoted = false;
            } else {
                word += c;
            }
            continue;
        }
        // This also ends a word that is under way: for ab#c the loop stops here and the append
        // after it still keeps ab.
        if (c == QLatin1Char('#')) break;
        if (c.isSpace()) {
            if (inWord) words.append(word);
            word.clear();
            inWord = false;
            continue;
        }
        // Set before the quote is looked at, so that "" counts as a word of its own, an empty one,
        // instead of vanishing.
        inWord = true;
        if (c == QLatin1Char('"')) {
            quoted = true;
        } else {
            word += c;
        }
    }
    if (quoted) throw ScriptError(lineNo, QStringLiteral("unterminated quote"));
    if (inWord) words.append(word);
    return words;
}

// Reads a decimal or 0x number and checks it against lo and hi, both inclusive. Callers narrow the
// result to int on the strength of these bounds, so a new caller must pass bounds that fit its
// target type.
std::int64_t Number(const QString& s, int lineNo, std::int64_t lo, std::int64_t hi) {
    bool ok = false;
    std::int64_t v = 0;
    if (s.startsWith(QLatin1String("0x")) || s.startsWith(QLatin1String("0X"))) {
        v = static_cast<std::int64_t>(s.mid(2).toULongLong(&ok, 16));
    } else if (s.startsWith(QLatin1String("-0x"))) {
        v = -static_cast<std::int64_t>(s.mid(3).toULongLong(&ok, 16));
    } else {
        v = s.toLongLong(&ok, 10);
    }
    if (!ok) throw ScriptError(lineNo, QStringLiteral("not a number: ") + s);
    if (v < lo || v > hi) throw ScriptError(lineNo, QStringLiteral("out of range: ") + s);
    return v;
}

// Kept apart from Number because the upper half of the unsigned range, such as
// 18446744073709551615, does not fit that function's signed result.
std::uint64_t Number64(const QString& s, int lineNo) {
    bool ok = false;
    const std::uint64_t v =
        s.startsWith(QLatin1String("0x")) ? s.mid(2).toULongLong(&ok, 16) : s.toULongLong(&ok);
    if (!ok) throw ScriptError(lineNo, QStringLiteral("not an unsigned 64-bit number: ") + s);
    return v;
}

int Command(const QString& s, int lineNo) {
    return static_cast<int>(Number(s, lineNo, 0, 65535));
}

// Width in frame bytes. For Bytes and Text it is the length of the stored value, so f.bytes must
// be filled before this is called; for the numeric kinds the kind alone decides.
int FieldSize(const Field& f) {
    switch (f.kind) {
        case Field::Kind::U8:
            return 1;
        case Field::Kind::BE16:
            return 2;
        case Field::Kind::BE32:
        case Field::Kind::LE32:
            return 4;
        case Field::Kind::LE64:
            return 8;
        case Field::Kind::Bytes:
        case Field::Kind::Text:
            return static_cast<int>(f.bytes.size());
    }
    return 0;
}

// name=value or kind@offset=value.
Field ParseField(const QString& word, int lineNo) {
    // The value is everything after the first equals sign, so it may be empty or hold further
    // equals signs. Names are lowercase, and without an @ part the offset capture is empty, which
    // the code below uses to tell the two forms apart.
    static const QRegularExpression re(QStringLiteral("^([a-z0-9]+)(?:@([0-9]+|0x[0-9a-fA-F]+))?=(.*)$"));
    const auto m = re.match(word);
    if (!m.hasMatch()) throw ScriptError(lineNo, QStringLiteral("not a field: ") + word);
    const QString name = m.captured(1);
    const QString at = m.captured(2);
    const QString value = m.captured(3);
    Field f;
    f.spelling = word;

    // Named header fields have a fixed place, so an explicit offset is refused here instead of
    // being silently ignored.
    const auto header = [&](Field::Kind kind, int offset) {
        if (!at.isEmpty()) throw ScriptError(lineNo, name + QStringLiteral(" takes no offset"));
        f.kind = kind;
        f.offset = offset;
    };
    if (name == QLatin1String("a")) {
        header(Field::Kind::U8, FrameAt::A);
    } else if (name == QLatin1String("seat")) {
        header(Field::Kind::U8, FrameAt::Seat);
    } else if (name == QLatin1String("b")) {
        header(Field::Kind::U8, FrameAt::B);
    } else if (name.size() == 2 && name.at(0) == QLatin1Char('w') && name.at(1) >= QLatin1Char('0') &&
               name.at(1) <= QLatin1Char('3')) {
        // The four words lie two bytes apart from FrameAt::Data: w0 is at Data, w2 at Data + 4 and
        // w3 at Data + 6.
        header(Field::Kind::BE16, FrameAt::Data + 2 * (name.at(1).unicode() - '0'));
    } else {
        if (at.isEmpty()) throw ScriptError(lineNo, QStringLiteral("unknown field: ") + name);
        f.offset = static_cast<int>(Number(at, lineNo, 0, FrameSize - 1));
        if (name == QLatin1String("u8")) {
            f.kind = Field::Kind::U8;
        } else if (name == QLatin1String("be16")) {
            f.kind = Field::Kind::BE16;
        } else if (name == QLatin1String("be32")) {
            f.kind = Field::Kind::BE32;
        } else if (name == QLatin1String("le32")) {
            f.kind = Field::Kind::LE32;
        } else if (name == QLatin1String("le64")) {
            f.kind = Field::Kind::LE64;
        } else if (name == QLatin1String("hex")) {
            f.kind = Field::Kind::Bytes;
        } else if (name == QLatin1String("text")) {
            f.kind = Field::Kind::Text;
        } else {
            throw ScriptError(lineNo, QStringLiteral("unknown field: ") + name);
        }
    }

    const bool numeric = f.kind != Field::Kind::Bytes && f.kind != Field::Kind::Text;
    // For hex and text, echo is an ordinary value: text would send the word itself, and hex
    // rejects it as not being digits. A numeric echo field has no value to parse, and its width
    // follows from its kind.
    if (numeric && value == QLatin1String("echo")) {
        f.echo = true;
        return f;
    }
    switch (f.kind) {
        case Field::Kind::U8:
            // The range joins the signed and unsigned readings of one byte, so -1 and 255 are both
            // accepted and mean the same byte. The 16-bit and 32-bit kinds below do likewise.
            f.number = Number(value, lineNo, -128, 255);
            break;
        case Field::Kind::BE16:
            f.number = Number(value, lineNo, -32768, 65535);
            break;
        case Field::Kind::BE32:
        case Field::Kind::LE32:
            f.number = Number(value, lineNo, std::numeric_limits<std::int32_t>::min(),
                              std::numeric_limits<std::uint32_t>::max());
            break;
        case Field::Kind::LE64:
            f.number64 = Number64(value, lineNo);
            break;
        case Field::Kind::Bytes: {
            static const QRegularExpression hexDigits(QStringLiteral("^([0-9a-fA-F]{2})*$"));
            // Underscores may group digits: 01_02ff is read as 0102ff and gives three bytes. An
            // odd count of digits fails the pattern, while an empty value passes and gives no
            // bytes.
            const QString digits = QString(value).remove(QLatin1Char('_'));
            if (!hexDigits.match(digits).hasMatch())
                throw ScriptError(lineNo, QStringLiteral("hex wants pairs of hex digits: ") + value);
            f.bytes = QByteArray::fromHex(digits.toLatin1());
            break;
        }
        case Field::Kind::Text:
            // Converted here and not when the frame is built, so the size check below counts
            // encoded bytes instead of characters.
            f.bytes = ToAnsi(value);
            break;
    }
    // The earlier offset check covers just the first byte. A be32 at FrameSize - 2 passes that one
    // but would end at FrameSize + 2, and is caught here.
    if (f.offset + FieldSize(f) > FrameSize)
        throw ScriptError(lineNo, QStringLiteral("field runs past the frame's end: ") + word);
    return f;
}

// Reads the words from index from onwards as fields, in order. With withinMs set, a within= word
// goes there instead, the last one winning; if none is present the caller's value stays. With a
// null withinMs the word reaches ParseField and fails as an unknown field.
std::vector<Field> ParseFields(const QStringList& words, qsizetype from, int lineNo, int* withinMs) {
    std::vector<Field> fields;
    for (qsizetype i = from; i < words.size(); ++i) {
        if (withinMs && words[i].startsWith(QLatin1String("within="))) {
            *withinMs = static_cast<int>(Number(words[i].mid(7), lineNo, 0, 3'600'000));
            continue;
        }
        fields.push_back(ParseField(words[i], lineNo));
    }
    return fields;
}

// A step whose one optional argument is its time limit, within=MS.
int OnlyWithin(const QStringList& words, int lineNo, int defaultMs) {
    if (words.size() < 2) return defaultMs;
    if (!words[1].startsWith(QLatin1String("within=")))
        throw ScriptError(lineNo, words[0] + QStringLiteral(" takes only within=MS"));
    return static_cast<int>(Number(words[1].mid(7), lineNo, 0, 3'600'000));
}

}  // namespace

ScriptError::ScriptError(int line_, const QString& message)
    : std::runtime_error(QStringLiteral("line %1: %2").arg(line_).arg(message).toStdString()), line(line_) {}

// Hands the fields to the builder in list order, which puts a step's own fields after the defaults
// copied in ahead of them. Without a command the builder's own is left alone, as for relay steps.
void FrameSpec::Apply(frames::FrameBuilder& builder, const ServerFrame* matched) const {
    if (command) builder.Command(*command);
    for (const Field& f : fields) {
        if (f.echo) {
            // An echo copies raw bytes from the same offset of the matched frame, so byte order
            // plays no part. With no matched frame the field is written as zeros.
            QByteArray same(FieldSize(f), '\0');
            if (matched) std::copy_n(matched->begin() + f.offset, same.size(), same.begin());
            builder.Bytes(f.offset, same);
            continue;
        }
        switch (f.kind) {
            case Field::Kind::U8:
                builder.U8(f.offset, static_cast<int>(f.number));
                break;
            case Field::Kind::BE16:
                builder.BE16(f.offset, static_cast<int>(f.number));
                break;
            case Field::Kind::BE32:
                builder.BE32(f.offset, f.number);
                break;
            case Field::Kind::LE32:
                builder.LE32(f.offset, f.number);
                break;
            case Field::Kind::LE64:
                builder.LE64(f.offset, f.number64);
                break;
            case Field::Kind::Bytes:
            case Field::Kind::Text:
                builder.Bytes(f.offset, f.bytes);
                break;
        }
    }
}

// Returns an empty string when the frame fits. Otherwise it lists every difference, joined by
// semicolons, instead of stopping at the first. A spec without a command accepts any command.
QString FrameSpec::Mismatch(const frames::FrameReader& frame) const {
    QStringList diffs;
    if (command && frame.Command() != *command)
        diffs << QStringLiteral("command %1, got %2").arg(*command).arg(frame.Command());
    for (const Field& f : fields) {
        std::uint64_t want = 0, got = 0;
        switch (f.kind) {
            case Field::Kind::U8:
                // Narrowing to the field's width makes negative spellings comparable with what the
                // frame holds: u8=-1 becomes 255 here, and be16=-2 becomes 65534.
                want = static_cast<std::uint8_t>(f.number);
                got = static_cast<std::uint64_t>(frame.U8(f.offset));
                break;
            case Field::Kind::BE16:
                want = static_cast<std::uint16_t>(f.number);
                got = static_cast<std::uint64_t>(frame.BE16(f.offset));
                break;
            case Field::Kind::BE32:
                want = static_cast<std::uint32_t>(f.number);
                got = frame.BE32(f.offset);
                break;
            case Field::Kind::LE32:
                want = static_cast<std::uint32_t>(f.number);
                got = frame.LE32(f.offset);
                break;
            case Field::Kind::LE64:
                want = f.number64;
                got = frame.LE64(f.offset);
                break;
            case Field::Kind::Bytes: {
                const QByteArray have = frame.Bytes(f.offset, static_cast<int>(f.bytes.size()));
                if (have != f.bytes)
                    diffs << f.spelling + QStringLiteral(", got ") + QString::fromLatin1(have.toHex());
                // Goes on to the next field, past the numeric comparison after the switch, since
                // want and got were not set for this kind.
                continue;
            }
            case Field::Kind::Text: {
                // The text up to its first zero byte, so a longer text in the frame does not match.
                const QString have = frame.Text(f.offset, FrameSize - f.offset);
                if (have != FromAnsi(f.bytes)) diffs << f.spelling + QStringLiteral(", got \"") + have + '"';
                continue;
            }
        }
        // For u8@5=7 and a frame holding 9 there, the message reads: u8@5=7, got 0x9 (9).
        if (want != got)
            diffs << f.spelling + QStringLiteral(", got ") + Hex(got) + QStringLiteral(" (") +
                         QString::number(got) + ')';
    }
    return diffs.join(QStringLiteral("; "));
}

// Reads the text line by line and throws ScriptError at the first bad line, so a caller gets a
// whole script or none. Defaults gather as lines are read and are copied into each send or relay,
// so a default affects the steps below it and not those above.
SimScript SimScript::Parse(const QString& text) {
    SimScript script;
    std::vector<Field> defaults;
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const int lineNo = static_cast<int>(i + 1);
        const QStringList words = Words(lines[i], lineNo);
        if (words.isEmpty()) continue;
        const QString& verb = words[0];
        Step step;
        step.line = lineNo;
        // The bounds count arguments without the verb itself.
        const auto wantArgs = [&](qsizetype min, qsizetype max) {
            if (words.size() - 1 < min || words.size() - 1 > max)
                throw ScriptError(lineNo, verb + QStringLiteral(": wrong number of arguments"));
        };

        if (verb == QLatin1String("default")) {
            // Later defaults of the same place win, as they come after the earlier ones.
            for (Field& f : ParseFields(words, 1, lineNo, nullptr)) {
                if (f.echo) throw ScriptError(lineNo, QStringLiteral("echo is for send only: ") + f.spelling);
                defaults.push_back(std::move(f));
            }
            continue;
        }
        if (verb == QLatin1String("send")) {
            wantArgs(1, 1000);
            step.kind = Step::Kind::Send;
            step.frame.command = Command(words[1], lineNo);
            // Defaults go in first and the step's own fields follow. After default seat=1, the
            // line send 5 seat=2 holds seat=1 and then seat=2, and Apply writes them in that
            // order.
            step.frame.fields = defaults;
            for (Field& f : ParseFields(words, 2, lineNo, nullptr)) step.frame.fields.push_back(std::move(f));
        } else if (verb == QLatin1String("expect")) {
            wantArgs(1, 1000);
            step.kind = Step::Kind::Expect;
            // With any, the command stays unset and Mismatch skips comparing it. Defaults are not
            // added to an expect; it checks just the fields it names.
            if (words[1] != QLatin1String("any")) step.frame.command = Command(words[1], lineNo);
            // Must be set before ParseFields, which overwrites it when the line has a within=
            // word.
            step.ms = DefaultExpectMs;
            step.frame.fields = ParseFields(words, 2, lineNo, &step.ms);
            for (const Field& f : step.frame.fields)
                if (f.echo) throw ScriptError(lineNo, QStringLiteral("echo is for send only: ") + f.spelling);
        } else if (verb == QLatin1String("split")) {
            wantArgs(1, 1000);
            step.kind = Step::Kind::Split;
            int last = 0;
            for (qsizetype k = 1; k < words.size(); ++k) {
                if (words[k].startsWith(QLatin1String("gap="))) {
                    step.gapMs = static_cast<int>(Number(words[k].mid(4), lineNo, 0, 60'000));
                    continue;
                }
                const int at = static_cast<int>(Number(words[k], lineNo, 1, 1'000'000));
                // Offsets must rise strictly: split 3 10 is kept as 3 and 10, while split 4 4 is
                // refused. A gap= word may stand anywhere among them without disturbing the order
                // check.
                if (at <= last) throw ScriptError(lineNo, QStringLiteral("split offsets must rise"));
                step.offsets.push_back(at);
                last = at;
            }
            // The argument count alone does not ensure this, as a lone gap= satisfies it.
            if (step.offsets.empty()) throw ScriptError(lineNo, QStringLiteral("split needs an offset"));
        } else if (verb == QLatin1String("cut")) {
            wantArgs(1, 1);
            step.kind = Step::Kind::Cut;
            // Stored as the single entry of offsets. Unlike split, zero is allowed here.
            step.offsets.push_back(static_cast<int>(Number(words[1], lineNo, 0, 1'000'000)));
        } else if (verb == QLatin1String("ignore")) {
            wantArgs(1, 1000);
            step.kind = Step::Kind::Ignore;
            for (qsizetype k = 1; k < words.size(); ++k) step.commands.push_back(Command(words[k], lineNo));
        } else if (verb == QLatin1String("relay")) {
            wantArgs(1, 1000);
            step.kind = Step::Kind::Relay;
            // The command numbers go to the step's own list and frame.command stays unset, so
            // Apply changes fields of the relayed frame but not its command.
            for (qsizetype k = 1; k < words.size(); ++k) step.commands.push_back(Command(words[k], lineNo));
            // The relayed frame is the server's: its session stamp, say.
            step.frame.fields = defaults;
        } else if (verb == QLatin1String("wait")) {
            wantArgs(1, 1);
            step.kind = Step::Kind::Wait;
            step.ms = static_cast<int>(Number(words[1], lineNo, 0, 3'600'000));
        } else if (verb == QLatin1String("accept")) {
            wantArgs(0, 1);
            step.kind = Step::Kind::Accept;
            step.ms = OnlyWithin(words, lineNo, DefaultAcceptMs);
        } else if (verb == QLatin1String("closed")) {
            wantArgs(0, 1);
            step.kind = Step::Kind::Closed;
            step.ms = OnlyWithin(words, lineNo, DefaultClosedMs);
        } else if (verb == QLatin1String("close")) {
            wantArgs(0, 0);
            step.kind = Step::Kind::Close;
        } else {
            throw ScriptError(lineNo, QStringLiteral("unknown step: ") + verb);
        }
        // Reached once the whole line has parsed; default lines have already moved on to the next
        // line and add no step.
        script.steps.push_back(std::move(step));
    }
    return script;
}

}  // namespace tovrak::sim
