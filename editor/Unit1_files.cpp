// The file commands: New, Open, Save, Save as, Save text, and the first
// page's tab that shows the document's name. A document read from plain text
// is saved as plain text, in the encoding and line ends it was read with;
// Save as writes the form its filter entry names.
#include "Unit1.h"

#include "editor/logic/DocumentName.h"
#include "editor/logic/FileNames.h"
#include "platform/Dialogs.h"
#include "platform/Exceptions.h"
#include "platform/SaveChecks.h"
#include "platform/Services.h"

#include <QFileInfo>

using namespace plat;

namespace {
const QString kFormattedAsPlainQuestion = QStringLiteral(
    "Документ содержит оформление (шрифт, размер, начертание, цвет, выравнивание, отступы "
    "или маркеры), которое не сохранится в простом тексте.\n\n"
    "Сохранить документ в формате RTF?\n\n"
    "«Да» — сохранить в формате RTF, оформление останется.\n"
    "«Нет» — сохранить простым текстом, оформление в этом файле будет потеряно.\n"
    "«Отмена» — ничего не сохранять.");
}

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
    memo1->Lines().Clear(); // the document forgets its file: a new document is rich, in Windows-1251
    DocumentName = editor::kNewDocumentName;
    SetTitle();
}

void TForm1::Open1Click(QObject *)
{
    AskSaveChanges();
    if (!OpenDialog1->Execute(this))
        return;
    const QString path = OpenDialog1->FileName();
    LoadDocument(path);
    DocumentName = editor::ExtractDocumentName(path);
    SetTitle();
    memo1->SetReadOnly(false); // the dialog offers no read-only choice
    memo1->SetModified(false);
}

void TForm1::LoadDocument(const QString &path)
{
    // The indicator shows only once the load has run for a while.
    const auto progress = Services().BeginProgress(
        QStringLiteral("Открытие файла \"%1\"...").arg(QFileInfo(path).fileName()), this);
    memo1->Lines().LoadFromFile(path, progress.get());
}

QString TForm1::DocumentPath() const { return memo1->Form().path; }

void TForm1::Save1Click(QObject *)
{
    if (!SaveDocument())
        Abort(); // nothing was written: the document stays modified and whoever asked stops
}

bool TForm1::SaveDocument()
{
    const FileForm &form = memo1->Form();
    if (DocumentName != editor::kNewDocumentName && !form.path.isEmpty()) {
        // A plain document goes back as plain text, a rich one as RTF.
        WriteDocument(form.path, form.plain);
        memo1->SetModified(false);
        return true;
    }
    if (!SaveDocumentAs())
        return false;
    memo1->SetModified(false);
    return true;
}

void TForm1::Saveas1Click(QObject *) { SaveDocumentAs(); }

void TForm1::ProposeSaveName(const QString &path, bool plain)
{
    // The document's own folder, name and type; a document without a file
    // is proposed as "Новый" with the entry last chosen.
    if (path.isEmpty()) {
        SaveDialog1->SetFileName(editor::kNewDocumentName);
        return;
    }
    SaveDialog1->SetFileName(path);
    SaveDialog1->SetFilterIndex(editor::FilterIndexFor(path, plain));
}

bool TForm1::SaveDocumentAs()
{
    ProposeSaveName(memo1->Form().path, memo1->Form().plain);
    if (!SaveDialog1->Execute(this))
        return false;
    const QString chosen = SaveDialog1->FileName();
    const int entry = SaveDialog1->FilterIndex();
    const QString path = editor::SavePathFor(chosen, entry);
    WriteDocument(path, editor::SaveFormFor(path, entry, memo1->Form().plain) == editor::SaveForm::Plain);
    DocumentName = editor::ExtractDocumentName(chosen);
    SetTitle();
    return true;
}

void TForm1::WriteDocument(const QString &path, bool plain)
{
    if (plain && memo1->HoldsFormatting()) {
        switch (MessageDlg(kFormattedAsPlainQuestion, mtConfirmation, mbYes | mbNo | mbCancel)) {
        case mrYes:
            plain = false; // the formatting is kept, in RTF
            break;
        case mrNo:
            break; // plain text as asked: the formatting is not in this file
        default:
            Abort();
        }
    }
    ConfirmSave(memo1->FormForSave(), path);
    if (plain)
        memo1->SaveTextToFile(path);
    else
        memo1->Lines().SaveToFile(path);
}

void TForm1::N18Click(QObject *)
{
    // Plain text is proposed under the document's name as a text file.
    const QString own = memo1->Form().path;
    ProposeSaveName(own.isEmpty() ? own : editor::SaveTextPathFor(own, 3), true);
    // The plain form: every line as the control lays it out, whole, each
    // followed by a line end, in the encoding the document was read with.
    const QStringList lines = memo1->Lines().ToList(false);
    if (!SaveDialog1->Execute(this))
        return;
    const QString chosen = SaveDialog1->FileName();
    const QString path = editor::SaveTextPathFor(chosen, SaveDialog1->FilterIndex());
    ConfirmSave(memo1->Form(), path);
    // From now on the document is a plain document of that file: Save
    // writes plain text there again.
    memo1->SetForm(WritePlainLines(path, lines, memo1->Form()));
    DocumentName = editor::ExtractDocumentName(chosen);
    SetTitle();
}
