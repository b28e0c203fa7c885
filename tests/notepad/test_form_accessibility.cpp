// Every window of the notepad read as a screen reader does: no control that
// takes focus or can be pressed is without a name.
#include "test_form_fixture.h"

#include "platform/Accessibility.h"
#include "support/AccessibilityWalk.h"

namespace {

class NotepadAccessibility : public NotepadTest {};

TEST_F(NotepadAccessibility, EveryWindowNamesItsControls)
{
    plat::InstallAccessibleNames();
    Start();
    for (plat::TForm *form : std::initializer_list<plat::TForm *>{Form1, Form3, Form4, Form5}) {
        form->Show();
        const QStringList unnamed = plat::test::UnnamedControls(form);
        EXPECT_TRUE(unnamed.isEmpty()) << form->objectName().toStdString() << ": "
                                       << unnamed.join(", ").toStdString();
        if (form != Form1)
            form->Hide();
    }
}

// The picture buttons of the frame and of the note window: each shows a
// picture and is read by its hint.
TEST_F(NotepadAccessibility, ToolBarButtonsShowAPictureAndAreNamedByTheirHint)
{
    Start();
    for (plat::TToolBar *bar : {Form1->ToolBar1, Form4->ToolBar1}) {
        ASSERT_GE(bar->ButtonCount(), 5);
        for (int i = 0; i < bar->ButtonCount(); ++i) {
            plat::TToolButton *b = bar->Buttons(i);
            SCOPED_TRACE(b->objectName().toStdString());
            EXPECT_FALSE(b->icon().isNull());
            EXPECT_FALSE(b->Hint().isEmpty());
            EXPECT_EQ(b->toolTip(), b->Hint());
            EXPECT_EQ(b->accessibleName(), b->Hint());
        }
    }
}

} // namespace
