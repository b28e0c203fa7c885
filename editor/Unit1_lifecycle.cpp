// The main window's life: creation (geometry file, ruler scale), the first
// activation (command-line document, title, font list), the question before
// a changed document is dropped, and the close (geometry file written).
#include "Unit1.h"

#include "editor/logic/DocumentName.h"
#include "editor/logic/FileNames.h"
#include "editor/logic/Geometry.h"
#include "platform/ScreenFit.h"
#include "editor/logic/RulerScale.h"
#include "platform/Application.h"
#include "platform/Dispatch.h"
#include "platform/Exceptions.h"
#include "platform/SysUtils.h"

#include <QFileInfo>

using namespace plat;

namespace {
const QString kSaveQuestion = QStringLiteral("Вы хотите закрыть документ перед его закрытием?");
}

QString TForm1::ProgramFolder() const { return plat::ProgramFolder(); }

void TForm1::SetTitle() { SetCaption(editor::WindowTitle(DocumentName)); }

void TForm1::FormCreate(QObject *)
{
    StartRecovery();
    memo1->SetTextLimit(9999999);
    memo1->SetWordWrap(true);
    Label3->SetCaption(editor::RulerScaleText());

    // A missing or unreadable geometry file leaves the laid-out geometry; a
    // bad value applies none of the four.
    const editor::WindowGeometry g =
        editor::ReadGeometryFile(ProgramFolder() + QLatin1String(editor::kGeometryFileName));
    // Fitted to the screen: a damaged or foreign file cannot make the window
    // huge, smaller than it can be, or put it out of reach.
    const QRect fit = FitOuterBounds(g.left, g.top, g.width, g.height, AvailableArea(this), SmallestSize(this));
    SetHeight(fit.height());
    SetWidth(fit.width());
    SetLeft(fit.left());
    SetTop(fit.top());
}

void TForm1::FormActivate(QObject *)
{
    if (activated_)
        return; // the first showing only
    activated_ = true;
    const bool restoring = OfferRecovery(); // a dead run's copy is asked about first of all

    // The font box and the size box set the default font while the document
    // is still empty: a document loaded next takes that default, and is laid
    // out once instead of once more for each of the two.
    ComboBox1->Items().Assign(Screen->Fonts());
    ComboBox1->SetText(QString());
    ComboBox1->SetSelText(QStringLiteral("MS Sans Serif"));
    Edit1->SetText(QStringLiteral("12"));

    DocumentName = editor::kNewDocumentName;
    const QString argument = ParamStr(1);
    if (!argument.isEmpty() && !restoring) {
        // An error is shown and start-up goes on. A file that exists but was
        // not loaded (refused, unreadable) is never the document's file: the
        // document stays new, and Save asks where to write. A name of no file
        // yet becomes the document's file, so that Save creates it, as plain
        // text when the name ends in ".txt".
        const bool loaded = ReportAndContinue([&] {
            LoadDocument(argument);
            DocumentName = editor::ExtractDocumentName(argument);
        });
        if (!loaded && !QFileInfo::exists(argument)) {
            DocumentName = argument;
            FileForm form = NewFileForm(editor::SaveFormFor(argument, 3) == editor::SaveForm::Plain);
            form.path = QFileInfo(argument).absoluteFilePath();
            memo1->SetForm(form);
        }
    }
    SetTitle();

    // The ruler and the toolbar show the paragraph at the caret; nothing is
    // written into the document.
    memo1SelectionChange(memo1);

    memo1->SetModified(false);
    memo1Change(memo1); // the count is shown from the start, not only after the first edit
    if (restoring)
        RestoreOfferedCopy(); // in place of the command-line document, modified
    memo1->setFocus();  // typing goes to the document
}

void TForm1::AskSaveChanges()
{
    if (!memo1->Modified())
        return;
    // Its buttons say what each answer does: "Сохранить", "Не сохранять",
    // "Отмена" (Enter saves, Esc cancels).
    const int answer = MessageDlg(kSaveQuestion, mtConfirmation, mbYes | mbNo | mbCancel | mbSaveLabels, 0);
    if (answer == mrYes) {
        // Save; a Save as that was cancelled, or a save that failed, keeps
        // the document and ends the asking command.
        if (!SaveDocument())
            Abort();
    } else if (answer != mrNo) {
        Abort(); // Cancel, Esc or the close box: the asking command ends here
    }
}

void TForm1::FormCloseQuery(QObject *, bool &)
{
    if (memo1->Modified())
        AskSaveChanges();
}

void TForm1::FormClose(QObject *, TCloseAction &)
{
    // A read-only installation must still be able to close: the document
    // question came first, so only the window's place is lost.
    ReportAndContinue([&] {
        editor::WriteGeometryFile(ProgramFolder() + QLatin1String(editor::kGeometryFileName),
                                  {Height(), Width(), Left(), Top()});
    });
    Application->Terminate();
}

void TForm1::Exit1Click(QObject *) { Close(); }
