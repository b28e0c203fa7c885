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

} // namespace
