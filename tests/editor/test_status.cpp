// The status bar's text, the character count and their refresh.
#include "EditorFixture.h"

#include "editor/logic/StatusText.h"

namespace {

// The status line is checked as pure text formatting and then on the form, where tests set the
// text and selection and call the timer's handler themselves instead of waiting for it. The
// handler fills the status bar and the two captions of the popup menu.
TEST(StatusText, Format)
{
    EXPECT_EQ(editor::StatusText(0, 1, 1), QStringLiteral(" Всего строк: 0 Строки: 1 Столбцы: 1          "));
    EXPECT_EQ(editor::StatusText(120, 17, 305),
              QStringLiteral(" Всего строк: 120 Строки: 17 Столбцы: 305          "));
    EXPECT_EQ(editor::CharCountCaption("5"), QStringLiteral(" Всего 5 символов"));
}

class EditorStatus : public EditorTest {
protected:
    void SetUp() override { StartWithGeometry(); }
    QString Status() const { return Form1->StatusBar1->Panels(0).Text(); }
};

TEST_F(EditorStatus, ShowsCountLineAndColumnOfTheSelectionStart)
{
    const struct {
        QString text;
        int selStart, selLength;
        QString status;
    } cases[] = {
        {"", 0, 0, editor::StatusText(0, 1, 1)},
        {"abc", 3, 0, editor::StatusText(1, 1, 4)},
        {"abc\r\n", 5, 0, editor::StatusText(1, 2, 1)},
        {"ab\r\ncdef\r\ngh", 6, 3, editor::StatusText(3, 2, 3)},
    };
    for (const auto &c : cases) {
        Form1->memo1->SetText(c.text);
        Form1->memo1->SetSelStart(c.selStart);
        Form1->memo1->SetSelLength(c.selLength);
        Form1->Timer1Timer(Form1->Timer1);
        EXPECT_EQ(Status(), c.status) << c.text.toStdString();
    }
}

TEST_F(EditorStatus, PopupShowsTheCountAndThePreviousStatus)
{
    EXPECT_EQ(Form1->Edit2->Text(), "0"); // shown from the start
    Form1->memo1->SetText("abc\r\n");
    Form1->memo1->SetSelStart(5);
    Form1->Timer1Timer(Form1->Timer1);
    const QString first = Status();
    // The caret moves so that the second refresh gives a different status; N25 must then hold the
    // one from before, while the status bar shows the new one.
    Form1->memo1->SetSelStart(0);
    Form1->Timer1Timer(Form1->Timer1);
    EXPECT_EQ(Form1->N110->Caption(), QStringLiteral(" Всего 5 символов"));
    EXPECT_EQ(Form1->N25->Caption(), first);
    EXPECT_NE(Status(), first);
}

} // namespace
