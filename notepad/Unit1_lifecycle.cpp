// The frame's life: creation (settings file read, placement, status bar and
// toolbar), each activation (a new document, the stored language), the
// close (the note window's text back in its document, a prompt for every
// edited document, settings file written), Exit, the active-child rule and
// the about command.
#include "Unit1.h"
#include "Unit2.h"
#include "Unit3.h"
#include "Unit4.h"
#include "Unit5.h"

#include "notepad/logic/DocumentRules.h"
#include "notepad/logic/Languages.h"
#include "notepad/logic/Settings.h"
#include "platform/Dispatch.h"
#include "platform/Exceptions.h"
#include "platform/ScreenFit.h"
#include "platform/SysUtils.h"

using namespace plat;

int TForm1::ActiveChildIndex() const
{
    QList<bool> flags;
    for (int i = 0; i < MDIChildCount(); ++i) {
        const TForm *child = MDIChildren(i);
        flags.append(child && child->Active());
    }
    return notepad::ActiveChildIndex(flags);
}

TForm2 *TForm1::Child(int index) const { return qobject_cast<TForm2 *>(MDIChildren(index)); }

TForm2 *TForm1::ActiveChild() const { return Child(ActiveChildIndex()); }

void TForm1::FormCreate(QObject *)
{
    StartRecovery();
    ProgramDir = plat::ProgramFolder();
    const notepad::SettingsLoad load = notepad::ReadSettingsFile(notepad::SettingsFilePath(ProgramDir));
    Language = load.language;
    NewFontName = load.fontName;
    NewFontSize = load.fontSize;
    NewFontColor = load.fontColor;
    NewMemoColor = load.memoColor;
    // The stored size and place, fitted to the screen so that a damaged or
    // foreign file cannot make the window huge, smaller than it can be, or
    // put it out of reach.
    if (load.width || load.height || load.left || load.top) {
        const QRect fit = plat::FitOuterBounds(load.left.value_or(Left()), load.top.value_or(Top()),
                                               load.width.value_or(Width()), load.height.value_or(Height()),
                                               plat::AvailableArea(this), plat::SmallestSize(this));
        SetBounds(fit.left(), fit.top(), fit.width(), fit.height());
    }
    if (load.statusBarShown)
        N25->SetChecked(*load.statusBarShown);
    if (load.toolBarShown)
        N32->SetChecked(*load.toolBarShown);
    StatusBar1->SetVisible(N25->Checked());
    ToolBar1->SetVisible(N32->Checked());
    load.RaiseError();
}

void TForm1::FormActivate(QObject *)
{
    OfferRecovery(); // dead runs' copies are asked about first of all, once
    N1->Click();
    if (TForm2 *child = ActiveChild())
        child->SetWindowState(wsMaximized);
    if (const auto language = notepad::LanguageFromWord(Language))
        ApplyLanguage(int(*language));
    OpenCommandLineDocuments();
    RestoreOfferedCopies();
}

void TForm1::FormKeyDown(QObject *, int &, TShiftState) { UpdateStatusLine(); }

void TForm1::FormCloseQuery(QObject *, bool &CanClose)
{
    // A note shown full screen goes back to its document first (the note
    // window closes), so that the questions below cover what was typed there.
    if (Form4 && Form4->Visible())
        Form4->Close();
    // Every document edited since it was created, opened or saved is asked
    // about, one after another, as closing it would ask.
    for (int i = 0; i < MDIChildCount(); ++i) {
        TForm2 *child = Child(i);
        if (!child || !child->Memo1->Modified())
            continue;
        child->Show(); // the prompt names and saves the active child
        if (!AskSaveActiveChild()) {
            CanClose = false;
            return;
        }
    }
}

void TForm1::FormClose(QObject *, TCloseAction &)
{
    TForm2 *child = ActiveChild();
    if (!ActiveMDIChild() || !child)
        return; // no document open: the previous settings file stays
    notepad::SettingsToWrite s;
    s.language = Language;
    s.fontName = FontDialog1->Font().family();
    s.fontSize = FontDialog1->Font().pointSize();
    s.fontColor = child->Memo1->FontColor();
    s.memoColor = child->Memo1->Color();
    s.statusBarShown = N25->Checked();
    s.toolBarShown = N32->Checked();
    s.width = Width();
    s.height = Height();
    s.left = Left();
    s.top = Top();
    // A settings file that cannot be written must not keep the program from
    // ending: the error is shown and the close goes on.
    ReportAndContinue([&] { notepad::WriteSettingsFile(notepad::SettingsFilePath(ProgramDir), s); });
}

void TForm1::N5Click(QObject *) { Close(); }

void TForm1::N37Click(QObject *) { Form5->ShowModal(); }
