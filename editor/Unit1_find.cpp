// Find and replace in memo1 through the modeless find and replace dialogs:
// forward from the end of the selection, exact comparison, a beep when
// nothing is found.
#include "Unit1.h"

#include "editor/logic/FindReplace.h"
#include "platform/Dialogs.h"

#include <QTextCursor>
#include <QTextDocument>

using namespace plat;

namespace {

// Replaces the findLength characters at each of the ascending positions (the
// control's CR LF positions in text, the control's current text) by
// replacement, as one edit block, and puts the caret right after the last
// inserted text.
void ReplaceAt(TRichEdit *memo, const QString &text, const QList<int> &positions, int findLength,
               const QString &replacement)
{
    QTextDocument *doc = memo->Document();
    // The document positions of every occurrence's start and end, in one pass.
    QList<int> bounds;
    bounds.reserve(positions.size() * 2);
    for (const int p : positions)
        bounds << p << p + findLength;
    const QList<int> at = editor::DocumentPositions(text, bounds);
    // The replacement as the document holds it: a break is one paragraph
    // separator, "\v" a line separator (the replace field is single-line).
    QString inserted = replacement;
    inserted.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    inserted.replace(QLatin1Char('\v'), QChar(QChar::LineSeparator));

    QTextCursor edit(doc);
    QTextCursor caret(doc);
    edit.beginEditBlock();
    // From the last occurrence back, so the positions still to come stay valid;
    // the caret cursor, placed after the last insertion, moves with the edits
    // before it.
    for (qsizetype i = positions.size() - 1; i >= 0; --i) {
        edit.setPosition(at[2 * i]);
        edit.setPosition(at[2 * i + 1], QTextCursor::KeepAnchor);
        edit.insertText(inserted);
        if (i == positions.size() - 1)
            caret.setPosition(edit.position());
    }
    edit.endEditBlock();
    memo->SetSelStart(memo->FromQtPos(caret.position()));
}

} // namespace

void TForm1::WireFindCommands()
{
    Find1->OnClick = [this](QObject *s) { Find1Click(s); };
    Replace1->OnClick = [this](QObject *s) { Replace1Click(s); };
    FindDialog1->OnFind = [this](QObject *s) { FindDialog1Find(s); };
    ReplaceDialog1->OnReplace = [this](QObject *s) { ReplaceDialog1Replace(s); };
    // The replace dialog's Find Next finds as the find dialog does.
    ReplaceDialog1->OnFind = [this](QObject *s) { FindDialog1Find(s); };
}

void TForm1::Find1Click(QObject *) { FindDialog1->Execute(this); }

void TForm1::Replace1Click(QObject *) { ReplaceDialog1->Execute(this); }

void TForm1::FindDialog1Find(QObject *Sender)
{
    auto *dialog = qobject_cast<TFindDialog *>(Sender);
    if (!dialog)
        dialog = FindDialog1;
    const QString findText = dialog->FindText();
    const int from = memo1->SelStart() + memo1->SelLength();
    const int p = editor::FindNext(memo1->Text(), findText, from);
    if (p < 0) {
        MessageBeep(0);
        return;
    }
    memo1->SetSelStart(p);
    memo1->SetSelLength(int(findText.size()));
}

void TForm1::ReplaceDialog1Replace(QObject *Sender)
{
    auto *dialog = qobject_cast<TReplaceDialog *>(Sender);
    if (!dialog)
        dialog = ReplaceDialog1;
    const QString findText = dialog->FindText();
    if (findText.isEmpty()) {
        MessageBeep(0);
        return;
    }
    if (dialog->Options() & frReplaceAll) {
        // Every occurrence from the selection on, then the last search's beep.
        const QString text = memo1->Text();
        const QList<int> positions =
            editor::ReplaceAllPositions(text, memo1->SelStart(), memo1->SelLength(), findText);
        if (!positions.isEmpty())
            ReplaceAt(memo1, text, positions, int(findText.size()), dialog->ReplaceText());
        MessageBeep(0);
        return;
    }
    if (memo1->SelText() != findText) {
        FindDialog1Find(dialog);
        if (memo1->SelText() != findText)
            return; // nothing found: the search beeped
    }
    memo1->SetSelText(dialog->ReplaceText());
}
