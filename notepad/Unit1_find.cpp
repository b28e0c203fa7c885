// Find and replace in the active document through the modeless find and
// replace dialogs: forward from the end of the selection, exact comparison,
// a beep when nothing is found. Each request acts on the document active at
// that moment; with no document open it does nothing.
#include "Unit1.h"
#include "Unit2.h"

#include "platform/TextSearch.h"

using namespace plat;

void TForm1::WireFindCommands()
{
    N41->OnClick = [this](QObject *s) { N41Click(s); };
    N43->OnClick = [this](QObject *s) { N43Click(s); };
    FindDialog1->OnFind = [this](QObject *s) { FindDialog1Find(s); };
    ReplaceDialog1->OnReplace = [this](QObject *s) { ReplaceDialog1Replace(s); };
    // The replace dialog's "Найти далее" finds the next occurrence of its own find text.
    ReplaceDialog1->OnFind = [this](QObject *s) { FindDialog1Find(s); };
}

void TForm1::N41Click(QObject *) { FindDialog1->Execute(this); }

void TForm1::N43Click(QObject *) { ReplaceDialog1->Execute(this); }

void TForm1::FindDialog1Find(QObject *Sender)
{
    auto *dialog = qobject_cast<TFindDialog *>(Sender);
    if (!dialog)
        dialog = FindDialog1;
    TForm2 *child = ActiveChild();
    if (!child)
        return;
    TMemo *memo = child->Memo1;
    const QString findText = dialog->FindText();
    const int p = FindNext(memo->Text(), findText, memo->SelStart() + memo->SelLength());
    if (p < 0) {
        MessageBeep(0);
        return;
    }
    memo->SetSelStart(p);
    memo->SetSelLength(int(findText.size()));
}

void TForm1::ReplaceDialog1Replace(QObject *Sender)
{
    auto *dialog = qobject_cast<TReplaceDialog *>(Sender);
    if (!dialog)
        dialog = ReplaceDialog1;
    TForm2 *child = ActiveChild();
    if (!child)
        return;
    TMemo *memo = child->Memo1;
    // Replace: the selection when it is an occurrence, else the next one;
    // Replace All: every occurrence from the selection on, as one edit, then
    // the beep of the last search.
    const ReplacePlan plan = PlanReplace(memo->Text(), memo->SelStart(), memo->SelLength(),
                                         dialog->FindText(), dialog->Options() & frReplaceAll);
    memo->ReplaceRanges(plan.ranges, dialog->ReplaceText());
    if (plan.beep)
        MessageBeep(0);
}
