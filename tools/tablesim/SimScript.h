// The script tablesim plays: plain text, one step a line (send, expect, relay, wait, split, cut, close, ...),
// parsed into steps whose frame fields can build a frame to send or check a frame the client sent.
#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <vector>

#include "frames/FrameBuilder.h"
#include "frames/FrameReader.h"

namespace tovrak::sim {

// A syntax error, with the script line it was found on.
class ScriptError : public std::runtime_error {
public:
    ScriptError(int line, const QString& message);
    int line;
};

// One field of a frame: a number of some width and byte order, raw bytes, or GBK text, at an offset.
struct Field {
    enum class Kind { U8, BE16, BE32, LE32, LE64, Bytes, Text };
    Kind kind = Kind::U8;
    int offset = 0;
    std::int64_t number = 0;
    std::uint64_t number64 = 0;  // LE64
    QByteArray bytes;            // Bytes, and Text in the code page
    QString spelling;            // as written in the script, for messages
    // Send only, a number written "echo": the same bytes as the frame the last expect matched holds there (a
    // discard of the client's choosing told back to it, say); zeros before any expect has matched.
    bool echo = false;
};

struct FrameSpec {
    std::optional<int> command;  // none: any command (expect only)
    std::vector<Field> fields;

    // `matched`: the frame the last expect matched, for echo fields; null when none has.
    void Apply(frames::FrameBuilder& builder, const ServerFrame* matched = nullptr) const;
    // Empty when the frame has every field; else a line saying what differs.
    QString Mismatch(const frames::FrameReader& frame) const;
};

struct Step {
    enum class Kind { Send, Split, Cut, Expect, Ignore, Relay, Wait, Accept, Close, Closed };
    Kind kind = Kind::Wait;
    int line = 0;
    FrameSpec frame;            // Send (defaults merged in), Expect; Relay: the defaults alone
    std::vector<int> offsets;   // Split; Cut: the bytes of the next write that go out
    int gapMs = 20;             // Split: pause between the pieces
    std::vector<int> commands;  // Ignore, Relay
    int ms = 0;                 // Wait; time limit of Expect, Accept and Closed
};

struct SimScript {
    std::vector<Step> steps;

    // Throws ScriptError on the first line it cannot read.
    static SimScript Parse(const QString& text);
};

inline constexpr int DefaultExpectMs = 5000;
inline constexpr int DefaultAcceptMs = 10000;
inline constexpr int DefaultClosedMs = 5000;

}  // namespace tovrak::sim
