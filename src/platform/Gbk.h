// The Chinese ANSI code page (CP936/GBK) at the edges of the program: frames, INI and text files. In memory
// text is QString; fields that are read one byte per character stay raw bytes (QByteArray).
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <cstdint>

namespace tovrak {

// The first byte of a two-byte character: 0x81 to 0xFE. 0x80 ("€") and 0xFF are characters of one byte in
// the code page (0xFF one it cannot show); taken for lead bytes they would swallow the byte after them.
inline bool IsLeadByte(std::uint8_t b) {
    return b >= 0x81 && b <= 0xFE;
}

// Characters the code page cannot hold become '?', as the system conversion did.
QByteArray ToAnsi(const QString& text);
// A malformed pair, or a lead byte with nothing after it, becomes '?'.
QString FromAnsi(QByteArrayView bytes);

// Bytes the text takes in the code page (a double-byte character counts two).
inline int AnsiLength(const QString& text) {
    return static_cast<int>(ToAnsi(text).size());
}

// The longest prefix of at most maxBytes bytes that does not end on half a double-byte character.
QByteArrayView WholeCharsPrefix(QByteArrayView bytes, qsizetype maxBytes);

// A zero-ended text field of a binary record: the bytes up to the first NUL or the field's end, decoded.
QString FieldText(const std::uint8_t* field, int size);
// The same bytes kept raw (account names and keys are compared byte for byte).
QByteArray FieldBytes(const std::uint8_t* field, int size);

}  // namespace tovrak
