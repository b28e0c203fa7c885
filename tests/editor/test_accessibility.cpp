// Every window of the editor read as a screen reader does: no control that
// takes focus or can be pressed is without a name.
#include "EditorFixture.h"

#include "platform/Accessibility.h"
#include "support/AccessibilityWalk.h"

namespace {

class EditorAccessibility : public EditorTest {};

TEST_F(EditorAccessibility, EveryWindowNamesItsControls)
{
    plat::InstallAccessibleNames();
    Start();
    for (plat::TForm *form : std::initializer_list<plat::TForm *>{Form1, Form7, Form3, Form2, Form9}) {
        form->Show();
        const QStringList unnamed = plat::test::UnnamedControls(form);
        EXPECT_TRUE(unnamed.isEmpty()) << form->objectName().toStdString() << ": "
                                       << unnamed.join(", ").toStdString();
        if (form != Form1)
            form->Hide();
    }
}

} // namespace
