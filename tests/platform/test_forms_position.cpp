// Where a form shows: centred on the screen, at each showing.
#include "platform/Application.h"
#include "support/ScriptedServices.h"

#include <QGuiApplication>
#include <QScreen>
#include <gtest/gtest.h>

using namespace plat;
using plat::test::FormTest;

namespace {

using FormPosition = FormTest;

TEST_F(FormPosition, ScreenCenterCentresTheFormOnTheScreenAtEachShowing)
{
    TForm *main = nullptr;
    TForm *form = nullptr;
    app.CreateForm(main);
    app.CreateForm(form);
    main->SetBounds(0, 0, 300, 200);
    form->SetBounds(5, 7, 200, 100);
    form->SetPosition(poScreenCenter);
    // The available geometry leaves out areas such as task bars, and its origin need not be 0,
    // hence area.x() and area.y() below. On an area 1000 wide starting at 0, left is (1000 - 200)
    // / 2 = 400.
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    const int left = area.x() + (area.width() - 200) / 2;
    const int top = area.y() + (area.height() - 100) / 2;

    form->Show();
    EXPECT_EQ(form->Left(), left);
    EXPECT_EQ(form->Top(), top);
    EXPECT_EQ(form->Width(), 200);

    form->Hide();
    // Moved away while hidden, so only a fresh centring can pass the checks inside ShowModal.
    form->SetLeft(0);
    services->QueueModal([&](TForm &) {
        EXPECT_EQ(form->Left(), left);
        EXPECT_EQ(form->Top(), top);
    });
    form->ShowModal();
}

} // namespace
