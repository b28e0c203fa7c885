// The symbol table: its 256 characters, the preview, the font button and
// "Вставить", which appends the chosen character to the document's end.
#include "EditorFixture.h"

#include "platform/Controls.h"

#include <functional>

using namespace plat;

namespace {

class SymbolTable : public EditorTest {
protected:
    void SetUp() override { StartWithGeometry(); }

    // Opens the symbol table from the main toolbar; the script runs while it shows.
    void WithSymbols(const std::function<void()> &script)
    {
        services->QueueModal([script](TForm &) { script(); });
        Form1->ToolButton28->Click();
    }

    // A person's click on an item of the list.
    static void Pick(int index)
    {
        Form7->ListBox1->SetItemIndex(index);
        emit Form7->ListBox1->itemClicked(Form7->ListBox1->item(index));
    }
};

TEST_F(SymbolTable, ListHoldsTheCharacterOfEachByte)
{
    TListBox *list = Form7->ListBox1;
    ASSERT_EQ(list->Items().Count(), 256);
    EXPECT_EQ(list->Columns(), 8);
    const struct {
        int index;
        QString text;
    } cases[] = {
        {0, QString()},             // the character 0 ends the item
        {1, QString(QChar(1))},
        {32, " "},
        {65, "A"},
        {126, "~"},
        {0x88, QStringLiteral("€")},
        {0xA8, QStringLiteral("Ё")},
        {0xB7, QStringLiteral("·")},
        {192, QStringLiteral("А")},
        {255, QStringLiteral("я")},
    };
    for (const auto &c : cases)
        EXPECT_EQ(list->Items()[c.index], c.text) << c.index;
    for (int i = 1; i < 256; ++i)
        ASSERT_EQ(list->Items()[i].size(), 1) << i;
}

TEST_F(SymbolTable, OpensFromMenuAndToolbarAndClosesWithCancel)
{
    services->QueueModal([](TForm &form) {
        EXPECT_EQ(&form, Form7);
        Form7->BitBtn2->click(); // "Oтмена"
        EXPECT_FALSE(Form7->InModalState());
    });
    Choose(Form1->Symbols1);
    WithSymbols([] { EXPECT_TRUE(Form7->InModalState()); });
    EXPECT_EQ(services->modalForms, (std::vector<QString>{"Символы", "Символы"}));
    EXPECT_EQ(Form7->BitBtn2->Caption(), QStringLiteral("O") + QStringLiteral("тмена"))
        << "the first letter is the Latin O";
}

TEST_F(SymbolTable, ClickShowsTheCharacterInThePreview)
{
    WithSymbols([] {
        Pick(65);
        EXPECT_EQ(Form7->Panel1->Caption(), "A");
        EXPECT_EQ(Form7->Panel1->font().family(), "MS Sans Serif");
        Pick(192);
        EXPECT_EQ(Form7->Panel1->Caption(), QStringLiteral("А"));
    });
    // Hidden and shown again, the window keeps its choice.
    WithSymbols([] { EXPECT_EQ(Form7->ListBox1->ItemIndex(), 192); });
}

TEST_F(SymbolTable, InsertAppendsAtTheEndAndKeepsTheFormatting)
{
    TRichEdit *memo = Form1->memo1;
    SetDocument("xy", 0, 2);
    memo->SelAttributes().SetStyle(fsBold);
    memo->Paragraph().SetLeftIndent(20);
    memo->SetSelStart(1); // the caret between x and y
    memo->SetModified(false);

    WithSymbols([] {
        Pick(65);
        Form7->BitBtn1->click(); // "Вставить"
        Pick(0);                 // the empty item appends nothing
        Form7->BitBtn1->click();
        Pick(0xB9);
        Form7->BitBtn1->click();
        EXPECT_TRUE(Form7->InModalState()) << "the window stays open for more characters";
    });
    EXPECT_EQ(memo->Text(), QStringLiteral("xyA№"));
    EXPECT_TRUE(memo->Modified());
    memo->SetSelStart(0);
    memo->SetSelLength(4);
    EXPECT_EQ(memo->SelAttributes().Style(), fsBold) << "the document keeps its fonts";
    EXPECT_EQ(memo->Paragraph().LeftIndent(), 20) << "the document keeps its indents";
    EXPECT_TRUE(services->errors.isEmpty());
}

TEST_F(SymbolTable, InsertWithoutAChoiceReportsTheListIndexAndChangesNothing)
{
    SetDocument("xy", 1);
    Form1->memo1->SetModified(false);
    WithSymbols([] {
        Form7->BitBtn1->click();
        EXPECT_TRUE(Form7->InModalState());
    });
    // ")" sorts before ".", so the box adds no full stop.
    EXPECT_EQ(services->errors, QStringList{"List index out of bounds (-1)"});
    EXPECT_EQ(Form1->memo1->Text(), "xy");
    EXPECT_FALSE(Form1->memo1->Modified());
}

TEST_F(SymbolTable, FontButtonSetsListLabelAndPreviewName)
{
    QFont tahoma(QStringLiteral("Tahoma"));
    tahoma.setPointSize(20);
    services->QueueFont(tahoma);
    WithSymbols([] { Form7->BitBtn3->click(); });
    EXPECT_EQ(Form7->ListBox1->font().family(), "Tahoma");
    EXPECT_EQ(Form7->ListBox1->font().pointSize(), 20);
    EXPECT_EQ(Form7->Label1->Caption(), "Tahoma");
    EXPECT_EQ(Form7->Panel1->font().family(), "Tahoma");
    EXPECT_EQ(Form7->Panel1->font().pixelSize(), 53) << "the preview keeps its height";

    // Cancelled, the dialog's font applies all the same: the last confirmed one.
    services->QueueFontCancel();
    WithSymbols([] { Form7->BitBtn3->click(); });
    EXPECT_EQ(Form7->Label1->Caption(), "Tahoma");
    EXPECT_EQ(services->fontDialogs, 2);
}

TEST_F(SymbolTable, FontCancelledAtFirstUseGivesTheDialogsFirstFont)
{
    EXPECT_EQ(Form7->Label1->Caption(), "Arial");
    services->QueueFontCancel();
    WithSymbols([] { Form7->BitBtn3->click(); });
    EXPECT_EQ(Form7->ListBox1->font().family(), "MS Sans Serif");
    EXPECT_EQ(Form7->ListBox1->font().pixelSize(), 11);
    EXPECT_EQ(Form7->Label1->Caption(), "MS Sans Serif");
}

} // namespace
