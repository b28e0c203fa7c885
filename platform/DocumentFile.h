#pragma once
// A document's file: what its file was when the document was loaded from it
// or last written to it (the file form), the one loader that reads a file
// into that form, and the plain-text bytes a document is written as.
//
// The form is one record, owned by the document's control and replaced
// whole by every load, save and reset: nothing sets its fields one by one.
#include "Codec.h"
#include "TextFile.h"

#include <QString>
#include <QStringList>

class QTextDocument;

namespace plat {

struct FileForm {
    // The file a plain Save writes: absolute; empty for a document without a
    // file (new, or one whose load failed).
    QString path;
    bool plain = false;                            // plain text, or RTF
    TextEncoding encoding = TextEncoding::Cp1251;  // of plain text (with its byte-order mark)
    LineEnd lineEnds = LineEnd::CrLf;              // the first kind the file held
    // The file held U+2028 or U+2029 as characters: they are written back as
    // such (a paragraph whose break was U+2029 is marked, see
    // kParagraphSeparatorBreak), not as line ends.
    bool separatorsAsText = false;
    FileStamp stamp;                               // the file on disk then
    // What the load could not keep, named for a person; a save over the
    // file asks before it drops them.
    QStringList lost;

    bool operator==(const FileForm &) const = default;
};

// The form of a new document: no file, Windows-1251 with CR LF.
inline FileForm NewFileForm(bool plain)
{
    FileForm form;
    form.plain = plain;
    return form;
}

// A file read for a document: its text and its form. Plain text is decoded
// (breaks as the file had them); an RTF file's bytes are left to the RTF
// reader, which adds what it could not keep to form.lost.
struct LoadedFile {
    FileForm form;
    QString text;    // plain text
    QByteArray rtf;  // RTF bytes (form.plain false)
};

// Reads path (the regular files ReadFileForLoad takes, refusing one too large
// for maxChars characters) and tells its form: RTF by content when rtfAllowed
// (a plain-text control takes every file as text), else plain text in the
// encoding and line ends of DecodePlainText and DetectLineEnd.
// Raises EFOpenError; nothing is kept of a failed load.
LoadedFile LoadFile(const QString &path, qint64 maxChars, bool rtfAllowed = true);

// The block user state of a paragraph whose break in the file was U+2029.
constexpr int kParagraphSeparatorBreak = 0x2029;
// Marks the paragraphs of doc whose break was U+2029 in text (the decoded
// text the document was built from, one paragraph per break).
void MarkParagraphSeparators(QTextDocument *doc, QStringView text);

// The bytes of the document as a plain-text file of the given form: each
// paragraph one line, ended by the form's line end (the last without one);
// a line separator inside a paragraph (U+2028) also ends a line unless the
// form keeps separators as text. *used gets the encoding written (Windows-1251
// gives way to UTF-8 for text it cannot hold).
QByteArray PlainFileBytes(const QTextDocument *doc, const FileForm &form, TextEncoding *used = nullptr);

// Writes lines to path as plain text of the given form's encoding and line
// ends, each line followed by a line end, and returns the form of the file
// written. Asks nothing (see ConfirmSave); raises what WriteFileForSave raises.
FileForm WritePlainLines(const QString &path, const QStringList &lines, const FileForm &form);

// The form after plain text or RTF was written to path: what the document
// now is on disk (nothing lost any more).
FileForm WrittenForm(const FileForm &before, const QString &path, bool plain, TextEncoding used);

} // namespace plat
