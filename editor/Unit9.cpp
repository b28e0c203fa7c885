/*
 * Edits a word list in memory and keeps it in a dictionary file under the program folder.
 * Activation reads the file into ListBox1, the add and delete buttons change only that list, and
 * the closing button writes it back whole. A timer derives the count label from the list, so the
 * editing code never updates it. AppendEntry does its own load, add and save, and needs no earlier
 * activation.
 */
#include "Unit9.h"

#include "editor/logic/Dictionary.h"
#include "platform/Codec.h"
#include "platform/Icons.h"
#include "platform/SysUtils.h"
#include "platform/TextFile.h"

using namespace plat;

TForm9 *Form9 = nullptr;

TForm9::TForm9(QWidget *parent) : TForm(parent)
{
    setObjectName(QStringLiteral("Form9"));
    SetCaption(QStringLiteral("Словарь"));
    SetPosition(poMainFormCenter);
    SetBorderStyle(bsToolWindow);
    SetBorderIcons(0); // no system menu and no close box: "Х" closes the window
    SetClientWidth(232);
    SetClientHeight(326);

    auto *client = new QWidget(this);
    setCentralWidget(client);

    ListBox1 = new TListBox(client);
    ListBox1->setObjectName(QStringLiteral("ListBox1"));
    ListBox1->setAccessibleName(QStringLiteral("Словарь"));
    ListBox1->setFrameShape(QFrame::NoFrame);
    ListBox1->SetColor(clWhite);
    ListBox1->setGeometry(8, 8, 217, 233);

    Edit1 = new TEdit(client);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setAccessibleName(QStringLiteral("Новое слово"));
    Edit1->setGeometry(7, 248, 218, 21);

    // Matches what Timer1Timer builds for an empty list, so the first tick leaves it alone if
    // nothing has been loaded.
    Label1 = new TLabel(QStringLiteral("Всего 0 слов."), client);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->move(8, 274);

    BitBtn2 = new TBitBtn(QStringLiteral("Добавить"), client);
    BitBtn2->SetGlyph(StockIcon(QStringLiteral("list-add")));
    BitBtn2->setGeometry(8, 294, 91, 25);
    BitBtn3 = new TBitBtn(QStringLiteral("Удалить"), client);
    BitBtn3->SetGlyph(StockIcon(QStringLiteral("list-remove")));
    BitBtn3->setGeometry(104, 294, 89, 25);
    BitBtn1 = new TBitBtn(QStringLiteral("Х"), client);
    BitBtn1->setAccessibleName(QStringLiteral("Закрыть"));
    QFont kha = PixelFont(QStringLiteral("MS Sans Serif"), 16);
    kha.setBold(true);
    BitBtn1->setFont(kha);
    BitBtn1->setGeometry(200, 294, 25, 25);

    Timer1 = new TTimer(this, 10);
    // The count changes only through the buttons, the window's showing and
    // an entry added from the main window, all of which wake the timer.
    Timer1->SetSleepsWhenIdle(true);

    OnActivate = [this](QObject *s) { FormActivate(s); };
    BitBtn1->OnClick = [this](QObject *s) { BitBtn1Click(s); };
    BitBtn2->OnClick = [this](QObject *s) { BitBtn2Click(s); };
    BitBtn3->OnClick = [this](QObject *s) { BitBtn3Click(s); };
    Timer1->OnTimer = [this](QObject *s) { Timer1Timer(s); };
}

// The file is read before Assign, so a failed read leaves the old list in place. The folder and
// the file name are joined as they are, with no separator added.
void TForm9::LoadList(const QString &folder)
{
    const QByteArray bytes = ReadFileForLoad(folder + QLatin1String(editor::kDictionaryFileName));
    ListBox1->Items().Assign(editor::DictionaryEntries(DecodePlainText(bytes).text));
}

// Each entry ends in CR LF, so "a" and "b" become "a\r\nb\r\n". DictionaryEntries adds nothing
// after the final break, so loading gives two entries again.
void TForm9::SaveList(const QString &folder)
{
    const QString text = editor::DictionaryFileText(ListBox1->Items().ToList());
    WriteFileForSave(folder + QLatin1String(editor::kDictionaryFileName),
                     EncodePlainText(text, TextEncoding::Cp1251));
}

void TForm9::FormActivate(QObject *)
{
    SetPosition(poMainFormCenter);
    // Stored before the load, so BitBtn1Click has the folder even when LoadList raises.
    folder_ = ProgramFolder();
    LoadList(folder_); // a missing file stops the activation here
    // Emptied first so that the box holds only the clipboard text after the paste.
    Edit1->SetText(QString());
    Edit1->PasteFromClipboard();
}

void TForm9::BitBtn2Click(QObject *)
{
    ListBox1->Items().Add(Edit1->Text());
    Edit1->SetText(QString());
}

void TForm9::BitBtn3Click(QObject *) { ListBox1->Items().Delete(ListBox1->ItemIndex()); }

void TForm9::BitBtn1Click(QObject *)
{
    // Saving comes before Close, so an error raised by the write leaves the window open with its
    // list. The fallback covers a folder_ that activation has not yet filled.
    SaveList(folder_.isEmpty() ? ProgramFolder() : folder_);
    Close();
}

void TForm9::Timer1Timer(QObject *)
{
    const QString text = QStringLiteral("Всего %1 слов.").arg(ListBox1->Items().Count());
    // The comparison spares the label an update on ticks where the count is the same.
    if (Label1->Caption() != text)
        Label1->SetCaption(text);
}

void TForm9::AppendEntry(const QString &entry)
{
    // A local folder is used, so folder_ keeps the value from the last activation. Loading first
    // means the entry joins what the file holds now: two stored entries become three.
    const QString folder = ProgramFolder();
    LoadList(folder);
    ListBox1->Items().Add(entry);
    SaveList(folder);
}
