// The document commands: New, Open, Save and Save as, with the save message
// in status panel 1 and the two sounds. Each document keeps its own file.
#include "Unit1.h"
#include "Unit2.h"
#include "Unit3.h"

#include "notepad/logic/DocumentRules.h"
#include "platform/Application.h"
#include "platform/Exceptions.h"
#include "platform/SaveChecks.h"
#include "platform/SysUtils.h"

#include <QFileInfo>

using namespace plat;

void TForm1::CreateChild(const QString &name)
{
    auto *child = new TForm2(nullptr);
    child->OnAskSave = [this](TForm2 *) { return AskSaveActiveChild(); };
    child->SetCaption(name);
    WatchForRecovery(child);
    if (FileExists(name)) {
        child->Memo1->Lines().LoadFromFile(name);
    }
}

void TForm1::SpeedButton1Click(QObject *)
{
    CreateChild(notepad::NewDocumentCaption(MDIChildCount()));
    TForm2 *child = ActiveChild();
    if (!child)
        return;
    TMemo *memo = child->Memo1;
    QFont font = memo->Font();
    if (!NewFontName.isEmpty())
        font.setFamily(NewFontName);
    memo->SetFont(font);
    font.setPointSize(StrToInt(NewFontSize));
    memo->SetFont(font);
    memo->SetFontColor(NewFontColor);
    memo->SetColor(NewMemoColor);
    memo->SetModified(false);
}

void TForm1::SpeedButton2Click(QObject *)
{
    if (!OpenDialog->Execute(this))
        return;
    const QString path = OpenDialog->FileName();
    CurrentFileName = path;
    TForm2 *child = ActiveMDIChild() ? ActiveChild() : nullptr;
    if (!child)
        return; // Open never creates a document
    // Unsaved edits are asked about before they are replaced; no answer, or
    // a chosen save that did not happen, keeps the document as it is.
    if (child->Memo1->Modified() && !AskSaveActiveChild())
        return;
    child->Memo1->Lines().LoadFromFile(path);
    child->Memo1->SetModified(false);
    child->SetCaption(path);
}

void TForm1::N6Click(QObject *)
{
    TForm2 *child = ActiveMDIChild() ? ActiveChild() : nullptr;
    if (!child || child->FileName().isEmpty()) {
        ReportFailed();
        return;
    }
    const QString path = child->FileName();
    SaveDialog->SetFileName(path);
    SaveChildTo(child, path);
    ReportSaved();
}

void TForm1::SpeedButton3Click(QObject *) { SaveActiveChildAs(); }

bool TForm1::SaveActiveChildAs()
{
    TForm2 *child = ActiveMDIChild() ? ActiveChild() : nullptr;
    if (!child)
        return false;
    SaveDialog->SetFileName(notepad::SaveAsProposal(child->Caption()));
    if (!SaveDialog->Execute(this))
        return false;
    const QString path = SaveDialog->FileName();
    SaveChildTo(child, path);
    CurrentFileName = path;
    ReportSaved();
    return true;
}

bool TForm1::AskSaveActiveChild()
{
    TForm2 *child = ActiveChild();
    switch (Form3->Ask(child ? child->Caption() : QString())) {
    case TSaveAnswer::Discard:
        return true;
    case TSaveAnswer::Save:
        return SaveActiveChildAs();
    case TSaveAnswer::Keep:
        break;
    }
    return false;
}

void TForm1::SaveChildTo(TForm2 *child, const QString &path)
{
    // Another file, a file another program changed since this document read
    // or wrote it, or a read-only one is only replaced when the person says so.
    ConfirmSave(child->Memo1->Form(), path);
    child->Memo1->Lines().SaveToFile(path); // the file becomes the document's own
    child->Memo1->SetModified(false);
    child->SetCaption(path);
}

void TForm1::ReportSaved()
{
    StatusBar1->Panels(1).SetText(notepad::SavingMessage());
    PlaySound(notepad::SaveSoundPath(ProgramDir));
}

void TForm1::ReportFailed()
{
    StatusBar1->Panels(1).SetText(notepad::FailedMessage());
    PlaySound(notepad::ActionSoundPath(ProgramDir));
}

void TForm1::PlaySound(const QString &path)
{
    MediaPlayer1->SetFileName(path);
    MediaPlayer1->Close();
    MediaPlayer1->Open();
    MediaPlayer1->Play();
}

void TForm1::Timer2Timer(QObject *) { StatusBar1->Panels(1).SetText(QString()); }
