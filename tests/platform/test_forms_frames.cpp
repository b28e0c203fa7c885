// Forms under a window frame: fixed borders keep their client size, and
// fixed status-bar panels do not make the window's minimum width.
#include "platform/Application.h"
#include "platform/Controls.h"
#include "platform/Controls_lists.h"
#include "support/ScriptedServices.h"

#include <gtest/gtest.h>

using namespace plat;
using plat::test::FormTest;

namespace {

using FrameTest = FormTest;

TEST_F(FrameTest, AFixedBorderKeepsTheClientSizeAskedForAndCannotBeDragged)
{
    TForm *form = nullptr;
    app.CreateForm(form);
    form->SetBorderStyle(bsSingle);
    form->SetBorderIcons(0);
    form->SetClientWidth(201);
    form->SetClientHeight(131);
    form->setCentralWidget(new QWidget(form));
    form->Show();
    EXPECT_EQ(form->ClientWidth(), 201);
    EXPECT_EQ(form->ClientHeight(), 131);
    EXPECT_EQ(form->minimumSize(), QSize(201, 131));
    EXPECT_EQ(form->maximumSize(), QSize(201, 131));
    EXPECT_FALSE(form->windowFlags() & Qt::WindowCloseButtonHint);

    form->SetBorderStyle(bsSizeable); // a sizeable border lets go again
    form->SetWidth(400);
    EXPECT_EQ(form->Width(), 400);
    EXPECT_LT(form->minimumSize().width(), 201);
}

TEST_F(FrameTest, FixedStatusPanelsDoNotHoldTheWindowWide)
{
    TForm *form = nullptr;
    app.CreateForm(form);
    auto *bar = new TStatusBar(form);
    bar->AddPanel(450);
    bar->AddPanel(50);
    form->setStatusBar(bar);
    form->SetWidth(300);
    form->SetHeight(200);
    form->Show();
    EXPECT_EQ(form->Width(), 300);
    EXPECT_LT(form->minimumSizeHint().width(), 300);
}

} // namespace
