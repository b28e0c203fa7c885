// The Edit menu's clipboard and undo commands with their toolbar buttons, and
// the Insert menu's date and time and text from file.
#include "EditorFixture.h"

#include "editor/logic/InsertedText.h"

namespace {

// The length is passed explicitly for "a\0b" because a QByteArray built from a bare char pointer
// stops at the first zero byte, and the case would then test only "a".
TEST(InsertedTextRules, BytesBecomeWindows1251CharactersWithoutZeros)
{
    EXPECT_EQ(editor::BytesAsText(QByteArray("xyz")), "xyz");
    EXPECT_EQ(editor::BytesAsText(QByteArray("a\0b", 3)), "ab");
    EXPECT_EQ(editor::BytesAsText(QByteArray("\xcf\xf0\xe8\r\n")), QStringLiteral("При\r\n"));
    EXPECT_EQ(editor::BytesAsText(QByteArray()), "");
    EXPECT_EQ(editor::DateTimeStamp("14:05:09", "14.12.2024"), "14:05:09 14.12.2024");
}

// Every test here starts with the editor already running, so Form1 and memo1 can be used from the
// first line.
class EditorEdit : public EditorTest {
protected:
    void SetUp() override { StartWithGeometry(); }
    QString Text() const { return Form1->memo1->Text(); }
};

TEST_F(EditorEdit, ClipboardCommandsFromMenuAndToolbar)
{
    using Run = std::function<void()>;
    // Both routes to the commands run through the same steps, so a menu item and its button cannot
    // drift apart unnoticed. The lambdas capture nothing and look up Form1 when they are called.
    const struct {
        const char *name;
        Run cut, copy, paste;
    } ways[] = {
        {"menu", [] { Choose(Form1->Cut1); }, [] { Choose(Form1->Copy1); }, [] { Choose(Form1->Paste1); }},
        {"toolbar", [] { Form1->ToolButton8->Click(); }, [] { Form1->ToolButton9->Click(); },
         [] { Form1->ToolButton10->Click(); }},
    };
    for (const auto &w : ways) {
        SetDocument("one two", 0, 3);
        // A known old value shows that the copy really replaced the clipboard's content.
        services->clipboard = "old";
        w.copy();
        EXPECT_EQ(services->clipboard, "one") << w.name;
        EXPECT_EQ(Text(), "one two") << w.name;

        // Characters 4 to 6 are "two"; the space before it stays behind after the cut.
        Form1->memo1->SetSelStart(4);
        Form1->memo1->SetSelLength(3);
        w.cut();
        EXPECT_EQ(services->clipboard, "two") << w.name;
        EXPECT_EQ(Text(), "one ") << w.name;

        Form1->memo1->SetSelStart(0);
        w.paste();
        EXPECT_EQ(Text(), "twoone ") << w.name;
    }
}

TEST_F(EditorEdit, SelectAllAndUndo)
{
    SetDocument("abc\r\ndef", 2);
    Choose(Form1->Selectall1);
    EXPECT_EQ(Form1->memo1->SelStart(), 0);
    // A line break counts as two characters, so the length is 3 + 2 + 3 = 8, and 8 is also the
    // caret position at the very end.
    EXPECT_EQ(Form1->memo1->SelLength(), 8);

    Form1->memo1->SetSelStart(8);
    Type(Form1->memo1, "g");
    ASSERT_EQ(Text(), "abc\r\ndefg");
    Form1->ToolButton29->Click(); // bound to Undo
    // One undo takes back only the typed letter, not the text the document was set to.
    EXPECT_EQ(Text(), "abc\r\ndef");
}

TEST_F(EditorEdit, DateAndTimeAppendsAtTheEndKeepingTheFormatting)
{
    for (const QString &start : {QString(), QStringLiteral("abc")}) {
        SetDocument(start, 0); // the caret at the start: the stamp still goes to the end
        if (!start.isEmpty()) {
            Form1->memo1->SetSelLength(1);
            Form1->memo1->SelAttributes().SetStyle(plat::fsBold);
            Form1->memo1->SetSelStart(0);
        }
        // The clock may move on during the click, so the stamp is taken on both sides of it and
        // either one is accepted.
        const QString before = editor::DateTimeStamp(plat::TimeToStr(), plat::DateToStr());
        Form1->ToolButton27->Click();
        const QString after = editor::DateTimeStamp(plat::TimeToStr(), plat::DateToStr());
        EXPECT_TRUE(Text() == start + before || Text() == start + after) << Text().toStdString();
        EXPECT_TRUE(Form1->memo1->Modified());
        if (!start.isEmpty()) {
            // The first character was made bold before the click; reading it again shows that the
            // append did not rebuild the text without its formatting. An empty document has no
            // such character to check.
            Form1->memo1->SetSelStart(0);
            Form1->memo1->SetSelLength(1);
            EXPECT_EQ(Form1->memo1->SelAttributes().Style(), plat::fsBold);
        }
    }
    EXPECT_EQ(Form1->DocumentName, QStringLiteral("Новый"));
}

TEST_F(EditorEdit, TextFromFileAppendsTheFileBytes)
{
    const struct {
        const char *name;
        QByteArray bytes;
        QString text; // the document "start" afterwards
    } cases[] = {
        {"empty file", QByteArray(), "start"},
        {"three bytes", "xyz", "startxyz"},
        {"zero byte dropped", QByteArray("a\0b", 3), "startab"},
        {"Windows-1251 bytes, line breaks", "\xcf\xf0\xe8\r\n{\\rtf1}", QStringLiteral("startПри\r\n{\\rtf1}")},
    };
    for (const auto &c : cases) {
        WriteFile("inserted.bin", c.bytes);
        // The caret stands inside "start", yet the expected texts have the bytes at the end. RTF
        // markup in the file arrives as plain characters and is not interpreted.
        SetDocument("start", 2);
        services->QueueFile(Path("inserted.bin"));
        Form1->ToolButton30->Click();
        EXPECT_EQ(Text(), c.text) << c.name;
    }
    EXPECT_TRUE(services->errors.isEmpty());
}

TEST_F(EditorEdit, TextFromFileCancelledOrUnreadable)
{
    SetDocument("start", 0);
    services->QueueCancel();
    Choose(Form1->N5);
    EXPECT_EQ(Text(), "start");
    EXPECT_TRUE(services->errors.isEmpty());

    // The answer names a file that was not created, so the read fails after the dialog was
    // accepted; the error is reported and the document stays as it was.
    services->QueueFile(Path("missing.bin"));
    Choose(Form1->N5);
    EXPECT_EQ(Text(), "start");
    EXPECT_EQ(services->errors, QStringList{"File not found."});
}

} // namespace
