// The Edit menu's clipboard and undo commands with their toolbar buttons, and
// the Insert menu's date and time and text from file.
#include "Unit1.h"

#include "editor/logic/InsertedText.h"
#include "platform/SysUtils.h"
#include "platform/TextFile.h"

using namespace plat;

namespace {

// Appends text at the very end of memo1 as one insertion, wherever the caret
// is: the document's formatting stays, and the new text takes the format of
// the character before it.
void AppendToDocument(TRichEdit *memo, const QString &text)
{
    if (text.isEmpty())
        return;
    memo->SetSelStart(memo->GetTextLen());
    memo->SetSelText(text);
}

} // namespace

void TForm1::WireEditCommands()
{
    Undo1->OnClick = [this](QObject *s) { Undo1Click(s); };
    Cut1->OnClick = [this](QObject *s) { Cut1Click(s); };
    Copy1->OnClick = [this](QObject *s) { Copy1Click(s); };
    Paste1->OnClick = [this](QObject *s) { Paste1Click(s); };
    Selectall1->OnClick = [this](QObject *s) { Selectall1Click(s); };
    ToolButton8->OnClick = [this](QObject *s) { ToolButton8Click(s); };
    ToolButton9->OnClick = [this](QObject *s) { ToolButton9Click(s); };
    ToolButton10->OnClick = [this](QObject *s) { ToolButton10Click(s); };
    DateTime1->OnClick = [this](QObject *s) { DateTime1Click(s); };
    N5->OnClick = [this](QObject *s) { N5Click(s); };
}

void TForm1::Undo1Click(QObject *) { memo1->Undo(); }

void TForm1::Cut1Click(QObject *) { memo1->CutToClipboard(); }

void TForm1::Copy1Click(QObject *) { memo1->CopyToClipboard(); }

void TForm1::Paste1Click(QObject *) { memo1->PasteFromClipboard(); }

void TForm1::Selectall1Click(QObject *) { memo1->SelectAll(); }

// The toolbar's Cut, Copy and Paste find their items by position in the
// second entry of the main menu.
void TForm1::ToolButton8Click(QObject *) { MainMenu1->Items(1)->Items(2)->Click(); }

void TForm1::ToolButton9Click(QObject *) { MainMenu1->Items(1)->Items(3)->Click(); }

void TForm1::ToolButton10Click(QObject *) { MainMenu1->Items(1)->Items(4)->Click(); }

void TForm1::DateTime1Click(QObject *)
{
    const QString time = TimeToStr(); // the time is read before the date
    const QString date = DateToStr();
    AppendToDocument(memo1, editor::DateTimeStamp(time, date));
}

void TForm1::N5Click(QObject *)
{
    if (!OpenDialog1->Execute(this))
        return;
    // All the file's bytes at once, as raw Windows-1251 characters: a rich-text
    // file arrives as its RTF source.
    AppendToDocument(memo1, editor::BytesAsText(ReadWholeFile(OpenDialog1->FileName())));
}
