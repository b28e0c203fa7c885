/*
 * Turns bytes into Unicode text and back for plain-text files and for numbered code pages.
 * Windows-1251 runs on a table here, with a reverse table derived from it; other encodings go
 * through Qt's converters. DecodePlainText tries byte-order marks, then valid UTF-8, then
 * Windows-1251, and reports its choice, which EncodePlainText can take back as the preferred
 * encoding. DetectLineEnd and WithLineEnds do the same round trip for line breaks, apart from the
 * encoding.
 */
#include "Codec.h"

#include <QStringDecoder>
#include <array>
#include <memory>

namespace plat {

namespace {

// Windows-1251, bytes 0x80..0xFF. 0x98 has no character in the code page; it
// maps to U+0098 and back so that every byte survives a round trip.
constexpr std::array<char16_t, 128> kCp1251Upper = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021,
    0x20AC, 0x2030, 0x0409, 0x2039, 0x040A, 0x040C, 0x040B, 0x040F,
    0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x0098, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F,
    0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7,
    0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407,
    0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7,
    0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457,
    0x0410, 0x0411, 0x0412, 0x0413, 0x0414, 0x0415, 0x0416, 0x0417,
    0x0418, 0x0419, 0x041A, 0x041B, 0x041C, 0x041D, 0x041E, 0x041F,
    0x0420, 0x0421, 0x0422, 0x0423, 0x0424, 0x0425, 0x0426, 0x0427,
    0x0428, 0x0429, 0x042A, 0x042B, 0x042C, 0x042D, 0x042E, 0x042F,
    0x0430, 0x0431, 0x0432, 0x0433, 0x0434, 0x0435, 0x0436, 0x0437,
    0x0438, 0x0439, 0x043A, 0x043B, 0x043C, 0x043D, 0x043E, 0x043F,
    0x0440, 0x0441, 0x0442, 0x0443, 0x0444, 0x0445, 0x0446, 0x0447,
    0x0448, 0x0449, 0x044A, 0x044B, 0x044C, 0x044D, 0x044E, 0x044F,
};

// Windows-1252, bytes 0x80..0x9F (the rest is Latin-1). The five bytes the
// code page leaves undefined map to the C1 control of the same number.
constexpr std::array<char16_t, 32> kCp1252C1 = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// Unicode -> Windows-1251 byte for characters from U+0080 up; 0 = none.
const std::array<unsigned char, 0x10000> &ReverseCp1251()
{
    // Built once, on the first call, and kept until the program ends; C++ makes the initialization
    // of a local static thread-safe.
    static const auto table = [] {
        // On the heap, because a 64 KB array as a local of the lambda would weigh on the stack.
        auto t = std::make_unique<std::array<unsigned char, 0x10000>>();
        t->fill(0);
        // Inverts the forward table: index 64 holds U+0410, so entry 0x0410 becomes 0x80 + 64 =
        // 0xC0. The bytes stored are 0x80 or more, which leaves 0 free to mean none.
        for (int i = 0; i < 128; ++i)
            (*t)[kCp1251Upper[i]] = static_cast<unsigned char>(0x80 + i);
        return t;
    }();
    return *table;
}

bool IsPureAscii(QByteArrayView bytes)
{
    for (char c : bytes)
        if (static_cast<unsigned char>(c) >= 0x80)
            return false;
    return true;
}

// Strict UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF.
bool IsValidUtf8(QByteArrayView bytes)
{
    const auto *p = reinterpret_cast<const unsigned char *>(bytes.data());
    const qsizetype n = bytes.size();
    qsizetype i = 0;
    while (i < n) {
        const unsigned char c = p[i];
        if (c < 0x80) {
            ++i;
            continue;
        }
        int extra;
        unsigned int cp;
        // 0xC0 and 0xC1 could only begin overlong forms, so two-byte leads start at 0xC2. Those
        // two, stray continuation bytes and leads above 0xF4 all end in the last branch.
        if (c >= 0xC2 && c <= 0xDF) {
            extra = 1;
            cp = c & 0x1F;
        } else if (c >= 0xE0 && c <= 0xEF) {
            extra = 2;
            cp = c & 0x0F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            extra = 3;
            cp = c & 0x07;
        } else {
            return false;
        }
        // A sequence cut off by the end of the data is invalid; the test also keeps the loop below
        // inside the buffer.
        if (n - i <= extra)
            return false;
        for (int k = 1; k <= extra; ++k) {
            const unsigned char cc = p[i + k];
            if ((cc & 0xC0) != 0x80)
                return false;
            // Each continuation byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
            cp = (cp << 6) | (cc & 0x3F);
        }
        // Tells overlong forms by a value too small for their length. Two-byte sequences need no
        // test, as the lead 0xC2 already gives at least 0x80.
        if ((extra == 2 && (cp < 0x800 || (cp >= 0xD800 && cp <= 0xDFFF)))
            || (extra == 3 && (cp < 0x10000 || cp > 0x10FFFF)))
            return false;
        i += extra + 1;
    }
    return true;
}

QString FromCp1252(QByteArrayView bytes)
{
    // One character per byte, so the loop fills the whole uninitialized string.
    QString out(bytes.size(), Qt::Uninitialized);
    QChar *d = out.data();
    for (char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        *d++ = (b >= 0x80 && b < 0xA0) ? QChar(kCp1252C1[b - 0x80]) : QChar(b);
    }
    return out;
}

// The name under which Qt (through ICU) knows a Windows code page.
QByteArray CodePageName(int codePage)
{
    switch (codePage) {
    case 437: return "IBM437";
    case 850: return "IBM850";
    case 852: return "IBM852";
    case 855: return "IBM855";
    case 866: return "IBM866";
    case 874: return "windows-874";
    case 932: return "Shift_JIS";
    case 936: return "GBK";
    case 949: return "EUC-KR";
    case 950: return "Big5";
    case 10000: return "macintosh";
    case 10007: return "x-mac-cyrillic";
    case 20866: return "KOI8-R";
    case 21866: return "KOI8-U";
    case 65001: return "UTF-8";
    default: break;
    }
    if (codePage >= 1250 && codePage <= 1258)
        return "windows-" + QByteArray::number(codePage);
    // The numbers run parallel to the parts of the standard: 28605 gives ISO-8859-15.
    if (codePage >= 28591 && codePage <= 28605)
        return "ISO-8859-" + QByteArray::number(codePage - 28590);
    // An empty name sends DecodeCodePage to its fallback.
    return QByteArray();
}

} // namespace

QChar Cp1251Char(unsigned char byte)
{
    return byte < 0x80 ? QChar(byte) : QChar(kCp1251Upper[byte - 0x80]);
}

int Cp1251Byte(QChar ch)
{
    const char16_t u = ch.unicode();
    if (u < 0x80)
        return u;
    // U+0410 gives 0xC0. A character outside the table gives 0 and so -1; U+0000 never gets here,
    // as ASCII is returned above.
    const unsigned char b = ReverseCp1251()[u];
    return b == 0 ? -1 : b;
}

QString FromCp1251(QByteArrayView bytes)
{
    QString out(bytes.size(), Qt::Uninitialized);
    QChar *d = out.data();
    for (char c : bytes)
        *d++ = Cp1251Char(static_cast<unsigned char>(c));
    return out;
}

QByteArray ToCp1251(QStringView text, bool *lossless)
{
    // Each UTF-16 unit yields at most one byte, so the text's size is enough; pairs make the
    // result shorter and the rest is cut off at the end.
    QByteArray out(text.size(), Qt::Uninitialized);
    char *d = out.data();
    bool all = true;
    qsizetype n = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar ch = text[i];
        // A surrogate pair is one character: one '?'.
        if (ch.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            ++i;
        const int b = Cp1251Byte(ch);
        // For a pair, ch is still its high half, so the pair gives one '?', as a lone surrogate
        // does: a letter and a pair, three units, become two bytes.
        if (b < 0 || ch.isSurrogate()) {
            all = false;
            d[n++] = '?';
        } else {
            d[n++] = static_cast<char>(b);
        }
    }
    out.truncate(n);
    if (lossless)
        *lossless = all;
    return out;
}

bool CanEncodeCp1251(QStringView text)
{
    // Stops at the first character that does not fit; an empty text can be encoded.
    for (QChar ch : text)
        if (ch.isSurrogate() || Cp1251Byte(ch) < 0)
            return false;
    return true;
}

DecodedText DecodePlainText(QByteArrayView bytes)
{
    static const QByteArrayView bom("\xEF\xBB\xBF");
    // Byte-order marks come first because they settle the encoding; the mark itself is cut off
    // before decoding.
    if (bytes.startsWith(bom))
        return {QString::fromUtf8(bytes.sliced(3)), TextEncoding::Utf8Bom};
    static const QByteArrayView utf16Le("\xFF\xFE");
    static const QByteArrayView utf16Be("\xFE\xFF");
    if (bytes.startsWith(utf16Le) || bytes.startsWith(utf16Be)) {
        const bool le = bytes.startsWith(utf16Le);
        // The whole text is at hand, so no state is carried over to a later call.
        QStringDecoder decoder(le ? QStringConverter::Utf16LE : QStringConverter::Utf16BE,
                               QStringConverter::Flag::Stateless);
        return {decoder.decode(bytes.sliced(2)), le ? TextEncoding::Utf16Le : TextEncoding::Utf16Be};
    }
    // Pure ASCII reads the same either way but is reported as Windows-1251, and so is an empty
    // file. Windows-1251 has to come last, since it accepts any bytes.
    if (!IsPureAscii(bytes) && IsValidUtf8(bytes))
        return {QString::fromUtf8(bytes), TextEncoding::Utf8};
    return {FromCp1251(bytes), TextEncoding::Cp1251};
}

QByteArray EncodePlainText(QStringView text, TextEncoding preferred, TextEncoding *used)
{
    if (preferred == TextEncoding::Cp1251) {
        bool lossless = true;
        QByteArray bytes = ToCp1251(text, &lossless);
        // The bytes are used only when nothing was replaced by '?'; otherwise they are thrown away
        // and the text is encoded again as UTF-8.
        if (lossless) {
            if (used)
                *used = TextEncoding::Cp1251;
            return bytes;
        }
        preferred = TextEncoding::Utf8;
    }
    // Set after the possible change to UTF-8, so the caller learns what is really written.
    if (used)
        *used = preferred;
    if (preferred == TextEncoding::Utf16Le || preferred == TextEncoding::Utf16Be) {
        // The encoder writes the byte-order mark, without which DecodePlainText would not take the
        // file for UTF-16.
        QStringEncoder encoder(preferred == TextEncoding::Utf16Le ? QStringConverter::Utf16LE
                                                                   : QStringConverter::Utf16BE,
                               QStringConverter::Flag::WriteBom);
        return encoder.encode(text);
    }
    QByteArray bytes = text.toUtf8();
    if (preferred == TextEncoding::Utf8Bom)
        bytes.prepend("\xEF\xBB\xBF");
    return bytes;
}

LineEnd DetectLineEnd(QStringView text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        // The first break decides, even if others in the text differ.
        if (text[i] == u'\n')
            return LineEnd::Lf;
        if (text[i] == u'\r')
            return i + 1 < text.size() && text[i + 1] == u'\n' ? LineEnd::CrLf : LineEnd::Cr;
    }
    return LineEnd::CrLf;
}

QString WithLineEnds(QString crLfText, LineEnd ends)
{
    // Only whole CR LF pairs are replaced; a lone CR or LF stays as it is, and for CrLf the text
    // comes back unchanged. The parameter is a copy, so the caller's string is not touched.
    if (ends == LineEnd::Lf)
        crLfText.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    else if (ends == LineEnd::Cr)
        crLfText.replace(QLatin1String("\r\n"), QLatin1String("\r"));
    return crLfText;
}

QString DecodeCodePage(QByteArrayView bytes, int codePage)
{
    // Taken before the name lookup, so 1251 does not depend on which converters Qt offers.
    if (codePage == 1251)
        return FromCp1251(bytes);
    const QByteArray name = CodePageName(codePage);
    if (!name.isEmpty()) {
        QStringDecoder decoder(name.constData(), QStringDecoder::Flag::Stateless);
        // Qt may know no converter for a name, depending on how it was built; the decoder is then
        // invalid and the fallback below applies.
        if (decoder.isValid())
            return decoder.decode(bytes);
    }
    // Without a decoder for the code page the closest single-byte reading is
    // Windows-1252 (Latin-1 with the typographic characters at 0x80..0x9F).
    return FromCp1252(bytes);
}

} // namespace plat
