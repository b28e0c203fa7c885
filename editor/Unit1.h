#pragma once
// The editor's main window: the document in memo1, the word-editor page,
// the toolbars, the ruler, the task pane and the status bar.
#include "platform/Controls.h"
#include "platform/Dialogs.h"
#include "platform/Forms.h"
#include "platform/RecoverySession.h"
#include "platform/TextControls.h"

#include <QString>

class QWidget;

class TForm1 : public plat::TForm {
    Q_OBJECT
public:
    explicit TForm1(QWidget *parent = nullptr);

    // The document: its file name without folder, "Новый" for none.
    QString DocumentName;
    // The full path of the document's file: the file Save writes (memo1's
    // file form). Empty for a document that has no file.
    QString DocumentPath() const;

    // Life cycle.
    void FormCreate(QObject *Sender);
    void FormActivate(QObject *Sender);
    void FormCloseQuery(QObject *Sender, bool &CanClose);
    void FormClose(QObject *Sender, plat::TCloseAction &Action);
    void Exit1Click(QObject *Sender);
    // The question before a changed document is dropped; Cancel aborts the
    // calling command silently.
    void AskSaveChanges();
    void SetTitle();

    // File commands.
    void Create1Click(QObject *Sender);
    void Open1Click(QObject *Sender);
    void Save1Click(QObject *Sender);
    void Saveas1Click(QObject *Sender);
    void N18Click(QObject *Sender);
    void Timer2Timer(QObject *Sender);
    // --- Saving with answers ---
    // Save as: the dialog, then the write in the form its entry chose; true
    // when a file was written.
    bool SaveDocumentAs();
    // Save: the document's own file in its own form, or Save as for a
    // document without one; true when a file was written (the modified flag
    // is then cleared), false when the person cancelled Save as.
    bool SaveDocument();

    // Status bar, clock and character count.
    void Timer1Timer(QObject *Sender);
    void memo1Change(QObject *Sender);
    void FormKeyDown(QObject *Sender, int &Key, plat::TShiftState Shift);
    void FormMouseDown(QObject *Sender, int Button, plat::TShiftState Shift, int X, int Y);

    // Edit and insert commands.
    void Undo1Click(QObject *Sender);
    void Cut1Click(QObject *Sender);
    void Copy1Click(QObject *Sender);
    void Paste1Click(QObject *Sender);
    void Selectall1Click(QObject *Sender);
    void ToolButton8Click(QObject *Sender);
    void ToolButton9Click(QObject *Sender);
    void ToolButton10Click(QObject *Sender);
    void DateTime1Click(QObject *Sender);
    void N5Click(QObject *Sender);

    // Find and replace.
    void Find1Click(QObject *Sender);
    void Replace1Click(QObject *Sender);
    void FindDialog1Find(QObject *Sender);
    void ReplaceDialog1Replace(QObject *Sender);

    // Printing.
    void Print1Click(QObject *Sender);
    void PrinterSetup1Click(QObject *Sender);

    // Word-editor page and dictionary.
    void SpeedButton8Click(QObject *Sender);   // "Обновить...": the document's text as plain text
    void SpeedButton888Click(QObject *Sender); // "Шрифт": the page's font
    void SpeedButton9Click(QObject *Sender);   // "Сохранить текст как..."
    void ProverkaExecute(QObject *Sender);     // marks the dictionary words
    void NetProverkaExecute(QObject *Sender);  // unmarks them
    void N29Click(QObject *Sender);            // "Добавить в словарь"
    void N30Click(QObject *Sender);            // shows the dictionary window
    plat::TSaveDialog *SaveDialog2;            // "Сохранить текст как..." ("Текст|*.txt")
    // Texts from this many characters on are marked with a progress indicator.
    int MarkingProgressFrom = 2'000'000;
    // Panels, symbols and tools: the View menu's switches, the options,
    // symbol and about windows, and the programs the editor starts.
    void N19Click(QObject *Sender);
    void N20Click(QObject *Sender);
    void N21Click(QObject *Sender);
    void Statusbar2Click(QObject *Sender);
    void N32Click(QObject *Sender);
    void Wordwrap1Click(QObject *Sender);
    void Background1Click(QObject *Sender);
    void N14Click(QObject *Sender);
    void Symbols1Click(QObject *Sender);
    void About1Click(QObject *Sender);
    void N16Click(QObject *Sender);
    void Quenlow1Click(QObject *Sender);
    void N24Click(QObject *Sender);
    void MS1Click(QObject *Sender);
    // Formatting and ruler: character attributes from the format toolbar and
    // the Format menu, alignment and bullets, the ruler's markers.
    plat::TTextAttributes &CurrentTextAttributes();
    void ComboBox1Change(QObject *Sender);
    void Edit1Change(QObject *Sender);
    void Edit1KeyPress(QObject *Sender, QChar &Key);
    void ToolButton18Click(QObject *Sender);
    void ToolButton19Click(QObject *Sender);
    void ToolButton20Click(QObject *Sender);
    void ToolButton21Click(QObject *Sender);
    void ColorBox1Change(QObject *Sender);
    void Font1Click(QObject *Sender);
    void N8Click(QObject *Sender);
    void N9Click(QObject *Sender);
    void N10Click(QObject *Sender);
    void N12Click(QObject *Sender);
    void ToolButton16Click(QObject *Sender);
    void ToolButton22Click(QObject *Sender);
    void ToolButton23Click(QObject *Sender);
    void Left1Click(QObject *Sender);
    void Center1Click(QObject *Sender);
    void Right1Click(QObject *Sender);
    void ToolButton25Click(QObject *Sender);
    void Marker1Click(QObject *Sender);
    void Label1MouseDown(QObject *Sender, int Button, plat::TShiftState Shift, int X, int Y);
    void Label1MouseMove(QObject *Sender, plat::TShiftState Shift, int X, int Y);
    void Label1MouseUp(QObject *Sender, int Button, plat::TShiftState Shift, int X, int Y);
    void Label2MouseDown(QObject *Sender, int Button, plat::TShiftState Shift, int X, int Y);
    void Label2MouseMove(QObject *Sender, plat::TShiftState Shift, int X, int Y);
    void Label2MouseUp(QObject *Sender, int Button, plat::TShiftState Shift, int X, int Y);
    void Label5MouseDown(QObject *Sender, int Button, plat::TShiftState Shift, int X, int Y);
    void Label5MouseMove(QObject *Sender, plat::TShiftState Shift, int X, int Y);
    void Label5MouseUp(QObject *Sender, int Button, plat::TShiftState Shift, int X, int Y);
    // Writes the markers' indents into the paragraphs of the selection, then
    // sets the format toolbar from the selection.
    void SyncRulerAndToolbar();
    // The toolbar and the ruler follow the caret: boxes, markers, style,
    // bullet and alignment buttons from the selection.
    void memo1SelectionChange(QObject *Sender);
    int MarkerGrabOffset = 5; // half the first-line marker's width
    bool MarkerDragging = false;
    // Whether the "Список" command last turned bullets on.
    bool ListCommandOn() const { return listCommandOn_; }

    // --- Crash and logout recovery (Unit1_recovery.cpp) ---
    // memo1 is watched for recovery copies from the creation on.
    void StartRecovery();
    // The first activation asks first of all about a dead run's copy: true
    // when the person chose to restore it (RestoreOfferedCopy puts it in).
    bool OfferRecovery();
    void RestoreOfferedCopy();
    // A signal or the desktop's logout: memo1's copy stays for the next
    // start, base.dll is written as the close writes it.
    void EndSession();
    plat::RecoverySession *Recovery() const { return recovery_; }

    // The program folder holding the data files (ends with a separator).
    QString ProgramFolder() const;
    // Whether the first activation has run (it runs once per run).
    bool Activated() const { return activated_; }

    // Main menu.
    plat::TMainMenu *MainMenu1;
    plat::TMenuItem *File1, *Create1, *Open1, *Save1, *Saveas1, *N18, *N1, *PrinterSetup1, *Print1, *N2,
        *Exit1;
    plat::TMenuItem *Eidt1, *Undo1, *N3, *Cut1, *Copy1, *Paste1, *Selectall1, *N4, *Find1, *Replace1;
    plat::TMenuItem *View1, *N19, *N20, *N21, *Statusbar2, *N32, *N7, *Wordwrap1, *N11, *Background1;
    plat::TMenuItem *Insert1, *Symbols1, *DateTime1, *N6, *N5;
    plat::TMenuItem *Format1, *Font1, *extcolor1, *N8, *N9, *N10, *N12, *N15, *Marker1, *Alignment1, *Left1,
        *Center1, *Right1;
    plat::TMenuItem *N13, *N14, *N17, *N26, *N27, *N28, *N29, *N31, *N30, *N22, *Quenlow1, *N24, *MS1;
    plat::TMenuItem *Help1, *N16, *N23, *About1;

    // Main toolbar.
    plat::TToolBar *ToolBar1;
    plat::TToolButton *ToolButton1, *ToolButton2, *ToolButton3, *ToolButton4, *ToolButton8, *ToolButton9,
        *ToolButton10, *ToolButton11, *ToolButton29, *ToolButton6, *ToolButton28, *ToolButton27, *ToolButton30,
        *ToolButton14;

    // Format toolbar.
    plat::TToolBar *ToolBar2;
    plat::TComboBox *ComboBox1; // font name
    plat::TComboBox *Edit1;     // font size
    plat::TToolButton *ToolButton18, *ToolButton19, *ToolButton20, *ToolButton21;
    plat::TColorBox *ColorBox1;
    plat::TToolButton *ToolButton25, *ToolButton16, *ToolButton22, *ToolButton23;

    // Pages, ruler and the texts.
    plat::TPageControl *PageControl1;
    plat::TTabSheet *TabSheet1, *TabSheet2;
    plat::TCoolBar *CoolBar1;
    plat::TLabel *Label3; // the scale
    plat::TLabel *Label1, *Label2, *Label5; // first-line, left and right indent markers
    plat::TRichEdit *memo1;
    plat::TToolBar *ToolBar3;
    plat::TSpeedButton *SpeedButton9, *SpeedButton888, *SpeedButton8, *SpeedButton11, *SpeedButton10,
        *SpeedButton12;
    plat::TToolButton *ToolButton36;
    plat::TRichEdit *Memo3;

    // Task pane.
    plat::TPanel *Panel1;
    plat::TLabel *Label4; // "быстрый запуск"
    plat::TSpeedButton *SpeedButton1, *SpeedButton2, *SpeedButton3, *SpeedButton4, *SpeedButton5,
        *SpeedButton7, *SpeedButton13, *SpeedButton6;
    plat::TImage *Image1, *Image2; // logo and clock pictures
    plat::TLabel *Label6, *Label8, *Label10; // "Velmirant", "TextEditor", "3"
    plat::TLabel *Label7;                    // the clock

    plat::TStatusBar *StatusBar1;
    plat::TPopupMenu *PopupMenu1;
    plat::TMenuItem *N110, *N25;

    // Not visible.
    plat::TMemo *Memo2;
    plat::TEdit *Edit2;
    plat::TOpenDialog *OpenDialog1;
    plat::TSaveDialog *SaveDialog1;
    plat::TFontDialog *FontDialog1;
    plat::TColorDialog *ColorDialog1;
    plat::TFindDialog *FindDialog1;
    plat::TReplaceDialog *ReplaceDialog1;
    plat::TPrintDialog *PrintDialog1;
    plat::TPrinterSetupDialog *PrinterSetupDialog1;
    plat::TTimer *Timer1, *Timer2;
    plat::TImageList *ImageList1, *ImageList2;
    plat::TActionList *ActionList1;
    plat::TAction *Proverka, *NetProverka;

private:
    void BuildMenus();
    void BuildMainToolBar();
    void BuildFormatToolBar();
    void BuildPages();
    void BuildTaskPane();
    void BuildStatusBar();
    void BuildHidden();
    void WireFileCommands();
    void WireStatusBar();
    void WireEditCommands();
    void WireFindCommands();
    void WirePrintCommands();
    void WireWordCommands(); // word-editor page and dictionary
    void ApplyDictionaryMarks(bool mark);
    void WirePanelsAndTools();
    // Formatting and ruler.
    void WireFormatCommands();
    void WireRuler();
    void RefreshFormatToolBar();
    void PlaceMarkers();
    void ApplyStyleButton(plat::TToolButton *button, plat::TFontStyle flag);
    void ToggleStyleButton(plat::TToolButton *button);
    void AlignFromButton(plat::TToolButton *button, plat::TAlignment alignment);
    bool listCommandOn_ = false;

    bool activated_ = false;
    plat::RecoverySession *recovery_ = nullptr;
    QList<plat::RecoveryCopy> restoring_;
    // Writes memo1 to path in the form given: a formatted document about to
    // lose its formatting in plain text asks first; a file changed on disk
    // since it was read asks before it is replaced. Either Cancel aborts.
    void WriteDocument(const QString &path, bool plain);
    // Puts a file's folder, name and type (plain or RTF) into the save
    // dialog; "Новый" for none.
    void ProposeSaveName(const QString &path, bool plain);
    // Reads path into memo1 (Open and the command line); a load that takes
    // long shows its progress. Raises what LoadFromFile raises.
    void LoadDocument(const QString &path);
};

extern TForm1 *Form1;

// Writes the status text of memo1's caret into the status bar's panel.
void UpdateStatusBar();
