#pragma once
// The layer's RTF reader and writer. The reader takes what Word, WordPad and
// LibreOffice write; it is safe on hostile input (bounded group depth, linear
// time, no unbounded allocation): any byte sequence gives a document or an
// EParserError. The writer writes plain RTF 1.x: \ansi\ansicpg1251, fonts with
// \fcharset204, 7-bit text with \'xx for Windows-1251 characters and \uN? for
// the rest, bullets both as \pn and as a list table.
#include <QByteArray>
#include <QStringList>
#include <functional>

class QColor;
class QTextDocument;

namespace plat {

bool LooksLikeRtf(QByteArrayView bytes); // starts with "{\rtf" after blanks

// What an RTF file may hold that the document cannot take: the reader leaves
// it out and says so, so that a save over the file can ask first.
enum RtfLoss : unsigned {
    rlPictures = 1,
    rlTables = 2,    // tables inside tables: the cells' text stays, the inner table does not
    rlObjects = 4,
    rlHeaders = 8,   // headers and footers
    rlFootnotes = 16,
    rlComments = 32,
    rlHidden = 64,   // hidden text
    rlFields = 128,  // field instructions (the result text stays)
    rlMergedCells = 256, // merged table cells: each stays a cell of its own
    rlKeptDeleted = 512, // kept groups (headers, footnotes, ...) whose text was deleted since
};
// The loss a control word met in the text stands for (0: none).
unsigned RtfLossOf(QByteArrayView keyword, bool hasParam, int param);
// The losses named for a person, in Russian, in a fixed order.
QStringList RtfLossNames(unsigned losses);

// Replaces the document's content with the RTF. Raises EParserError when the
// bytes are not RTF at all. `progress`, when given, hears the share of the
// bytes read so far in percent, every 256 KB and at the end; `losses`, when
// given, receives the RtfLoss flags of what was left out.
void ReadRtf(QByteArrayView bytes, QTextDocument *document, const std::function<void(int)> &progress = {},
             unsigned *losses = nullptr);
QByteArray WriteRtf(const QTextDocument *document);
// The kept groups (RichFormat.h) a document holds, each counted once; the
// reader leaves the number it read as the document's kRtfKeptCount.
int CountKeptGroups(const QTextDocument *document);
// rlKeptDeleted when the document holds fewer kept groups than it was read
// with (their text was deleted), else 0.
unsigned KeptGroupsLost(const QTextDocument *document);
// The same, with text that has no colour of its own written in
// `defaultColor` (the control's default text colour); an invalid colour
// leaves it automatic.
QByteArray WriteRtf(const QTextDocument *document, const QColor &defaultColor);

} // namespace plat
