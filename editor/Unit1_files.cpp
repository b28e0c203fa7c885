// The file commands: New, Open, Save, Save as, Save text, and the first
// page's tab that shows the document's name.
#include "Unit1.h"

#include "editor/logic/DocumentName.h"
#include "editor/logic/FileNames.h"
#include "platform/Exceptions.h"

using namespace plat;

void TForm1::WireFileCommands()
{
    Create1->OnClick = [this](QObject *s) { Create1Click(s); };
    Open1->OnClick = [this](QObject *s) { Open1Click(s); };
    Save1->OnClick = [this](QObject *s) { Save1Click(s); };
    Saveas1->OnClick = [this](QObject *s) { Saveas1Click(s); };
    N18->OnClick = [this](QObject *s) { N18Click(s); };
    SpeedButton1->OnClick = [this](QObject *s) { Create1Click(s); };
    SpeedButton2->OnClick = [this](QObject *s) { Open1Click(s); };
    SpeedButton3->OnClick = [this](QObject *s) { Saveas1Click(s); };
    SpeedButton4->OnClick = [this](QObject *s) { N18Click(s); };
    Timer2->OnTimer = [this](QObject *s) { Timer2Timer(s); };
}

void TForm1::Timer2Timer(QObject *) { TabSheet1->SetCaption(editor::TabCaptionFor(Caption())); }

void TForm1::Create1Click(QObject *)
{
    if (memo1->Modified())
        AskSaveChanges();
    memo1->Lines().Clear();
    memo1->SetEncoding(TextEncoding::Cp1251);
    DocumentName = editor::kNewDocumentName;
    DocumentPath.clear();
    SetTitle();
}

void TForm1::Open1Click(QObject *)
{
    AskSaveChanges();
    if (!OpenDialog1->Execute(this))
        return;
    const QString path = OpenDialog1->FileName();
    memo1->Lines().LoadFromFile(path);
    DocumentName = editor::ExtractDocumentName(path);
    DocumentPath = path;
    SetTitle();
    memo1->SetReadOnly(false); // the dialog offers no read-only choice
    memo1->SetModified(false);
}

void TForm1::Save1Click(QObject *)
{
    if (DocumentName != editor::kNewDocumentName && !DocumentPath.isEmpty()) {
        memo1->Lines().SaveToFile(DocumentPath);
        memo1->SetModified(false);
        return;
    }
    lastSaveAsWrote_ = false;
    Saveas1->Click();
    if (!lastSaveAsWrote_)
        Abort(); // nothing was written: the document stays modified and whoever asked stops
    memo1->SetModified(false);
}

void TForm1::Saveas1Click(QObject *)
{
    lastSaveAsWrote_ = false;
    SaveDialog1->SetFileName(editor::kNewDocumentName);
    if (!SaveDialog1->Execute(this))
        return;
    const QString chosen = SaveDialog1->FileName();
    const QString path = editor::SavePathFor(chosen, SaveDialog1->FilterIndex());
    memo1->Lines().SaveToFile(path);
    lastSaveAsWrote_ = true;
    DocumentName = editor::ExtractDocumentName(chosen);
    DocumentPath = path;
    SetTitle();
}

void TForm1::N18Click(QObject *)
{
    SaveDialog1->SetFileName(editor::kNewDocumentName);
    // The plain form: every line as the control lays it out, whole, each
    // followed by CR LF, in the encoding the document was read with.
    QString text;
    for (const QString &line : memo1->Lines().ToList(false)) {
        text += line;
        text += QLatin1String("\r\n");
    }
    Memo2->SetText(text);
    Memo2->SetEncoding(memo1->Encoding());
    if (!SaveDialog1->Execute(this))
        return;
    const QString chosen = SaveDialog1->FileName();
    Memo2->Lines().SaveToFile(editor::SavePathFor(chosen, SaveDialog1->FilterIndex()));
    DocumentName = editor::ExtractDocumentName(chosen);
    DocumentPath = chosen; // the file a later Save writes, in the chosen folder
    SetTitle();
}
