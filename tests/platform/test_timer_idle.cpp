// A fast timer that sleeps while nothing it shows can change, and wakes on
// input, text changes and caret moves.
#include "platform/Controls.h"
#include "platform/TextControls.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <gtest/gtest.h>

using namespace plat;

namespace {

// Runs the event loop until done() holds or 5 s pass (a bound against a
// hang, not a speed check).
template <class F>
bool RunUntil(F done)
{
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return done();
}

class IdleTimer : public ::testing::Test {
protected:
    void SetUp() override
    {
        timer.SetInterval(10);
        timer.SetSleepsWhenIdle(true);
        timer.OnTimer = [this](QObject *) { ++ticks; };
        ASSERT_TRUE(RunUntil([&] { return timer.Sleeping(); }));
        ticks = 0;
    }
    // Ticks within 300 ms: a sleeping timer ticks only at a turn of the second.
    int TicksOver300Ms()
    {
        const int before = ticks;
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < 300)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        return ticks - before;
    }
    TTimer timer;
    int ticks = 0;
};

TEST_F(IdleTimer, SleepsAfterAQuietSpellAndStillTicksWithTheClock)
{
    EXPECT_LE(TicksOver300Ms(), 1);
    EXPECT_TRUE(RunUntil([&] { return ticks >= 1; })) << "the turn of the second";
    EXPECT_TRUE(timer.Sleeping());
}

TEST_F(IdleTimer, WakesOnAKeyATextChangeAndACaretMove)
{
    TMemo memo;
    memo.show();
    const std::function<void()> causes[] = {
        [&] {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_Shift, Qt::NoModifier);
            QApplication::sendEvent(&memo, &press);
        },
        [&] { memo.SetText(QStringLiteral("abc\r\ndef")); },
        [&] { memo.SetSelStart(5); },
        [&] { WakeIdleTimers(); },
    };
    int i = 0;
    for (const auto &cause : causes) {
        SCOPED_TRACE(i++);
        ASSERT_TRUE(RunUntil([&] { return timer.Sleeping(); }));
        cause();
        EXPECT_FALSE(timer.Sleeping());
        EXPECT_GE(TicksOver300Ms(), 5) << "ticking at its period again";
    }
}


// A clock label sized to its caption resizes on the ticks themselves; that is
// no cause to stay awake. A window's resize (wrapped lines change) is.
TEST_F(IdleTimer, SleepsThoughItsTicksResizeALabelAndWakesOnAWindowResize)
{
    QWidget window;
    auto *clock = new TLabel(QStringLiteral("0"), &window);
    window.resize(200, 100);
    window.show();
    timer.OnTimer = [&](QObject *) {
        ++ticks;
        clock->SetCaption(clock->Caption() == QStringLiteral("0") ? QStringLiteral("00:00:00 wide") : QStringLiteral("0"));
    };
    WakeIdleTimers();
    EXPECT_TRUE(RunUntil([&] { return timer.Sleeping(); })) << "kept awake by its own label";
    EXPECT_LE(TicksOver300Ms(), 1);

    window.resize(300, 120);
    EXPECT_FALSE(timer.Sleeping());
}

} // namespace
