#pragma once
// Text encodings. The system's texts are single-byte Windows-1251; inside the
// programs text is Unicode. Plain-text files are read as UTF-8 when they carry
// a UTF-8 byte-order mark or are valid UTF-8 and not pure ASCII, otherwise as
// Windows-1251; a UTF-16 (LE or BE) byte-order mark reads as that encoding. A
// document keeps the encoding it was read with; new documents are
// Windows-1251 unless they hold a character Windows-1251 cannot represent.
#include <QByteArray>
#include <QString>

namespace plat {

// The UTF-16 forms always carry their byte-order mark: without one a file is
// not taken for UTF-16.
enum class TextEncoding { Cp1251, Utf8, Utf8Bom, Utf16Le, Utf16Be };

QString FromCp1251(QByteArrayView bytes);
// Characters Windows-1251 cannot hold become '?'; *lossless reports whether
// every character was representable.
QByteArray ToCp1251(QStringView text, bool *lossless = nullptr);
bool CanEncodeCp1251(QStringView text);
// One character of Windows-1251 (0..255) and back (-1 when not representable).
QChar Cp1251Char(unsigned char byte);
int Cp1251Byte(QChar ch);

struct DecodedText {
    QString text;
    TextEncoding encoding = TextEncoding::Cp1251;
};
DecodedText DecodePlainText(QByteArrayView bytes);

// Encodes text for writing in the preferred encoding; a Cp1251 preference is
// promoted to Utf8 when the text holds a character Windows-1251 cannot
// represent. *used (optional) receives the encoding actually written.
QByteArray EncodePlainText(QStringView text, TextEncoding preferred, TextEncoding *used = nullptr);

// Line ends of a plain-text file. A document remembers the first kind its
// file holds (CR LF, LF or CR) and writes that kind back; inside the controls
// every break counts as CR LF. New documents and files without a break use
// CR LF.
enum class LineEnd { CrLf, Lf, Cr };
// The first break of a decoded text (CR LF when it has none).
LineEnd DetectLineEnd(QStringView text);
// Text whose breaks are CR LF (the controls' text) with the given line ends.
QString WithLineEnds(QString crLfText, LineEnd ends);

// Decodes bytes in a named code page (1250, 1251, 1252, 866, 20866 KOI8-R,
// ...); Windows-1251 uses the layer's own table, others go through
// QStringDecoder where Qt offers them, else Windows-1252 / Latin-1.
QString DecodeCodePage(QByteArrayView bytes, int codePage);

} // namespace plat
