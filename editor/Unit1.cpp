// The main window's layout: menus, toolbars, pages with the ruler and the
// texts, the task pane and the status bar. Commands are wired in the files
// that hold them.
#include "Unit1.h"

#include "editor/logic/DocumentName.h"
#include "editor/logic/FileNames.h"
#include "editor/logic/Geometry.h"
#include "editor/logic/RulerScale.h"
#include "platform/Icons.h"

#include <QBoxLayout>
#include <QFontDatabase>
#include <QFrame>
#include <QLabel>
#include <QStatusBar>

using namespace plat;

// Builds the editor's main window entirely in code and then connects its behaviour. The
// constructor runs the Build methods, which create the controls and store them in members of the
// form, and afterwards the Wire methods, which can count on those members being set. The Build
// order matters: hidden objects supply the image list and actions the menus use, the menus supply
// the items the toolbars bind to, and the pages create the panel that the task pane fills. Small
// helpers shared by the Build methods create and attach items and buttons in one step. Form1
// starts null, and the program's entry passes it to CreateForm before the other four windows.
TForm1 *Form1 = nullptr;

namespace {

// BuildMenus sets this before its first WithIcon call. WithIcon dereferences it without a check,
// so no picture can be added to a menu item until then.
TImageList *Form1Images = nullptr; // the image list the menu pictures go into while building

// Creates an item, appends it to the parent and returns it, so the order of calls is the order in
// the menu. The parent is passed to the constructor as well as receiving the item through Add. An
// empty shortcut, the default, leaves SetShortCut uncalled.
TMenuItem *Item(TMenuItem *parent, const QString &caption, const QKeySequence &shortcut = {})
{
    auto *item = new TMenuItem(caption, parent);
    if (!shortcut.isEmpty())
        item->SetShortCut(shortcut);
    parent->Add(item);
    return item;
}

// A separator is an ordinary item whose caption is a single hyphen, so it takes a place in the
// menu like a command and is kept in a member of its own.
TMenuItem *Separator(TMenuItem *parent) { return Item(parent, QStringLiteral("-")); }

// Gives a menu item a picture from the main window's image list.
TMenuItem *WithIcon(TMenuItem *item, const char *iconName)
{
    // Add returns the picture's index in the list, and the item keeps only that number. It makes
    // sense only against the same list, which is why the menu must be given the list that
    // Form1Images points to.
    item->SetImageIndex(Form1Images->Add(StockIcon(QString::fromLatin1(iconName))));
    return item;
}

// Creates a button, appends it to the bar and, when boundTo is given, ties it to that menu item.
// The item must exist by then: a member that is still null would quietly produce an unbound
// button.
TToolButton *Button(TToolBar *bar, const char *iconName, const QString &hint, TMenuItem *boundTo = nullptr)
{
    auto *b = new TToolButton(bar);
    b->SetGlyph(StockIcon(QString::fromLatin1(iconName)));
    b->SetHint(hint);
    if (boundTo)
        b->SetMenuItem(boundTo);
    bar->AddButton(b);
    return b;
}

// Passes no menu item, so the button is tied to no command here. Its pressed state is separate
// from any menu tick and is set through SetDown.
TToolButton *CheckButton(TToolBar *bar, const char *iconName, const QString &hint)
{
    auto *b = Button(bar, iconName, hint);
    b->SetStyle(tbsCheck);
    return b;
}

} // namespace

// Creates everything first and wires it last. A new control belongs in one of the Build methods,
// so that its member is set before any Wire method runs.
TForm1::TForm1(QWidget *parent) : TForm(parent)
{
    setObjectName(QStringLiteral("Form1"));
    SetCaption(editor::kLaidOutCaption);
    setWindowIcon(StockIcon(QStringLiteral("accessories-text-editor")));
    // The position and size come from one shared constant, so other code that includes the same
    // header can compare against or return to the laid-out geometry.
    constexpr editor::WindowGeometry g = editor::kLaidOutGeometry;
    SetBounds(g.left, g.top, g.width, g.height);
    SetKeyPreview(true);

    // Must run first: BuildMenus takes ImageList2 for its pictures and hands the Proverka and
    // NetProverka actions to two items.
    BuildHidden();
    // Must precede the toolbars and pages, whose buttons bind to items such as Create1, N13 and
    // N26.
    BuildMenus();
    BuildMainToolBar();
    BuildFormatToolBar();
    BuildPages();
    // Needs Panel1, which BuildPages creates, as the parent of its layout and controls.
    BuildTaskPane();
    BuildStatusBar();

    // The handlers capture this and forward to member functions, so they are valid only while the
    // form exists. The close query gets canClose by reference, and the close handler gets its
    // action the same way, so each can change the outcome for the caller.
    OnCreate = [this](QObject *s) { FormCreate(s); };
    OnActivate = [this](QObject *s) { FormActivate(s); };
    OnCloseQuery = [this](QObject *s, bool &canClose) { FormCloseQuery(s, canClose); };
    OnClose = [this](QObject *s, TCloseAction &action) { FormClose(s, action); };
    // Exit1 is dereferenced here, so this line has to stay after BuildMenus.
    Exit1->OnClick = [this](QObject *s) { Exit1Click(s); };
    WireFileCommands();
    WireStatusBar();
    WireEditCommands();
    WireFindCommands();
    WirePrintCommands();
    WireWordCommands();
    WirePanelsAndTools();
    // Formatting and ruler.
    WireFormatCommands();
    WireRuler();
}

// Fills each top-level menu on its own and attaches them all to the bar at the end. Numbered
// members mix commands and separators (N18 is a command, N1 a separator), so look at the creating
// call before using one.
void TForm1::BuildMenus()
{
    MainMenu1 = new TMainMenu(this);
    // The menu and the WithIcon helper must share one list, because items store only an index into
    // it. Pointing the two at different lists would show wrong pictures or none.
    MainMenu1->SetImages(ImageList2);
    Form1Images = ImageList2;

    // Top-level menus are created directly and not through Item, since they have no parent item to
    // be added to. The form is passed as their owner.
    File1 = new TMenuItem(QStringLiteral("Файл"), this);
    Create1 = WithIcon(Item(File1, QStringLiteral("Новый"), QKeySequence(Qt::CTRL | Qt::Key_N)), "document-new");
    Open1 = WithIcon(Item(File1, QStringLiteral("Открыть"), QKeySequence(Qt::CTRL | Qt::Key_O)), "document-open");
    Save1 = WithIcon(Item(File1, QStringLiteral("Сохранить"), QKeySequence(Qt::CTRL | Qt::Key_S)), "document-save");
    Saveas1 = WithIcon(Item(File1, QStringLiteral("Сохранить как...")), "document-save-as");
    N18 = Item(File1, QStringLiteral("Сохранить текст..."));
    N1 = Separator(File1);
    PrinterSetup1 = Item(File1, QStringLiteral("Настройка Печати..."));
    Print1 = WithIcon(Item(File1, QStringLiteral("Печатать"), QKeySequence(Qt::CTRL | Qt::Key_P)), "document-print");
    N2 = Separator(File1);
    Exit1 = WithIcon(Item(File1, QStringLiteral("Выход")), "application-exit");

    Eidt1 = new TMenuItem(QStringLiteral("Правка"), this);
    Undo1 = WithIcon(Item(Eidt1, QStringLiteral("Отменить"), QKeySequence(Qt::CTRL | Qt::Key_Z)), "edit-undo");
    N3 = Separator(Eidt1);
    Cut1 = WithIcon(Item(Eidt1, QStringLiteral("Вырезать"), QKeySequence(Qt::CTRL | Qt::Key_X)), "edit-cut");
    Copy1 = WithIcon(Item(Eidt1, QStringLiteral("Копировать"), QKeySequence(Qt::CTRL | Qt::Key_C)), "edit-copy");
    Paste1 = WithIcon(Item(Eidt1, QStringLiteral("Вставить"), QKeySequence(Qt::CTRL | Qt::Key_V)), "edit-paste");
    Selectall1 = WithIcon(Item(Eidt1, QStringLiteral("Выделить все"), QKeySequence(Qt::CTRL | Qt::Key_A)),
                          "edit-select-all");
    N4 = Separator(Eidt1);
    Find1 = WithIcon(Item(Eidt1, QStringLiteral("Поиск..."), QKeySequence(Qt::CTRL | Qt::Key_F)), "edit-find");
    Replace1 = WithIcon(Item(Eidt1, QStringLiteral("Заменить"), QKeySequence(Qt::CTRL | Qt::Key_H)),
                        "edit-find-replace");

    View1 = new TMenuItem(QStringLiteral("Вид"), this);
    N19 = Item(View1, QStringLiteral("Главная панель"));
    N20 = Item(View1, QStringLiteral("Панель форматирования"));
    N21 = Item(View1, QStringLiteral("Линейка"));
    Statusbar2 = Item(View1, QStringLiteral("Строка состояния"));
    N32 = Item(View1, QStringLiteral("Область задач"));
    N7 = Separator(View1);
    Wordwrap1 = Item(View1, QStringLiteral("Перенос по словам"));
    N11 = Separator(View1);
    Background1 = WithIcon(Item(View1, QStringLiteral("Цвет Фона")), "format-fill-color");
    // These six start ticked. Background1 in the same menu is a plain command and stays unticked.
    for (TMenuItem *item : {N19, N20, N21, Statusbar2, N32, Wordwrap1})
        item->SetChecked(true);

    Insert1 = new TMenuItem(QStringLiteral("Вставка"), this);
    Symbols1 = WithIcon(Item(Insert1, QStringLiteral("Символы")), "accessories-character-map");
    DateTime1 = WithIcon(Item(Insert1, QStringLiteral("Дата и время")), "x-office-calendar");
    N6 = Separator(Insert1);
    N5 = WithIcon(Item(Insert1, QStringLiteral("Текст из файла")), "insert-text");

    Format1 = new TMenuItem(QStringLiteral("Формат"), this);
    Font1 = WithIcon(Item(Format1, QStringLiteral("Шрифт")), "preferences-desktop-font");
    extcolor1 = Item(Format1, QStringLiteral("Цвет шрифта"));
    // The item is created but hidden, so the member is a valid pointer while the menu shows no
    // such entry.
    extcolor1->SetVisible(false);
    N8 = WithIcon(Item(Format1, QStringLiteral("Полужирный")), "format-text-bold");
    N9 = WithIcon(Item(Format1, QStringLiteral("Курсив")), "format-text-italic");
    N10 = WithIcon(Item(Format1, QStringLiteral("Подчёркнутый")), "format-text-underline");
    N12 = WithIcon(Item(Format1, QStringLiteral("Зачеркнутый")), "format-text-strikethrough");
    N15 = Separator(Format1);
    Marker1 = WithIcon(Item(Format1, QStringLiteral("Список")), "format-list-unordered");
    // Becomes a submenu because the next three items take it as their parent instead of Format1.
    Alignment1 = Item(Format1, QStringLiteral("Выравнивание"));
    Left1 = WithIcon(Item(Alignment1, QStringLiteral("По левому")), "format-justify-left");
    Center1 = WithIcon(Item(Alignment1, QStringLiteral("По центру")), "format-justify-center");
    Right1 = WithIcon(Item(Alignment1, QStringLiteral("По правому")), "format-justify-right");

    N13 = new TMenuItem(QStringLiteral("Сервис"), this);
    N14 = WithIcon(Item(N13, QStringLiteral("Параметры")), "preferences-system");
    N17 = Separator(N13);
    // Serves two places: it is a submenu of N13 here, and BuildPages also binds it to the
    // drop-down button ToolButton36. An item added under it belongs to both.
    N26 = WithIcon(Item(N13, QStringLiteral("Орфография")), "tools-check-spelling");
    N27 = Item(N26, QStringLiteral("Проверить..."));
    // The action was created by BuildHidden and carries the same caption as this item. If the
    // caption changes, change it in both places.
    N27->SetAction(Proverka);
    N28 = Item(N26, QStringLiteral("Убрать выделение"));
    N28->SetAction(NetProverka);
    N29 = Item(N26, QStringLiteral("Добавить в словарь"));
    N31 = Separator(N26);
    N30 = Item(N26, QStringLiteral("Словарь"));
    N22 = Separator(N13);
    Quenlow1 = WithIcon(Item(N13, QStringLiteral("Quenlow")), "accessories-text-editor");
    N24 = WithIcon(Item(N13, QStringLiteral("MS Экранная Лупа")), "zoom-in");
    MS1 = WithIcon(Item(N13, QStringLiteral("MS Экранная Клавиатура")), "input-keyboard");

    Help1 = new TMenuItem(QStringLiteral("Справка"), this);
    N16 = WithIcon(Item(Help1, QStringLiteral("Информация")), "help-contents");
    N23 = Separator(Help1);
    About1 = WithIcon(Item(Help1, QStringLiteral("О программе...")), "help-about");

    // The order of this list is the order on the menu bar, whatever order the menus were built in.
    // A new top-level menu stays off the bar until it is listed here.
    for (TMenuItem *top : {File1, Eidt1, View1, Insert1, Format1, N13, Help1})
        MainMenu1->Add(top);
}

// Most buttons here are bound to the menu item for the same command, which BuildMenus has already
// created. The hint is given separately and does not come from the item's caption.
void TForm1::BuildMainToolBar()
{
    ToolBar1 = new TToolBar(this);
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    ToolBar1->SetFlat(true);
    addToolBar(Qt::TopToolBarArea, ToolBar1);

    ToolButton1 = Button(ToolBar1, "document-new", QStringLiteral("Новый"), Create1);
    ToolButton2 = Button(ToolBar1, "document-open", QStringLiteral("Открыть"), Open1);
    ToolButton3 = Button(ToolBar1, "document-save", QStringLiteral("Сохранить"), Save1);
    ToolButton4 = Button(ToolBar1, "document-print", QStringLiteral("Печатать"), Print1);
    ToolBar1->AddSeparator();
    // Cut, Copy and Paste are created without a menu item, so unlike their neighbours they are not
    // tied to Cut1, Copy1 and Paste1 by this method.
    ToolButton8 = Button(ToolBar1, "edit-cut", QStringLiteral("Вырезать"));
    ToolButton9 = Button(ToolBar1, "edit-copy", QStringLiteral("Копировать"));
    ToolButton10 = Button(ToolBar1, "edit-paste", QStringLiteral("Вставить"));
    ToolButton11 = Button(ToolBar1, "edit-select-all", QStringLiteral("Выделить все"), Selectall1);
    ToolButton29 = Button(ToolBar1, "edit-undo", QStringLiteral("Отменить"), Undo1);
    ToolBar1->AddSeparator();
    ToolButton6 = Button(ToolBar1, "edit-find", QStringLiteral("Поиск..."), Find1);
    ToolButton28 = Button(ToolBar1, "accessories-character-map", QStringLiteral("Символы"), Symbols1);
    ToolButton27 = Button(ToolBar1, "x-office-calendar", QStringLiteral("Дата и время"), DateTime1);
    ToolButton30 = Button(ToolBar1, "insert-text", QStringLiteral("Текст из файла"), N5);
    ToolBar1->AddSeparator();
    // Bound to the whole N13 menu rather than to one command, with the drop-down style to match.
    // The commands under it are therefore defined once, in BuildMenus.
    ToolButton14 = Button(ToolBar1, "preferences-system", QStringLiteral("Сервис"), N13);
    ToolButton14->SetStyle(tbsDropDown);
    ToolButton14->SetCaption(QStringLiteral("Сервис"));
}

void TForm1::BuildFormatToolBar()
{
    // The break makes the next toolbar added to the top area start a new row. It has to come after
    // ToolBar1 is added and before ToolBar2 is, or the two bars would not be stacked in this
    // order.
    addToolBarBreak(Qt::TopToolBarArea);
    ToolBar2 = new TToolBar(this);
    ToolBar2->setObjectName(QStringLiteral("ToolBar2"));
    ToolBar2->SetFlat(true);
    addToolBar(Qt::TopToolBarArea, ToolBar2);

    ComboBox1 = new TComboBox(ToolBar2);
    ComboBox1->setFixedWidth(193);
    ComboBox1->setToolTip(QStringLiteral("Font name"));
    ToolBar2->AddControl(ComboBox1);

    // A combo box in spite of its name. The sizes are held as text, so whoever reads one has to
    // convert it.
    Edit1 = new TComboBox(ToolBar2);
    Edit1->setFixedWidth(50);
    Edit1->Items().Assign({"8", "9", "10", "11", "12", "14", "16", "18", "20", "22", "24", "26", "28", "36",
                           "48", "72"});
    Edit1->SetText(QStringLiteral("12"));
    Edit1->setAccessibleName(QStringLiteral("Размер шрифта")); // read by screen readers (no hint)
    ToolBar2->AddControl(Edit1);
    ToolBar2->AddSeparator();

    ToolButton18 = CheckButton(ToolBar2, "format-text-bold", QStringLiteral("Полужирный"));
    ToolButton19 = CheckButton(ToolBar2, "format-text-italic", QStringLiteral("Курсив"));
    ToolButton20 = CheckButton(ToolBar2, "format-text-underline", QStringLiteral("Подчёркнутый"));
    ToolButton21 = CheckButton(ToolBar2, "format-text-strikethrough", QStringLiteral("Зачеркнутый"));
    ToolBar2->AddSeparator();

    ColorBox1 = new TColorBox(ToolBar2);
    ColorBox1->setFixedWidth(39);
    ColorBox1->SetSelected(clMaroon);
    ToolBar2->AddControl(ColorBox1);
    ToolBar2->AddSeparator();

    // The list button and the three alignment buttons are each created as separate check buttons,
    // and no grouping is set here.
    ToolButton25 = CheckButton(ToolBar2, "format-list-unordered", QStringLiteral("Список"));
    ToolButton16 = CheckButton(ToolBar2, "format-justify-left", QStringLiteral("По левому"));
    ToolButton22 = CheckButton(ToolBar2, "format-justify-center", QStringLiteral("По центру"));
    ToolButton23 = CheckButton(ToolBar2, "format-justify-right", QStringLiteral("По правому"));
    // Left alignment starts pressed, so that one of the three alignment buttons is down from the
    // beginning.
    ToolButton16->SetDown(true);
}

// Lays out the central area as a row: the page control takes all spare width and the task pane
// keeps a fixed 180 pixels. With no margins or spacing, a central area 800 pixels wide gives the
// pages 620.
void TForm1::BuildPages()
{
    auto *central = new QWidget(this);
    auto *row = new QHBoxLayout(central);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    setCentralWidget(central);

    PageControl1 = new TPageControl(central);
    row->addWidget(PageControl1, 1);

    // First page: the ruler band above the document.
    TabSheet1 = new TTabSheet(PageControl1, QStringLiteral("Новый"));
    auto *page1 = new QVBoxLayout(TabSheet1);
    page1->setContentsMargins(0, 0, 0, 0);
    page1->setSpacing(0);

    CoolBar1 = new TCoolBar(TabSheet1);
    // The ruler's labels are placed by coordinates, not by a layout, so this height has to hold
    // them. The lowest marker starts at 11 and is 12 high, ending at 23 of the 26 pixels.
    CoolBar1->setFixedHeight(26);
    page1->addWidget(CoolBar1);
    // Starts empty and is given only a font and a position. The font size is in pixels, which
    // keeps the text in step with the pixel coordinates of the markers.
    Label3 = new TLabel(QString(), CoolBar1);
    Label3->SetFont(PixelFont(QStringLiteral("MS Sans Serif"), 15));
    Label3->move(4, 4);
    Label3->setAccessibleName(QStringLiteral("Линейка"));
    // The markers are arrows of the symbol font "Wingdings" ("й" up, "к"
    // down); where the desktop has no such font the same arrows are drawn
    // from a text font.
    const bool wingdings = QFontDatabase::families().contains(QStringLiteral("Wingdings"), Qt::CaseInsensitive);
    // Creates one marker on the ruler band. It captures this to reach CoolBar1, which must
    // therefore exist before the first call, and takes the font check by value so that all markers
    // use the same set of glyphs.
    const auto marker = [this, wingdings](const QString &glyph, int left, int top, const QString &name) {
        auto *label = new TLabel(QString(), CoolBar1);
        if (wingdings) {
            label->SetCaption(glyph);
            label->SetFont(PixelFont(QStringLiteral("Wingdings"), 11));
        } else {
            // In the fallback the glyph only selects a direction: "й" gives the up arrow and
            // anything else the down arrow. A third kind of marker would need its own case here.
            label->SetCaption(glyph == QStringLiteral("й") ? QStringLiteral("\u25B2") : QStringLiteral("\u25BC"));
            // Keeps the label's own font family and changes only the size, to 9 pixels against 11
            // for the symbol font, inside the same 10 by 12 box.
            label->SetFont(PixelFont(label->font().family(), 9));
        }
        label->setGeometry(left, top, 10, 12);
        label->SetTransparent(true);
        label->setAccessibleName(name);
        // Puts the marker above the labels created before it on the band. Markers can overlap, and
        // the transparent background lets what lies beneath show through.
        label->raise();
        return label;
    };
    // The two left markers share x = 2. This one covers rows 10 to 21 and the next, starting at
    // -1, covers rows up to 10, so they meet in one row and the later one lies on top.
    Label2 = marker(QStringLiteral("й"), 2, 10, QStringLiteral("Отступ слева"));
    Label1 = marker(QStringLiteral("к"), 2, -1, QStringLiteral("Отступ первой строки"));
    Label5 = marker(QStringLiteral("й"), 469, 11, QStringLiteral("Отступ справа"));

    memo1 = new TRichEdit(TabSheet1);
    memo1->setObjectName(QStringLiteral("memo1"));
    memo1->setAccessibleName(QStringLiteral("Документ"));
    memo1->SetFont(PixelFont(QStringLiteral("Microsoft Sans Serif"), 13));
    // The stretch of 1 gives the document all the height left below the fixed ruler band.
    page1->addWidget(memo1, 1);

    // Second page: the word editor.
    TabSheet2 = new TTabSheet(PageControl1, QStringLiteral("Редактор Слова"));
    auto *page2 = new QVBoxLayout(TabSheet2);
    page2->setContentsMargins(0, 0, 0, 0);
    page2->setSpacing(0);
    ToolBar3 = new TToolBar(TabSheet2);
    ToolBar3->SetFlat(true);
    page2->addWidget(ToolBar3);
    // Adds each button to ToolBar3 as it is created, so the calls below fix the order from left to
    // right. It returns the button so the caller can store it and add a tooltip.
    const auto speed = [this](const QString &caption, const char *icon) {
        auto *b = new TSpeedButton(ToolBar3);
        b->SetCaption(caption);
        b->SetGlyph(StockIcon(QString::fromLatin1(icon)));
        ToolBar3->AddControl(b);
        return b;
    };
    SpeedButton9 = speed(QStringLiteral("Сохранить текст как..."), "document-save-as");
    SpeedButton888 = speed(QStringLiteral("Шрифт"), "preferences-desktop-font");
    SpeedButton8 = speed(QStringLiteral("Обновить..."), "view-refresh");
    // This one goes through Button because it needs a menu item: N26, whose submenu holds the
    // spelling commands. Its place between the speed buttons follows from the order of calls.
    ToolButton36 = Button(ToolBar3, "tools-check-spelling", QStringLiteral("Орфография"), N26);
    ToolButton36->SetStyle(tbsDropDown);
    ToolButton36->SetCaption(QStringLiteral("Орфография"));
    // An empty caption leaves only the picture, so the tooltip set next is what tells the user the
    // command. The same holds for SpeedButton10.
    SpeedButton11 = speed(QString(), "tools-check-spelling");
    SpeedButton11->setToolTip(QStringLiteral("Проверить..."));
    SpeedButton10 = speed(QString(), "edit-clear");
    SpeedButton10->setToolTip(QStringLiteral("Убрать выделение"));
    SpeedButton12 = speed(QStringLiteral("Добавить"), "list-add");
    Memo3 = new TRichEdit(TabSheet2);
    Memo3->setObjectName(QStringLiteral("Memo3"));
    Memo3->setAccessibleName(QStringLiteral("Редактор Слова"));
    Memo3->SetFont(PixelFont(QStringLiteral("Microsoft Sans Serif"), 13));
    page2->addWidget(Memo3, 1);

    // The task pane at the right.
    Panel1 = new TPanel(central);
    Panel1->setFixedWidth(180);
    row->addWidget(Panel1);
}

// Stacks the pane's contents from top to bottom in the order they are added. Nested rows start
// without a parent, and addLayout hands each of them to the pane's layout.
void TForm1::BuildTaskPane()
{
    auto *pane = new QVBoxLayout(Panel1);
    pane->setContentsMargins(6, 6, 6, 6);
    pane->setSpacing(2);

    Label4 = new TLabel(QString(), Panel1);
    Label4->SetCaption(QStringLiteral("быстрый запуск"));
    // A label's font cannot be edited in place, so a copy is changed and set back. This keeps the
    // family and size and alters only the weight.
    QFont heading = Label4->font();
    heading.setBold(true);
    Label4->setFont(heading);
    pane->addWidget(Label4);

    // Creates a full-width button and appends it to the pane at once, so a call's position in this
    // method decides where the button appears. With 6-pixel margins in the 180-pixel panel, a
    // button gets 168 pixels.
    const auto paneButton = [this, pane](const QString &caption, const char *icon) {
        auto *b = new TSpeedButton(Panel1);
        b->SetCaption(caption);
        b->SetGlyph(StockIcon(QString::fromLatin1(icon)));
        b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        // Several captions end in padding spaces. Trimming keeps them out of the name that screen
        // readers announce, while the visible caption stays padded.
        b->setAccessibleName(caption.trimmed());
        pane->addWidget(b);
        return b;
    };
    SpeedButton1 = paneButton(QStringLiteral("Создать новый файл  "), "document-new");
    SpeedButton2 = paneButton(QStringLiteral("Открыть файл            "), "document-open");
    SpeedButton3 = paneButton(QStringLiteral("Сохранить файл как..."), "document-save-as");
    SpeedButton4 = paneButton(QStringLiteral("Сохранить текст         "), "document-save");
    // Six letters plus 26 spaces make a caption of 32 characters, and the accessible name is
    // trimmed back to the word alone.
    SpeedButton5 = paneButton(QStringLiteral("Печать") + QString(26, QLatin1Char(' ')), "document-print");

    auto *pictures = new QHBoxLayout;
    SpeedButton7 = new TSpeedButton(Panel1);
    SpeedButton7->SetGlyph(StockIcon(QStringLiteral("help-about")));
    // The button has a picture and no caption, so this name is the only text an assistive tool can
    // read from it. SpeedButton13 is named for the same reason.
    SpeedButton7->setAccessibleName(QStringLiteral("О программе..."));
    SpeedButton13 = new TSpeedButton(Panel1);
    SpeedButton13->SetGlyph(StockIcon(QStringLiteral("accessories-text-editor")));
    SpeedButton13->setAccessibleName(QStringLiteral("Quenlow"));
    pictures->addWidget(SpeedButton7);
    pictures->addWidget(SpeedButton13);
    pictures->addStretch(1);
    pane->addLayout(pictures);

    auto *product = new QHBoxLayout;
    Image1 = new TImage(Panel1);
    // The icon is turned into a pixmap of at most 32 by 32 pixels, so the image stays small
    // whatever sizes the icon theme offers.
    Image1->SetPicture(StockIcon(QStringLiteral("accessories-text-editor")).pixmap(32, 32));
    product->addWidget(Image1);
    auto *names = new QVBoxLayout;
    Label6 = new TLabel(QString(), Panel1);
    Label6->SetCaption(QStringLiteral("Velmirant"));
    Label8 = new TLabel(QString(), Panel1);
    Label8->SetCaption(QStringLiteral("TextEditor"));
    names->addWidget(Label6);
    names->addWidget(Label8);
    product->addLayout(names);
    Label10 = new TLabel(QString(), Panel1);
    Label10->SetCaption(QStringLiteral("3"));
    QFont big = Label10->font();
    // Given in points, unlike the pixel sizes used for the ruler and the clock, so this label
    // follows the screen's font resolution.
    big.setPointSize(20);
    big.setBold(true);
    Label10->setFont(big);
    product->addWidget(Label10);
    product->addStretch(1);
    pane->addLayout(product);

    auto *clock = new QHBoxLayout;
    Image2 = new TImage(Panel1);
    Image2->SetPicture(StockIcon(QStringLiteral("appointment-soon")).pixmap(24, 24));
    clock->addWidget(Image2);
    Label7 = new TLabel(QString(), Panel1);
    // An initial text in the shape of a clock time, shown until another caption is set.
    Label7->SetCaption(QStringLiteral("12:12:12"));
    Label7->SetFont(PixelFont(QStringLiteral("Tahoma"), 13));
    clock->addWidget(Label7);
    clock->addStretch(1);
    pane->addLayout(clock);

    // The stretch takes up the spare height, so the close button added after it sits at the bottom
    // of the pane. Anything added later would end up down there too.
    pane->addStretch(1);
    SpeedButton6 = paneButton(QStringLiteral("ЗАКРЫТЬ"), "window-close");
}

void TForm1::BuildStatusBar()
{
    StatusBar1 = new TStatusBar(this);
    setStatusBar(StatusBar1);
    // The bar gets a single panel, 500 wide, whose text is aligned to the right.
    StatusBar1->AddPanel(500).SetAlignment(taRightJustify);

    PopupMenu1 = new TPopupMenu(this);
    N110 = new TMenuItem(QStringLiteral("1"), this);
    N25 = new TMenuItem(QStringLiteral("2"), this);
    PopupMenu1->Add(N110);
    PopupMenu1->Add(N25);
    // Attaches the two-item menu to the status bar, so StatusBar1 must already exist here.
    PopupMenu1->AttachTo(StatusBar1);
}

// Creates what the window needs but does not show: two helper controls, the dialogs, timers, image
// lists and actions. It depends on no other Build method, which is why it can run first.
void TForm1::BuildHidden()
{
    Memo2 = new TMemo(this);
    // The memo is a child of the form but belongs to no layout, so without this call it would
    // appear on top of the window when the form is shown. Edit2 is hidden for the same reason.
    Memo2->hide();
    Edit2 = new TEdit(this);
    Edit2->SetText(QStringLiteral("Edit2"));
    Edit2->setEnabled(false);
    Edit2->hide();

    OpenDialog1 = new TOpenDialog(this);
    // Opening and saving use the same filter constant, so both dialogs offer the same file types.
    OpenDialog1->SetFilter(editor::kDocumentFilter);
    SaveDialog1 = new TSaveDialog(this);
    SaveDialog1->SetFilter(editor::kDocumentFilter);
    FontDialog1 = new TFontDialog(this);
    ColorDialog1 = new TColorDialog(this);
    FindDialog1 = new TFindDialog(this);
    ReplaceDialog1 = new TReplaceDialog(this);
    PrintDialog1 = new TPrintDialog(this);
    PrinterSetupDialog1 = new TPrinterSetupDialog(this);

    Timer1 = new TTimer(this);
    Timer1->SetInterval(1); // raised to the 10 ms minimum
    Timer1->SetSleepsWhenIdle(true); // what it shows changes on input, text changes and the clock only
    Timer2 = new TTimer(this);
    Timer2->SetInterval(1000);

    ImageList1 = new TImageList(this);
    // Starts empty. BuildMenus fills it one picture at a time, and the indexes kept by the menu
    // items follow the order of those additions.
    ImageList2 = new TImageList(this);

    ActionList1 = new TActionList(this);
    // Both actions must exist before BuildMenus, which passes them to N27 and N28.
    Proverka = new TAction(QStringLiteral("Проверить..."), this);
    NetProverka = new TAction(QStringLiteral("Убрать выделение"), this);
    ActionList1->Add(Proverka);
    ActionList1->Add(NetProverka);
}
