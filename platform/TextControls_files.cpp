// Writing lines and files of the text controls: Clear, Add, Assign,
// LoadFromFile and SaveToFile. Plain text goes back in the encoding and line
// ends it was read with; the file's stamp is taken at each load and save.
#include "TextControls.h"

#include "Exceptions.h"
#include "Rtf.h"
#include "TextControls_internal.h"
#include "TextFile.h"

#include <QTextCursor>
#include <QTextDocument>

namespace plat {

void TStrings::Clear()
{
    owner_->SetText(QString());
    owner_->SetModified(false);
    owner_->stamp_ = FileStamp(); // the document has no file any more
}

void TStrings::Add(const QString &line)
{
    // After a last line that is empty the line goes in as "line CR LF";
    // after a last line with text, a break comes first.
    const QTextDocument *doc = owner_->Document();
    const int chars = doc->characterCount();
    const bool lastEmpty = chars <= 1 || doc->characterAt(chars - 2) == QChar(QChar::ParagraphSeparator);
    QString text = textctl::ToQtText(line, owner_->IsRich());
    text = lastEmpty ? text + QLatin1Char('\n') : QLatin1Char('\n') + text;
    QTextCursor c(owner_->Document());
    c.movePosition(QTextCursor::End);
    c.insertText(text);
}

void TStrings::Assign(const TStrings &source)
{
    const QStringList lines = source.ToList();
    QString text;
    qsizetype size = 0;
    for (const QString &l : lines)
        size += l.size() + 2;
    text.reserve(size);
    for (const QString &l : lines) {
        text += l;
        text += QLatin1String("\r\n");
    }
    owner_->SetText(text);
}

void TStrings::LoadFromFile(const QString &path)
{
    // Read first: a file that cannot be read leaves the content as it was.
    const QByteArray bytes = ReadFileForLoad(path);
    if (auto *rich = dynamic_cast<TRichEdit *>(owner_)) {
        // The content is built in a document of its own and adopted when
        // complete: a file that is not valid leaves the control as it was,
        // and the control lays out what it shows first instead of laying out
        // every paragraph while the text goes in.
        const bool rtf = LooksLikeRtf(bytes);
        const DecodedText decoded = rtf ? DecodedText{} : DecodePlainText(bytes);
        auto *doc = new QTextDocument();
        const QTextDocument *old = rich->document();
        doc->setDefaultFont(old->defaultFont());
        doc->setDocumentMargin(old->documentMargin());
        doc->setUndoRedoEnabled(false);
        try {
            if (rtf)
                ReadRtf(bytes, doc);
            else
                doc->setPlainText(textctl::ToQtText(decoded.text, true));
        } catch (...) {
            delete doc;
            throw;
        }
        doc->setUndoRedoEnabled(true);
        doc->setModified(false);
        rich->AdoptDocument(doc);
        owner_->SetEncoding(rtf ? TextEncoding::Cp1251 : decoded.encoding);
        owner_->SetLineEnds(rtf ? LineEnd::CrLf : DetectLineEnd(bytes));
        rich->SetPlainSource(!rtf);
        owner_->stamp_ = StampOf(path);
        return;
    }
    const DecodedText decoded = DecodePlainText(bytes);
    owner_->SetEncoding(decoded.encoding);
    owner_->SetLineEnds(DetectLineEnd(bytes));
    owner_->SetText(decoded.text);
    owner_->SetModified(false);
    owner_->stamp_ = StampOf(path);
}

void TStrings::SaveToFile(const QString &path)
{
    if (owner_->IsRich()) {
        WriteFileForSave(path, WriteRtf(owner_->Document()));
        owner_->stamp_ = StampOf(path);
        return;
    }
    owner_->SaveTextToFile(path);
}

void TCustomText::SaveTextToFile(const QString &path)
{
    QString text = Text();
    if (IsRich())
        text.replace(QLatin1Char('\v'), QLatin1String("\r\n"));
    TextEncoding used = encoding_;
    const QByteArray bytes = EncodePlainText(WithLineEnds(std::move(text), lineEnds_), encoding_, &used);
    WriteFileForSave(path, bytes);
    encoding_ = used;
    stamp_ = StampOf(path);
}

} // namespace plat
