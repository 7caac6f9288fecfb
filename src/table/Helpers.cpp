// The small procedures every subsystem calls: text wrapping and padding, the wealth value.
#include "table/Helpers.h"

#include "platform/Arith.h"
#include "platform/Gbk.h"

namespace tovrak {

bool IsSingleByteChar(const QString& character) {
    if (character.isEmpty()) throw RuntimeError("IsSingleByteChar of an empty text");
    // One code point, which may be a surrogate pair.
    const qsizetype len = character.at(0).isHighSurrogate() && character.size() > 1 ? 2 : 1;
    return ToAnsi(character.left(len)).size() <= 1;
}

QStringList WrapText(const QString& text, int width) {
    QStringList lines;
    const qsizetype nul = text.indexOf(QChar(0));
    const QString body = nul >= 0 ? text.left(nul) : text;
    // A text that is empty or starts with a NUL gives no lines, so AddWrappedText adds nothing to
    // the list.
    if (body.isEmpty()) return lines;

    qsizetype lineStart = 0;
    int columns = 0;
    qsizetype i = 0;
    while (i < body.size()) {
        const qsizetype len = body.at(i).isHighSurrogate() && i + 1 < body.size() ? 2 : 1;
        columns += IsSingleByteChar(body.mid(i, len)) ? 1 : 2;
        i += len;
        // The width is tested after the character is counted, so each line takes at least one
        // character and the loop advances even for a width of 0. With width 4, a single-byte
        // character and two double-byte ones count 1, 3, 5 and share one line.
        if (columns >= width || i >= body.size()) {
            lines.append(QStringLiteral(" ") + body.mid(lineStart, i - lineStart));
            lineStart = i;
            columns = 0;
        }
    }
    return lines;
}

void AddWrappedText(ListBox& list, const QString& text, int width) {
    for (const QString& line : WrapText(text, width)) list.AddItem(line);
}

QString PadLeft(const QString& text, int length) {
    if (text.size() >= length) return text;
    // Length counts UTF-16 units, not the columns WrapText counts, so double-byte text comes out
    // wider.
    return QString(length - text.size(), QChar(' ')) + text;
}

std::int32_t MinPositiveWealth(const TableState& table) {
    std::int32_t best = 0;
    for (std::int32_t v : table.WealthBySeat) {
        // Zero in best means nothing found yet: entries 0, 300, -5, 200 give 300, then 200.
        if (v > 0 && (best == 0 || v < best)) best = v;
    }
    return best;
}

ConcealedRow OwnConcealedRow(const TableState& t) {
    const SeatState& own = t.Own();
    const ConcealedRow row{own.FirstConcealedSlot, own.FirstConcealedSlot + own.ConcealedCount};
    // An empty row skips the checks, so its first may lie outside the slots; use it only as a loop
    // bound.
    if (row.end > row.first) {
        CheckedIndex(row.first, 0, SlotCount - 1, "own concealed slot");
        CheckedIndex(row.end - 1, 0, SlotCount - 1, "own concealed slot");
    }
    return row;
}

}  // namespace tovrak
