#pragma once
// The notepad's frame: an MDI frame whose children (TForm2) each hold one
// plain-text memo. It owns the menus, the toolbar, the status bar, the
// dialogs, the media player and the two timers, reads "KVQW_data.dat" at
// creation and writes it at close.
#include "platform/Controls.h"
#include "platform/Dialogs.h"
#include "platform/Forms.h"
#include "platform/RecoverySession.h"

#include <QHash>
#include <QString>
#include <QStringList>

class QWidget;
class TForm2;

class TForm1 : public plat::TForm {
    Q_OBJECT
public:
    explicit TForm1(QWidget *parent = nullptr);

    // Program-wide values, read from the settings file at creation.
    QString Language;        // "russian", "english", "french" or whatever line 1 held
    QString ProgramDir;      // the program folder, ending with the separator
    QString CurrentFileName; // the file name last chosen in a confirmed open or save dialog
    QString NewFontName;     // font of every new document
    QString NewFontSize;     // its size in points, as text (converted by each New)
    qint32 NewFontColor = 0;
    qint32 NewMemoColor = 0;

    // Life cycle.
    void FormCreate(QObject *Sender);
    void FormActivate(QObject *Sender);
    void FormCloseQuery(QObject *Sender, bool &CanClose);
    void FormClose(QObject *Sender, plat::TCloseAction &Action);
    void FormKeyDown(QObject *Sender, int &Key, plat::TShiftState Shift);
    void N5Click(QObject *Sender); // Exit

    // The document most commands act on: the index of the last child whose
    // Active flag is set, or 0.
    int ActiveChildIndex() const;
    // The child at ActiveChildIndex, null when there is none.
    TForm2 *ActiveChild() const;
    TForm2 *Child(int index) const;

    // Documents and their files.
    void CreateChild(const QString &name);
    void SpeedButton1Click(QObject *Sender); // New
    void SpeedButton2Click(QObject *Sender); // Open
    void N6Click(QObject *Sender);           // Save
    void SpeedButton3Click(QObject *Sender); // Save as
    void Timer2Timer(QObject *Sender);       // clears the save message
    // Save as of the active child: true when it wrote the file.
    bool SaveActiveChildAs();
    // The save prompt for the active child: true when the document may go
    // ("Нет", or "Сохранить" and saved); false keeps it (the prompt closed
    // without an answer, or the chosen save did not happen).
    bool AskSaveActiveChild();

    // Languages and the status line.
    void SetRussian();
    void SetEnglish();
    void SetFrench();
    void N29Click(QObject *Sender);
    void N30Click(QObject *Sender);
    void N38Click(QObject *Sender);
    void UpdateStatusLine();
    void Timer1Timer(QObject *Sender);
    // A main-menu item by its name ("N1", "File1"), null for none.
    plat::TMenuItem *MenuItemNamed(const QString &name) const;

    void N37Click(QObject *Sender); // about

    // Editing, look, find and replace, printing, help and full screen
    // (Unit1_edit.cpp, Unit1_view.cpp, Unit1_find.cpp, Unit1_print.cpp).
    void N11Click(QObject *Sender); // undo
    void N14Click(QObject *Sender); // cut
    void N13Click(QObject *Sender); // copy
    void N15Click(QObject *Sender); // paste
    void N16Click(QObject *Sender); // delete (cuts)
    void N18Click(QObject *Sender); // select all
    void N25Click(QObject *Sender); // status bar
    void N32Click(QObject *Sender); // toolbar
    void N21Click(QObject *Sender); // word wrap
    void N26Click(QObject *Sender); // background colour
    void N20Click(QObject *Sender); // font
    void N22Click(QObject *Sender); // text colour
    void N28Click(QObject *Sender); // full screen
    void N41Click(QObject *Sender); // find
    void N43Click(QObject *Sender); // replace
    void FindDialog1Find(QObject *Sender);
    void ReplaceDialog1Replace(QObject *Sender);
    void N7Click(QObject *Sender);  // print setup
    void N8Click(QObject *Sender);  // print
    void N35Click(QObject *Sender); // help
    // A note whose document was closed while it was shown comes back as a new
    // document.
    void OpenNoteAsDocument(const QString &text);

    // --- Documents named on the command line ---
    // Opened by the next activation, after its new document, then cleared.
    QStringList CommandLineDocuments;
    void OpenCommandLineDocuments();
    // Opens the file as a new document (caption: the path); raises the file
    // error when it cannot be read, and leaves no empty document then.
    void OpenDocumentFile(const QString &path);

    // --- Crash and logout recovery (Unit1_recovery.cpp) ---
    // Documents are watched for recovery copies from the creation on.
    void StartRecovery();
    void WatchForRecovery(TForm2 *child);
    // The first activation asks first of all about dead runs' copies;
    // RestoreOfferedCopies then opens the chosen ones as documents.
    void OfferRecovery();
    void RestoreOfferedCopies();
    // A signal or the desktop's logout: every unsaved document's copy stays
    // for the next start, the settings file is written as the close writes it.
    void EndSession();
    plat::RecoverySession *Recovery() const { return recovery_; }

    // Main menu.
    plat::TMainMenu *MainMenu1;
    plat::TMenuItem *File1, *N1, *N2, *N6, *N3, *N4, *N7, *N8, *N9, *N5;
    plat::TMenuItem *N10, *N11, *N12, *N14, *N13, *N15, *N16, *N17, *N18, *N42, *N41, *N43;
    plat::TMenuItem *N24, *N25, *N32, *N33, *N26, *N19, *N20, *N22, *N27, *N29, *N30, *N38, *N31, *N21,
        *N28;
    plat::TMenuItem *N34, *N35, *N36, *N37;
    // Popup menu of the frame.
    plat::TPopupMenu *PopupMenu1;
    plat::TMenuItem *N39, *N40;

    plat::TToolBar *ToolBar1;
    plat::TToolButton *SpeedButton1, *SpeedButton2, *SpeedButton4, *SpeedButton9, *SpeedButton7,
        *SpeedButton6, *SpeedButton3, *SpeedButton8;
    plat::TStatusBar *StatusBar1;

    plat::TMediaPlayer *MediaPlayer1;
    plat::TOpenDialog *OpenDialog;
    plat::TSaveDialog *SaveDialog;
    plat::TFontDialog *FontDialog1;
    plat::TColorDialog *ColorDialog1;
    plat::TFindDialog *FindDialog1;
    plat::TReplaceDialog *ReplaceDialog1;
    plat::TPrintDialog *PrintDialog1;
    plat::TPrinterSetupDialog *PrinterSetupDialog1;
    plat::TTimer *Timer1, *Timer2;
    plat::TImageList *ImageList1;

private:
    void BuildHidden();
    void BuildMenus();
    void BuildToolBar();
    void BuildStatusBar();
    void WireCommands();
    void ApplyLanguage(int language);
    void PlaySound(const QString &path);
    // Writes the active child's memo to `path`, makes it the child's file.
    void SaveChildTo(TForm2 *child, const QString &path);
    void ReportSaved();
    void ReportFailed();
    void WireEditCommands();
    void WireViewCommands();
    void WireFindCommands();
    void WirePrintCommands();

    QHash<QString, plat::TMenuItem *> items_;
    plat::RecoverySession *recovery_ = nullptr;
    bool recoveryOffered_ = false;
    QList<plat::RecoveryCopy> restoring_;
};

extern TForm1 *Form1;
