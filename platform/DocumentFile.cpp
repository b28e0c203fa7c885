/*
 * Carries text between files on disk and documents while keeping the file's encoding and line
 * breaks. LoadFile records these in a FileForm, and MarkParagraphSeparators stores on the blocks
 * what the form alone cannot tell. PlainFileBytes reads both to rebuild the text, and WrittenForm
 * then describes the file after the write. WritePlainLines does the encoding, the writing and the
 * new form in one call.
 */
#include "DocumentFile.h"

#include "BoundedBlocks.h"
#include "Rtf.h"

#include <QFileInfo>
#include <QTextBlock>
#include <QTextDocument>

namespace plat {

namespace {

QString LineEndText(LineEnd ends)
{
    switch (ends) {
    case LineEnd::Lf: return QStringLiteral("\n");
    case LineEnd::Cr: return QStringLiteral("\r");
    case LineEnd::CrLf: break;
    }
    return QStringLiteral("\r\n");
}

bool HoldsSeparators(QStringView text)
{
    for (const QChar c : text)
        if (c == QChar::LineSeparator || c == QChar::ParagraphSeparator)
            return true;
    return false;
}

} // namespace

LoadedFile LoadFile(const QString &path, qint64 maxChars, bool rtfAllowed)
{
    LoadedFile file;
    QByteArray bytes = ReadFileForLoad(path, maxChars);
    file.form.path = QFileInfo(path).absoluteFilePath();
    file.form.stamp = StampOf(path);
    if (rtfAllowed && LooksLikeRtf(bytes)) {
        // form.plain is still false here, which marks the file as RTF; encoding and line ends keep
        // their defaults.
        file.rtf = std::move(bytes);
        return file;
    }
    DecodedText decoded = DecodePlainText(bytes);
    bytes.clear();
    file.form.plain = true;
    file.form.encoding = decoded.encoding;
    file.form.lineEnds = DetectLineEnd(decoded.text);
    // Line ends and separators must be read before the next statement moves the text away.
    file.form.separatorsAsText = HoldsSeparators(decoded.text);
    file.text = std::move(decoded.text);
    return file;
}

void MarkParagraphSeparators(QTextDocument *doc, QStringView text)
{
    QTextBlock block = doc->begin();
    // Text and blocks advance together, one paragraph per break. For "a", CR LF, "b", U+2029, "c",
    // the pair counts as one break and leaves "a" unmarked, and then "b" is marked.
    for (qsizetype i = 0; i < text.size() && block.isValid(); ++i) {
        const QChar c = text[i];
        if (c == u'\r') {
            if (i + 1 < text.size() && text[i + 1] == u'\n')
                ++i;
        } else if (c != u'\n' && c != QChar::ParagraphSeparator) {
            continue;
        }
        while (IsContinuation(block.next())) // the break ends the paragraph's last piece
            block = block.next();
        if (c == QChar::ParagraphSeparator)
            block.setUserState(kParagraphSeparatorBreak);
        block = block.next();
    }
}

QByteArray PlainFileBytes(const QTextDocument *doc, const FileForm &form, TextEncoding *used)
{
    const QString eol = LineEndText(form.lineEnds);
    QString out;
    // characterCount already includes one character per block, so only the rest of a longer line
    // end is added: one more per block for CR LF.
    out.reserve(doc->characterCount() + doc->blockCount() * (eol.size() - 1));
    for (QTextBlock b = doc->begin(); b.isValid(); b = b.next()) {
        QString line = b.text();
        if (!form.separatorsAsText)
            line.replace(QChar(QChar::LineSeparator), eol);
        out += line;
        if (!b.next().isValid())
            break;
        // Pieces of one paragraph are joined without a break, so the mark is looked for on the
        // last piece, where MarkParagraphSeparators puts it.
        if (IsContinuation(b.next()))
            continue; // a join: the paragraph goes on
        if (form.separatorsAsText && b.userState() == kParagraphSeparatorBreak)
            out += QChar(QChar::ParagraphSeparator);
        else
            out += eol;
    }
    return EncodePlainText(out, form.encoding, used);
}

FileForm WritePlainLines(const QString &path, const QStringList &lines, const FileForm &form)
{
    const QString eol = LineEndText(form.lineEnds);
    QString text;
    qsizetype size = 0;
    for (const QString &line : lines)
        size += line.size() + eol.size();
    text.reserve(size);
    for (const QString &line : lines) {
        text += line;
        text += eol;
    }
    TextEncoding used = form.encoding;
    WriteFileForSave(path, EncodePlainText(text, form.encoding, &used), true);
    return WrittenForm(form, path, true, used);
}

FileForm WrittenForm(const FileForm &before, const QString &path, bool plain, TextEncoding used)
{
    FileForm form = before;
    form.path = QFileInfo(path).absoluteFilePath();
    form.plain = plain;
    if (plain)
        form.encoding = used;
    // The stamp is read from disk, so this must run after the write, or it would describe the
    // previous file.
    form.stamp = StampOf(path);
    form.lost.clear();
    return form;
}

} // namespace plat
