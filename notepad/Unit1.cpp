// The frame's layout: the main menu, the popup menu, the toolbar, the status
// bar and the components without a window. Commands are wired in the files
// that hold them.
#include "Unit1.h"

#include "notepad/EditButtons.h"
#include "platform/Icons.h"

#include <QMdiArea>

using namespace plat;

// Builds the notepad's main window in code and connects its controls to their handlers. The
// constructor makes the image list, dialogs and timers first, then the menus, toolbar and status
// bar, and binds the click and timer handlers last, because binding dereferences pointers that the
// earlier steps fill. Main-menu items are also entered in a table by object name, through which
// the language switch finds them to change their captions.
TForm1 *Form1 = nullptr;

namespace {

// Pairs of description and mask, separated by bars; the open and save dialogs share them.
const QString kFileFilter = QStringLiteral("Текст|*.txt|Все файлы|*.*");

} // namespace

TForm1::TForm1(QWidget *parent) : TForm(parent)
{
    setObjectName(QStringLiteral("Form1"));
    SetCaption(QStringLiteral("Velmirant Quenlow v1.2"));
    setWindowIcon(StockIcon(QStringLiteral("accessories-text-editor")));
    setFont(PixelFont(QStringLiteral("MS Sans Serif"), 11));
    SetFormStyle(fsMDIForm);
    SetKeyPreview(false);

    // The order matters: BuildMenus puts its pictures into ImageList1, which BuildHidden creates.
    // The component pointers have no initial value in the class, so using one before its builder
    // has run is undefined behaviour.
    BuildHidden();
    BuildMenus();
    BuildToolBar();
    BuildStatusBar();

    // These are only assigned here, not called. FormCreate needs the finished menus and bars to
    // apply the stored settings, and FormActivate clicks N1, which does its work only once
    // WireCommands has run.
    OnCreate = [this](QObject *s) { FormCreate(s); };
    OnActivate = [this](QObject *s) { FormActivate(s); };
    // canClose is passed by reference so that FormCloseQuery can set it to false when a save
    // prompt is left unanswered or the chosen save does not happen.
    OnCloseQuery = [this](QObject *s, bool &canClose) { FormCloseQuery(s, canClose); };
    OnClose = [this](QObject *s, TCloseAction &action) { FormClose(s, action); };
    OnKeyDown = [this](QObject *s, int &key, TShiftState shift) { FormKeyDown(s, key, shift); };
    WireCommands();
}

void TForm1::BuildHidden()
{
    ImageList1 = new TImageList(this);
    MediaPlayer1 = new TMediaPlayer(this);
    OpenDialog = new TOpenDialog(this);
    OpenDialog->SetFilter(kFileFilter);
    SaveDialog = new TSaveDialog(this);
    SaveDialog->SetFilter(kFileFilter);
    FontDialog1 = new TFontDialog(this);
    ColorDialog1 = new TColorDialog(this);
    FindDialog1 = new TFindDialog(this);
    ReplaceDialog1 = new TReplaceDialog(this);
    PrintDialog1 = new TPrintDialog(this);
    PrinterSetupDialog1 = new TPrinterSetupDialog(this);
    Timer1 = new TTimer(this, 10);
    Timer1->SetSleepsWhenIdle(true); // the status line changes on input and text changes only
    // Its tick blanks the save message. ReportSaved and ReportFailed do not restart it, so a
    // message may disappear sooner than a full interval after it was shown.
    Timer2 = new TTimer(this, 5000);
}

void TForm1::BuildMenus()
{
    MainMenu1 = new TMainMenu(this);
    MainMenu1->SetImages(ImageList1);

    // Adds an item under parent, named for the language tables, with an
    // optional shortcut and picture.
    auto item = [this](TMenuItem *parent, const char *name, const QString &caption, int key = 0,
                       const char *icon = nullptr) {
        // The object name set next is the key in items_, so it must be unique: a second item with
        // the same name would replace the first in the table. A key of 0 means no shortcut, a null
        // icon no picture.
        auto *it = new TMenuItem(caption, this);
        it->setObjectName(QString::fromLatin1(name));
        if (key)
            it->SetShortCut(QKeySequence(key));
        if (icon)
            it->SetImageIndex(ImageList1->Add(StockIcon(QString::fromLatin1(icon))));
        if (parent)
            parent->Add(it);
        items_.insert(it->objectName(), it);
        return it;
    };

    // A null parent marks a top-level menu; it joins MainMenu1 in the loop further down. Within a
    // menu, items appear in the order of these calls.
    File1 = item(nullptr, "File1", QStringLiteral("Файл"));
    N1 = item(File1, "N1", QStringLiteral("Создать"), Qt::Key_F2, "document-new");
    N2 = item(File1, "N2", QStringLiteral("Открыть"), Qt::Key_F3, "document-open");
    N6 = item(File1, "N6", QStringLiteral("Сохранить"), Qt::Key_F4, "document-save");
    N3 = item(File1, "N3", QStringLiteral("Сохранить как..."), Qt::Key_F5, "document-save-as");
    N4 = item(File1, "N4", QStringLiteral("-"));
    N7 = item(File1, "N7", QStringLiteral("Настройка печати"), Qt::Key_F6, "preferences-system");
    N8 = item(File1, "N8", QStringLiteral("Печать"), Qt::Key_F7, "document-print");
    N9 = item(File1, "N9", QStringLiteral("-"));
    N5 = item(File1, "N5", QStringLiteral("Выход"), Qt::Key_F10, "application-exit");

    N10 = item(nullptr, "N10", QStringLiteral("Правка"));
    N11 = item(N10, "N11", QStringLiteral("Отменить"), 0, "edit-undo");
    N12 = item(N10, "N12", QStringLiteral("-"));
    N14 = item(N10, "N14", QStringLiteral("Вырезать"), 0, "edit-cut");
    N13 = item(N10, "N13", QStringLiteral("Копировать"), 0, "edit-copy");
    N15 = item(N10, "N15", QStringLiteral("Вставить"), 0, "edit-paste");
    N16 = item(N10, "N16", QStringLiteral("Удалить"), 0, "edit-delete");
    N17 = item(N10, "N17", QStringLiteral("-"));
    N18 = item(N10, "N18", QStringLiteral("Выделить все"), 0, "edit-select-all");
    N42 = item(N10, "N42", QStringLiteral("-"));
    N41 = item(N10, "N41", QStringLiteral("Поиск"), 0, "edit-find");
    N43 = item(N10, "N43", QStringLiteral("Замена"), 0, "edit-find-replace");

    N24 = item(nullptr, "N24", QStringLiteral("Вид"));
    N25 = item(N24, "N25", QStringLiteral("Строка состояния"));
    N32 = item(N24, "N32", QStringLiteral("Панель инструментов"));
    N33 = item(N24, "N33", QStringLiteral("-"));
    N26 = item(N24, "N26", QStringLiteral("Фон"), 0, "color-fill");
    // A submenu: it has to exist before N20 and N22 are added under it, as N27 must before the
    // three languages.
    N19 = item(N24, "N19", QStringLiteral("Формат текста"));
    N20 = item(N19, "N20", QStringLiteral("Шрифт"), 0, "preferences-desktop-font");
    N22 = item(N19, "N22", QStringLiteral("Цвет шрифта"), 0, "format-text-color");
    N27 = item(N24, "N27", QStringLiteral("Язык"));
    N29 = item(N27, "N29", QStringLiteral("Русский"));
    N30 = item(N27, "N30", QStringLiteral("Английский"));
    N38 = item(N27, "N38", QStringLiteral("Французкий"));
    N31 = item(N24, "N31", QStringLiteral("-"));
    N21 = item(N24, "N21", QStringLiteral("Перенос по словам"));
    N28 = item(N24, "N28", QStringLiteral("Во весь экран"), Qt::Key_F11, "view-fullscreen");
    // Starting state only. FormCreate overrides N25 and N32 if the settings file holds values for
    // them, then shows or hides the bars to match; ApplyLanguage moves the language mark.
    for (TMenuItem *checked : {N25, N32, N29, N21})
        checked->SetChecked(true);

    N34 = item(nullptr, "N34", QStringLiteral("Справка"));
    N35 = item(N34, "N35", QStringLiteral("Справка"), 0, "help-contents");
    N36 = item(N34, "N36", QStringLiteral("-"));
    N37 = item(N34, "N37", QStringLiteral("О программе..."), Qt::Key_F1, "help-about");

    for (TMenuItem *top : {File1, N10, N24, N34})
        MainMenu1->Add(top);

    // The popup menu of the frame's own surface; its captions stay Russian.
    PopupMenu1 = new TPopupMenu(this);
    // The same image list as the main menu, so the picture indexes copied from N1 and N2 below
    // stay valid here.
    PopupMenu1->SetImages(ImageList1);
    N39 = new TMenuItem(QStringLiteral("Создать"), this);
    // Made without the helper above, so these two never enter items_ and a language change cannot
    // find them.
    N39->setObjectName(QStringLiteral("N39"));
    N39->SetImageIndex(N1->ImageIndex());
    N40 = new TMenuItem(QStringLiteral("Открыть"), this);
    N40->setObjectName(QStringLiteral("N40"));
    N40->SetImageIndex(N2->ImageIndex());
    PopupMenu1->Add(N39);
    PopupMenu1->Add(N40);
    // The MDI area is a scroll area, whose mouse events arrive at its viewport, so the menu is
    // attached there.
    PopupMenu1->AttachTo(MDIArea()->viewport());
}

void TForm1::BuildToolBar()
{
    ToolBar1 = new TToolBar(this);
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    ToolBar1->SetButtonSize(23, 23);
    ToolBar1->SetShowCaptions(false);
    addToolBar(Qt::TopToolBarArea, ToolBar1);

    SpeedButton1 = ToolBar1->AddPictureButton(QStringLiteral("SpeedButton1"), QStringLiteral("document-new"),
                                              QStringLiteral("Создать"));
    SpeedButton2 = ToolBar1->AddPictureButton(QStringLiteral("SpeedButton2"), QStringLiteral("document-open"),
                                              QStringLiteral("Открыть"));
    SpeedButton4 = ToolBar1->AddPictureButton(QStringLiteral("SpeedButton4"), QStringLiteral("document-save"),
                                              QStringLiteral("Сохранить"));
    ToolBar1->AddSeparator(8); // ToolButton1
    // The order of the pointers is undo, cut, copy, paste, delete, as WireEditCommands binds them
    // afterwards.
    AddEditButtons(ToolBar1, SpeedButton9, SpeedButton7, SpeedButton6, SpeedButton3, SpeedButton8);
}

void TForm1::BuildStatusBar()
{
    StatusBar1 = new TStatusBar(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    // Panels are addressed by position: UpdateStatusLine writes to panel 0, the save messages go
    // to panel 1. A panel inserted before these would shift both.
    StatusBar1->AddPanel(450); // the status line
    StatusBar1->AddPanel(50);  // the save message
    setStatusBar(StatusBar1);
}

void TForm1::WireCommands()
{
    // A menu item, its popup twin and its toolbar button share one handler, so New behaves alike
    // from N1, N39 and SpeedButton1. Opening a command-line document also goes through N1's click.
    N1->OnClick = [this](QObject *s) { SpeedButton1Click(s); };
    N2->OnClick = [this](QObject *s) { SpeedButton2Click(s); };
    N6->OnClick = [this](QObject *s) { N6Click(s); };
    // Despite its name, SpeedButton3Click is Save as and belongs to this menu item; the button
    // SpeedButton3 is bound to paste in WireEditCommands.
    N3->OnClick = [this](QObject *s) { SpeedButton3Click(s); };
    N5->OnClick = [this](QObject *s) { N5Click(s); };
    N39->OnClick = [this](QObject *s) { SpeedButton1Click(s); };
    N40->OnClick = [this](QObject *s) { SpeedButton2Click(s); };
    SpeedButton1->OnClick = [this](QObject *s) { SpeedButton1Click(s); };
    SpeedButton2->OnClick = [this](QObject *s) { SpeedButton2Click(s); };
    SpeedButton4->OnClick = [this](QObject *s) { N6Click(s); };
    N29->OnClick = [this](QObject *s) { N29Click(s); };
    N30->OnClick = [this](QObject *s) { N30Click(s); };
    N38->OnClick = [this](QObject *s) { N38Click(s); };
    N37->OnClick = [this](QObject *s) { N37Click(s); };
    Timer1->OnTimer = [this](QObject *s) { Timer1Timer(s); };
    Timer2->OnTimer = [this](QObject *s) { Timer2Timer(s); };
    // Editing, look, find and replace, printing and help.
    WireEditCommands();
    WireViewCommands();
    WireFindCommands();
    WirePrintCommands();
}

// An unknown name gives null and adds nothing to the table; ApplyLanguage skips such rows.
TMenuItem *TForm1::MenuItemNamed(const QString &name) const { return items_.value(name, nullptr); }
