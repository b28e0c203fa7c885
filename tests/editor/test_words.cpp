// The word-editor page and the dictionary window: refresh, marking and
// unmarking, the page's font and plain-text save, adding to the dictionary,
// and the window's list with its buttons.
#include "EditorFixture.h"

#include "platform/Codec.h"

#include <QTextCursor>

using plat::fsBold;
using plat::fsUnderline;

namespace {

// Tests of the word page work on Memo3 and on Bin/book.txt in the test's own folder. A test writes
// the dictionary's bytes, sets the page's text, triggers a menu item or button, and then checks
// colours and styles, the file's bytes or the recorded errors. The dictionary window's tests reuse
// the same helpers and run their steps in a script while the window is shown. The expected bytes
// matter as much as the text, because files are read and written in Windows-1251 or UTF-8.
class WordPage : public EditorTest {
protected:
    void SetUp() override { StartWithGeometry(); }

    // The bytes are stored as given, so the caller picks the encoding and the line ends. The
    // folder is made here because a fresh test folder has no Bin; some tests rely on that.
    void WriteDictionary(const QByteArray &bytes)
    {
        QDir(folder.path()).mkpath(QStringLiteral("Bin"));
        WriteFile(QStringLiteral("Bin/book.txt"), bytes);
    }
    QByteArray Dictionary() const { return ReadFile(QStringLiteral("Bin/book.txt")); }

    static plat::TRichEdit *Page() { return Form1->Memo3; }

    // The colour and style of Memo3's characters [start, start + length).
    struct Look {
        plat::TColor color;
        int style;
    };
    // Reads the look by selecting the range, so it moves the page's selection. A test that checks
    // the selection has to do so before calling this or Marked.
    static Look LookAt(int start, int length)
    {
        Page()->SetSelStart(start);
        Page()->SetSelLength(length);
        return {Page()->SelAttributes().Color(), Page()->SelAttributes().Style()};
    }
    // A mark is grey and underlined at once; either of them alone does not count.
    static bool Marked(int start, int length)
    {
        const Look look = LookAt(start, length);
        return look.color == plat::clGray && (look.style & fsUnderline);
    }
};

TEST_F(WordPage, RefreshCopiesTheDocumentAsPlainText)
{
    SetDocument("первая\r\nвторая", 0, 6);
    Form1->memo1->SelAttributes().SetStyle(fsBold);
    // The flag is cleared after the bold style was set, so a later true could only come from the
    // refresh.
    Form1->memo1->SetModified(false);
    Page()->SetText("старое");
    Form1->SpeedButton8->click();
    EXPECT_EQ(Page()->Text(), "первая\r\nвторая");
    EXPECT_EQ(LookAt(0, 6).style, 0);
    EXPECT_FALSE(Form1->memo1->Modified());
    EXPECT_EQ(Form1->Caption(), "Velmirant Text Editor 3 - Новый");
}

TEST_F(WordPage, MarkingMarksEveryFramedWordAsOneStep)
{
    WriteDictionary(plat::ToCp1251(QStringLiteral("дом\r\n\r\nкот\r\n")));
    // CR LF takes positions 24 and 25, so the second line starts at 26. The empty line in the
    // dictionary above must not mark anything by itself.
    Page()->SetText("мой дом. ДОМ (домик) кот\r\nдом кот");
    Page()->SetSelStart(1);
    Choose(Form1->N27);
    EXPECT_TRUE(services->errors.isEmpty());
    EXPECT_TRUE(Marked(4, 3));   // "дом."
    EXPECT_FALSE(Marked(9, 3));  // capitals
    EXPECT_TRUE(Marked(14, 3));  // "(дом" of "(домик"
    EXPECT_FALSE(Marked(17, 2)); // the rest of "домик"
    EXPECT_FALSE(Marked(21, 3)); // "кот" right before CR LF
    EXPECT_FALSE(Marked(26, 3)); // "дом" after CR LF
    EXPECT_TRUE(Marked(30, 3));  // "кот" at the end of the text
    EXPECT_FALSE(Marked(0, 3));
}

TEST_F(WordPage, MarkingLeavesTheLastRangeSelectedAndUndoesAsOneStep)
{
    WriteDictionary("cat\r\ndog\r\n");
    Page()->SetText("dog cat dog");
    // The caret stands inside the first "dog", yet that word is marked too: marking covers the
    // whole text, not just what follows the caret.
    Page()->SetSelStart(2);
    Form1->SpeedButton11->click();
    // Kind 1, words in file order: "cat" at 4, then "dog" at 0 and 8.
    EXPECT_EQ(Page()->SelStart(), 8);
    // The selection is checked first, since Marked selects other ranges.
    EXPECT_EQ(Page()->SelLength(), 3);
    EXPECT_TRUE(Marked(0, 3));
    EXPECT_TRUE(Marked(4, 3));
    // A single undo has to take back all three marks, though they come from two dictionary words.
    Page()->document()->undo();
    EXPECT_FALSE(Marked(0, 3));
    EXPECT_FALSE(Marked(4, 3));
    EXPECT_FALSE(Marked(8, 3));
}

TEST_F(WordPage, LongTextsShowProgressAndMarkTheSame)
{
    WriteDictionary("cat\r\ndog\r\n");
    Page()->SetText("dog cat dog");
    // The threshold is lowered below the text's 11 characters, which brings in the progress
    // display without a really long text.
    Form1->MarkingProgressFrom = 5; // this text counts as long
    Choose(Form1->N27);
    EXPECT_EQ(services->progress, QStringList{"Проверка..."});
    ASSERT_FALSE(services->progressSteps.empty());
    // The last step reported is 100, so the display ends full; the assertion above keeps back()
    // off an empty list.
    EXPECT_EQ(services->progressSteps.back(), 100);
    EXPECT_TRUE(Marked(0, 3));
    EXPECT_TRUE(Marked(4, 3));
    EXPECT_TRUE(Marked(8, 3));
    Page()->document()->undo();
    EXPECT_FALSE(Marked(4, 3));
}

TEST_F(WordPage, NothingToMarkKeepsTheSelection)
{
    WriteDictionary("cat\r\n");
    Page()->SetText("dog dog");
    // A selection of three characters from 2, across both words, shows that its start and length
    // both survive when no word matches.
    Page()->SetSelStart(2);
    Page()->SetSelLength(3);
    Choose(Form1->N27);
    EXPECT_EQ(Page()->SelStart(), 2);
    EXPECT_EQ(Page()->SelLength(), 3);
}

TEST_F(WordPage, UnmarkingRestoresTheFontColourAndKeepsOtherStyles)
{
    WriteDictionary("cat\r\n");
    Page()->SetText("a cat and a cat");
    // Called only to select the first "cat"; the style on the next line goes to that selection.
    LookAt(2, 3);
    Page()->SelAttributes().SetStyle(fsBold | fsUnderline); // underlined before marking
    Choose(Form1->N27);
    EXPECT_TRUE(Marked(2, 3));
    EXPECT_TRUE(LookAt(2, 3).style & fsBold);

    Form1->SpeedButton10->click();
    // The words stand at 2 and 12. The first was underlined before marking and loses that
    // underline as well: unmarking cannot tell it from its own. Bold stays.
    for (int start : {2, 12}) {
        const Look look = LookAt(start, 3);
        // The colours are compared after conversion, not as raw TColor values, so two values that
        // mean the same colour count as equal.
        EXPECT_EQ(plat::ColorFromTColor(look.color), plat::ColorFromTColor(Page()->FontColor())) << start;
        EXPECT_FALSE(look.style & fsUnderline) << start;
    }
    EXPECT_TRUE(LookAt(2, 3).style & fsBold);

    // Unmarking also goes through the action of its menu item.
    Choose(Form1->N27);
    Choose(Form1->N28);
    EXPECT_FALSE(Marked(12, 3));
}

TEST_F(WordPage, MissingDictionaryOrFolderShowsTheErrorAndMarksNothing)
{
    Page()->SetText("дом");
    Choose(Form1->N27); // no Bin folder at all
    ASSERT_EQ(services->errors.size(), 1);
    EXPECT_FALSE(Marked(0, 3));

    // With the folder there but no file in it, the message is a fixed one; the errors pile up in
    // one list, so the second one is at index 1.
    QDir(folder.path()).mkpath(QStringLiteral("Bin"));
    Form1->SpeedButton11->click();
    ASSERT_EQ(services->errors.size(), 2);
    EXPECT_EQ(services->errors[1], "File not found.");
    EXPECT_FALSE(Marked(0, 3));
}

TEST_F(WordPage, DictionaryInUtf8IsReadAsUtf8)
{
    // The entry ends in a bare LF and its letters take two bytes each; read as Windows-1251 it
    // would become six other characters and match nothing.
    WriteDictionary(QStringLiteral("дом\n").toUtf8());
    Page()->SetText("мой дом");
    Choose(Form1->N27);
    EXPECT_TRUE(Marked(4, 3));
}

TEST_F(WordPage, FontComesFromTheSharedFontDialogAndSetsTheUnmarkColour)
{
    WriteDictionary("cat\r\n");
    Page()->SetText("a cat");
    QFont chosen(QStringLiteral("Tahoma"));
    chosen.setPointSize(14);
    // The queued answer carries a colour besides the font, and both must reach the page.
    services->QueueFont(chosen, plat::clNavy);
    Form1->SpeedButton888->click();
    EXPECT_EQ(services->fontDialogs, 1);
    EXPECT_EQ(Page()->Font().family(), "Tahoma");
    EXPECT_EQ(Page()->Font().pointSize(), 14);
    EXPECT_EQ(Page()->FontColor(), plat::clNavy);
    EXPECT_EQ(Form1->FontDialog1->Font().family(), "Tahoma"); // the next showing starts from it

    // Marking turns the word grey and unmarking has to bring back the navy chosen in the dialog,
    // not a fixed black.
    Choose(Form1->N27);
    Choose(Form1->N28);
    EXPECT_EQ(LookAt(2, 3).color, plat::clNavy);

    services->QueueFontCancel();
    Form1->SpeedButton888->click();
    EXPECT_EQ(Page()->Font().family(), "Tahoma");
}

// The name picked in the dialog and the name the file must then have on disk.
struct SaveCase {
    const char *chosen;
    const char *written;
};

class WordPageSave : public WordPage, public ::testing::WithParamInterface<SaveCase> {};

// Run once for each SaveCase, each time with a fresh fixture and so an empty folder.
TEST_P(WordPageSave, AppendsTxtOnlyWhenMissing)
{
    // The button is on the page, so the page shows, laid out at its width.
    Form1->PageControl1->SetActivePage(Form1->TabSheet2);
    Page()->SetText("одна строка\r\nдругая");
    services->QueueFile(Path(GetParam().chosen));
    Form1->SpeedButton9->click();
    EXPECT_TRUE(services->errors.isEmpty());
    // The text has no final line break, but the file ends with CR LF. The break between the two
    // lines is the only other one, so wrapping on the page adds none.
    EXPECT_EQ(ReadFile(GetParam().written), plat::ToCp1251(QStringLiteral("одна строка\r\nдругая\r\n")));
    // Exactly one file may start with "notes"; a second one under the name without the extension
    // would be found here.
    EXPECT_EQ(QDir(folder.path()).entryList({"notes*"}, QDir::Files).size(), 1);
}

// "notes.TXT" already has the extension, as case does not matter. "notes.rtf" has another one,
// which is kept and followed by .txt.
INSTANTIATE_TEST_SUITE_P(Names, WordPageSave,
                         ::testing::Values(SaveCase{"notes", "notes.txt"}, SaveCase{"notes.txt", "notes.txt"},
                                           SaveCase{"notes.TXT", "notes.TXT"}, SaveCase{"notes.rtf", "notes.rtf.txt"}));

TEST_F(WordPage, SaveTouchesNothingElseAndRemembersTheName)
{
    // The main document gets an unsaved change first, so that saving the page can be seen to leave
    // its modified flag, caption and file name alone.
    Type(Form1->memo1, "документ");
    Page()->SetText("слово");
    services->QueueFile(Path("notes"));
    Form1->SpeedButton9->click();
    ASSERT_EQ(services->fileRequests.size(), 1u);
    EXPECT_TRUE(services->fileRequests[0].save);
    EXPECT_EQ(services->fileRequests[0].filter, "Текст|*.txt");
    EXPECT_EQ(services->fileRequests[0].fileName, "");
    EXPECT_EQ(Form1->Caption(), "Velmirant Text Editor 3 - Новый");
    EXPECT_TRUE(Form1->memo1->Modified());
    EXPECT_EQ(Form1->SaveDialog1->FileName(), "");

    services->QueueCancel();
    Form1->SpeedButton9->click();
    // The dialog offers the name as it was picked, without the .txt added for the file. The
    // cancelled save leaves the earlier file as it is.
    EXPECT_EQ(services->fileRequests[1].fileName, Path("notes"));
    EXPECT_EQ(ReadFile("notes.txt"), plat::ToCp1251(QStringLiteral("слово\r\n")));
}

TEST_F(WordPage, SaveToAnUnwritablePlaceShowsTheCreateError)
{
    Page()->SetText("слово");
    // The folder "missing" does not exist, so the file cannot be created there.
    services->QueueFile(Path("missing/notes"));
    Form1->SpeedButton9->click();
    ASSERT_EQ(services->errors.size(), 1);
    EXPECT_TRUE(services->errors[0].startsWith("Cannot create file")) << services->errors[0].toStdString();
    EXPECT_EQ(Page()->Text(), "слово");
}

TEST_F(WordPage, AddAppendsTheSelectionAndLeavesItOnTheClipboard)
{
    // The last entry has no line break, so the new word must not run into "кот". The file is given
    // in UTF-8 and comes back in Windows-1251, which can hold all its letters.
    WriteDictionary("дом\r\nкот");
    Page()->SetText("мой мир\r\nновый");
    Page()->SetSelStart(4);
    Page()->SetSelLength(3);
    Choose(Form1->N29);
    EXPECT_EQ(Dictionary(), plat::ToCp1251(QStringLiteral("дом\r\nкот\r\nмир\r\n")));
    EXPECT_EQ(services->clipboard, "мир");
    EXPECT_FALSE(Form9->Visible());

    // A selection over two lines is one entry holding CR LF: two lines in the file.
    Page()->SetSelStart(4);
    // Eight characters from 4 are "мир", CR LF and "нов". "мир" is then in the file twice, as
    // adding does not look for duplicates.
    Page()->SetSelLength(8);
    Form1->SpeedButton12->click();
    EXPECT_EQ(Dictionary(), plat::ToCp1251(QStringLiteral("дом\r\nкот\r\nмир\r\nмир\r\nнов\r\n")));
}

TEST_F(WordPage, AddWithoutSelectionTakesTheClipboardOrNothing)
{
    WriteDictionary("дом\r\n");
    Page()->SetText("текст");
    services->clipboard = "сад";
    Choose(Form1->N29);
    EXPECT_EQ(Dictionary(), plat::ToCp1251(QStringLiteral("дом\r\nсад\r\n")));

    // With neither a selection nor clipboard text the file must stay the same to the byte, without
    // an empty entry and without an error.
    services->clipboard.clear();
    Choose(Form1->N29);
    EXPECT_EQ(Dictionary(), plat::ToCp1251(QStringLiteral("дом\r\nсад\r\n")));
    EXPECT_TRUE(services->errors.isEmpty());
}

TEST_F(WordPage, AddKeepsEverythingWhenTheDictionaryCannotBeReadOrWritten)
{
    Page()->SetText("мир");
    Page()->SelectAll();
    Choose(Form1->N29); // no dictionary
    ASSERT_EQ(services->errors.size(), 1);
    EXPECT_TRUE(services->errors[0].startsWith("Cannot open file")) << services->errors[0].toStdString();
    // The selection reaches the clipboard even though the dictionary cannot be opened, and the
    // failed read must not leave a new file behind.
    EXPECT_EQ(services->clipboard, "мир");
    EXPECT_FALSE(QFile::exists(Path("Bin/book.txt")));

    // A dictionary that reads but cannot be replaced: a link to a file of a
    // read-only file system.
    QDir(folder.path()).mkpath(QStringLiteral("Bin"));
    // Asserted because without the link the file would just be missing again and the failing write
    // would never be reached.
    ASSERT_TRUE(QFile::link(QStringLiteral("/proc/version"), Path("Bin/book.txt")));
    Choose(Form1->N29);
    ASSERT_EQ(services->errors.size(), 2);
    EXPECT_TRUE(services->errors[1].startsWith("Cannot create file")) << services->errors[1].toStdString();
}

// --- the dictionary window ----------------------------------------------------

class DictionaryWindow : public WordPage {
protected:
    // Shows the window from the main menu and runs script while it is shown.
    void ShowDictionary(std::function<void()> script)
    {
        // Queued before the menu item is chosen, as the window opens and runs the script inside
        // Choose.
        services->QueueModal([script](plat::TForm &) { script(); });
        Choose(Form1->N30);
    }
    static QStringList Entries() { return Form9->ListBox1->Items().ToList(); }
};

TEST_F(DictionaryWindow, ShowsTheListCountAndClipboardAndWritesBackOnX)
{
    // LF and CR LF both end a line and the empty line is an entry of its own, so there are four
    // entries. Of the clipboard's two lines only the first goes to the edit box.
    WriteDictionary("дом\nкот\r\n\r\nмир");
    services->clipboard = "сад\r\nвторая строка";
    ShowDictionary([] {
        EXPECT_TRUE(Form9->InModalState());
        EXPECT_EQ(Entries(), (QStringList{"дом", "кот", "", "мир"}));
        EXPECT_EQ(Form9->Edit1->Text(), "сад");
        // The count is refreshed by the timer, so its handler is called by hand before each look
        // at the label.
        Form9->Timer1Timer(Form9);
        EXPECT_EQ(Form9->Label1->Caption(), "Всего 4 слов.");

        // From four entries, "сад" makes five and the empty one six; deleting the first leaves
        // five, and deleting with index -1 changes nothing. The file below holds these five in the
        // same order, all ended with CR LF.
        Form9->BitBtn2->click(); // "Добавить"
        EXPECT_EQ(Form9->Edit1->Text(), "");
        Form9->BitBtn2->click(); // an empty entry
        Form9->ListBox1->SetItemIndex(0);
        Form9->BitBtn3->click(); // "Удалить"
        Form9->ListBox1->SetItemIndex(-1);
        Form9->BitBtn3->click(); // nothing selected: nothing happens
        Form9->Timer1Timer(Form9);
        EXPECT_EQ(Form9->Label1->Caption(), "Всего 5 слов.");
        Form9->BitBtn1->click(); // "Х"
        EXPECT_FALSE(Form9->InModalState());
    });
    EXPECT_EQ(services->modalForms, std::vector<QString>{"Словарь"});
    EXPECT_TRUE(services->errors.isEmpty());
    EXPECT_EQ(Dictionary(), plat::ToCp1251(QStringLiteral("кот\r\n\r\nмир\r\nсад\r\n\r\n")));
}

TEST_F(DictionaryWindow, ChangesWithoutXAreLostAtTheNextShowing)
{
    WriteDictionary(plat::ToCp1251(QStringLiteral("дом\r\n")));
    ShowDictionary([] {
        Form9->Edit1->SetText("кот");
        Form9->BitBtn2->click();
        // Close ends the showing without writing; only BitBtn1 saves the list. The next showing
        // reads the file again and so drops "кот".
        Form9->Close();
    });
    EXPECT_EQ(Dictionary(), plat::ToCp1251(QStringLiteral("дом\r\n")));
    ShowDictionary([] { EXPECT_EQ(Entries(), QStringList{"дом"}); });
}

TEST_F(DictionaryWindow, MissingFileKeepsTheListAndTheEditBox)
{
    WriteDictionary("дом\r\n");
    // This showing only loads the list, so that there is something to keep when the file is gone
    // the next time.
    ShowDictionary([] {});
    QFile::remove(Path("Bin/book.txt"));
    services->clipboard = "новое";
    ShowDictionary([] {
        EXPECT_EQ(Entries(), QStringList{"дом"});
        // The failed read also leaves the clipboard's text out of the edit box. The window opens
        // all the same, which the two recorded showings confirm.
        EXPECT_EQ(Form9->Edit1->Text(), "");
    });
    ASSERT_EQ(services->errors.size(), 1);
    EXPECT_TRUE(services->errors[0].startsWith("Cannot open file")) << services->errors[0].toStdString();
    EXPECT_EQ(services->modalForms.size(), 2u);
}

TEST_F(DictionaryWindow, UnwritableFileKeepsTheWindowOpen)
{
    WriteDictionary("дом\r\n");
    ShowDictionary([this] {
        // The folder vanishes after the list was loaded, so only the write on closing can fail.
        // Window and entries stay, and the user's changes are not lost with the error.
        QDir(Path("Bin")).removeRecursively();
        Form9->BitBtn1->click();
        EXPECT_TRUE(Form9->InModalState());
        EXPECT_EQ(Entries(), QStringList{"дом"});
        Form9->Close();
    });
    ASSERT_EQ(services->errors.size(), 1);
    EXPECT_TRUE(services->errors[0].startsWith("Cannot create file")) << services->errors[0].toStdString();
}

TEST_F(DictionaryWindow, WritesWindows1251OrWholeUtf8)
{
    WriteDictionary(QStringLiteral("дом\n").toUtf8()); // a UTF-8 file reads as UTF-8
    ShowDictionary([] {
        EXPECT_EQ(Entries(), QStringList{"дом"});
        Form9->BitBtn1->click();
    });
    // Reading UTF-8 does not make the file stay UTF-8: entries that fit Windows-1251 are written
    // in it.
    EXPECT_EQ(Dictionary(), plat::ToCp1251(QStringLiteral("дом\r\n")));

    ShowDictionary([] {
        // These characters do not exist in Windows-1251, so the whole file turns to UTF-8, "дом"
        // included; one file never mixes the two encodings.
        Form9->Edit1->SetText(QStringLiteral("日本"));
        Form9->BitBtn2->click();
        Form9->BitBtn1->click();
    });
    EXPECT_EQ(Dictionary(), QStringLiteral("дом\r\n日本\r\n").toUtf8());
}

} // namespace
