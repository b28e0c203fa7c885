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

using namespace plat;

namespace {
const QString kSaveQuestion = QStringLiteral("Вы хотите закрыть документ перед его закрытием?");
}

QString TForm1::ProgramFolder() const { return plat::ProgramFolder(); }

void TForm1::SetTitle() { SetCaption(editor::WindowTitle(DocumentName)); }

void TForm1::FormCreate(QObject *)
{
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

    // The font box and the size box set the default font while the document
    // is still empty: a document loaded next takes that default, and is laid
    // out once instead of once more for each of the two.
    ComboBox1->Items().Assign(Screen->Fonts());
    ComboBox1->SetText(QString());
    ComboBox1->SetSelText(QStringLiteral("MS Sans Serif"));
    Edit1->SetText(QStringLiteral("12"));

    DocumentName = editor::kNewDocumentName;
    const QString argument = ParamStr(1);
    if (!argument.isEmpty()) {
        DocumentName = argument;
        DocumentPath = argument;
        // An error is shown and start-up goes on; the name keeps the whole
        // argument so that a later Save creates that file, as plain text
        // when its name ends in ".txt".
        const bool loaded = ReportAndContinue([&] {
            LoadDocument(argument);
            DocumentName = editor::ExtractDocumentName(argument);
        });
        if (!loaded)
            memo1->SetPlainSource(editor::SaveFormFor(argument, 3) == editor::SaveForm::Plain);
    }
    SetTitle();

    // The ruler and the toolbar show the paragraph at the caret; nothing is
    // written into the document.
    memo1SelectionChange(memo1);

    memo1->SetModified(false);
    memo1Change(memo1); // the count is shown from the start, not only after the first edit
    memo1->setFocus();  // typing goes to the document
}

void TForm1::AskSaveChanges()
{
    if (!memo1->Modified())
        return;
    const int answer = MessageDlg(kSaveQuestion, mtConfirmation, mbYes | mbNo | mbCancel, 0);
    if (answer == mrYes)
        Save1->Click();
    else if (answer != mrNo)
        Abort(); // Cancel, Esc or the close box: the asking command ends here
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
