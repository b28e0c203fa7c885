// A form on a real X server (run by tests/e2e/run_no_window_manager.sh under
// Xvfb with no window manager; skipped on any other platform): the first
// activation does not wait for a frame that no window manager will draw.
#include "platform/Forms.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QWindow>
#include <gtest/gtest.h>

using namespace plat;

TEST(FormWithoutWindowManager, TheFirstActivationRunsAsTheWindowShows)
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        GTEST_SKIP() << "needs an X server";
    ASSERT_FALSE(detail::FramesExpected()) << "a window manager runs on this X server";
    TForm form;
    bool activated = false;
    form.OnActivate = [&](QObject *) { activated = true; };
    form.SetBounds(100, 100, 300, 200);
    form.Show();
    // Until the window is on the screen (events only: a timer of a second
    // that ran meanwhile would hide the fault, never show one that is not).
    QElapsedTimer clock;
    clock.start();
    while (!(form.windowHandle() && form.windowHandle()->isExposed()) && clock.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    ASSERT_TRUE(form.windowHandle() && form.windowHandle()->isExposed());
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
    EXPECT_TRUE(activated) << "the first activation waits " << clock.elapsed() << " ms and more for a frame";
}
