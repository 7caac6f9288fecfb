// The Chinese ANSI code page (CP936/GBK) at the edges of the program, over glibc's iconv.
#include "platform/Gbk.h"

#include <iconv.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

namespace tovrak {

namespace {

// Owns one iconv descriptor for one direction and converts a single character at a time, so that a
// character that fails costs its caller one '?' and not the rest of the text.
class Converter {
public:
    Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {
        // A throw here skips the destructor, so the invalid descriptor is never passed to
        // iconv_close.
        if (cd_ == reinterpret_cast<iconv_t>(-1)) throw std::runtime_error("iconv: code page CP936 missing");
    }
    ~Converter() { iconv_close(cd_); }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    // Converts one unit; false when the input is not valid in the source encoding.
    bool Convert(const char* in, size_t inLen, QByteArray& out) {
        // Puts the descriptor back in its initial state, so nothing left by an earlier failed unit
        // affects this one.
        iconv(cd_, nullptr, nullptr, nullptr, nullptr);
        char buf[16];
        char* inPtr = const_cast<char*>(in);
        char* outPtr = buf;
        size_t outLeft = sizeof buf;
        // Bytes left in inLen also count as failure; out is appended to only after this test, so a
        // failed unit adds nothing to it.
        if (iconv(cd_, &inPtr, &inLen, &outPtr, &outLeft) == static_cast<size_t>(-1) || inLen != 0)
            return false;
        out.append(buf, static_cast<qsizetype>(outPtr - buf));
        return true;
    }

private:
    iconv_t cd_;
};

// One per thread, since a descriptor carries conversion state; it is opened on the thread's first
// use, which is when a missing code page throws.
Converter& Encoder() {
    thread_local Converter c("CP936", "UTF-8");
    return c;
}

Converter& Decoder() {
    thread_local Converter c("UTF-8", "CP936");
    return c;
}

}  // namespace

QByteArray ToAnsi(const QString& text) {
    QByteArray out;
    out.reserve(text.size() * 2);
    const QByteArray utf8 = text.toUtf8();
    const char* p = utf8.constData();
    const char* end = p + utf8.size();
    while (p < end) {
        const auto lead = static_cast<unsigned char>(*p);
        if (lead < 0x80) {
            out.append(*p++);
            continue;
        }
        // The UTF-8 lead byte gives the length: E4 B8 AD starts with E4, so three bytes go in
        // together and come out as D6 D0.
        int len = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
        if (p + len > end) len = static_cast<int>(end - p);
        if (!Encoder().Convert(p, static_cast<size_t>(len), out)) out.append('?');
        p += len;
    }
    return out;
}

QString FromAnsi(QByteArrayView bytes) {
    QByteArray utf8;
    utf8.reserve(bytes.size() * 3 / 2);
    const char* p = bytes.data();
    const char* end = p + bytes.size();
    while (p < end) {
        const auto b = static_cast<std::uint8_t>(*p);
        if (b < 0x80) {
            utf8.append(*p++);
            continue;
        }
        // 0x80 and 0xFF: a character of their own, or none the code page has.
        if (!IsLeadByte(b)) {
            if (!Decoder().Convert(p, 1, utf8)) utf8.append('?');
            ++p;
            continue;
        }
        if (p + 1 >= end) {
            utf8.append('?');
            ++p;
            continue;
        }
        // Both bytes are consumed even when the pair is malformed, so 81 20 becomes a single '?'
        // and the space is lost.
        if (!Decoder().Convert(p, 2, utf8)) utf8.append('?');
        p += 2;
    }
    return QString::fromUtf8(utf8);
}

// Walks from the start because a second byte can also lie in the lead range. For D6 D0 D6 D0 and a
// limit of 3 it stops at 2. The result is a view into the caller's bytes, not a copy.
QByteArrayView WholeCharsPrefix(QByteArrayView bytes, qsizetype maxBytes) {
    qsizetype i = 0;
    const qsizetype n = bytes.size() < maxBytes ? bytes.size() : maxBytes;
    while (i < n) {
        const qsizetype step = IsLeadByte(static_cast<std::uint8_t>(bytes[i])) ? 2 : 1;
        if (i + step > n) break;
        i += step;
    }
    return bytes.first(i);
}

QByteArray FieldBytes(const std::uint8_t* field, int size) {
    const void* nul = std::memchr(field, 0, static_cast<size_t>(size));
    const int len = nul ? static_cast<int>(static_cast<const std::uint8_t*>(nul) - field) : size;
    return QByteArray(reinterpret_cast<const char*>(field), len);
}

QString FieldText(const std::uint8_t* field, int size) {
    return FromAnsi(FieldBytes(field, size));
}

}  // namespace tovrak
