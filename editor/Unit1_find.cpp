// Find and replace in memo1 through the modeless find and replace dialogs:
// forward from the end of the selection, exact comparison, a beep when
// nothing is found.
#include "Unit1.h"

#include "platform/Dialogs.h"
#include "platform/TextSearch.h"

using namespace plat;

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
    const int p = FindNext(memo1->Text(), findText, from);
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
    // Replace: the selection when it is an occurrence, else the next one;
    // Replace All: every occurrence from the selection on, then the last
    // search's beep. One undo step either way.
    const ReplacePlan plan = PlanReplace(memo1->Text(), memo1->SelStart(), memo1->SelLength(),
                                         dialog->FindText(), dialog->Options() & frReplaceAll);
    memo1->ReplaceRanges(plan.ranges, dialog->ReplaceText());
    if (plan.beep)
        MessageBeep(0);
}
