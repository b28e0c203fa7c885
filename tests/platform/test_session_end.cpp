// The end of a session without a person: SIGTERM and SIGHUP reach the
// window thread through the layer's pipe, and the application keeps the
// program's work, ends modal loops and terminates.
#include "platform/Application.h"
#include "platform/Exceptions.h"
#include "platform/TerminationSignals.h"
#include "support/RecoveryCopies.h"
#include "support/ScriptedServices.h"

#include <QCoreApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QTimer>
#include <csignal>
#include <gtest/gtest.h>

using namespace plat;

namespace {

sig_atomic_t g_previousRan = 0;
extern "C" void PreviousHandler(int) { g_previousRan = 1; }

} // namespace

TEST(TerminationSignals, TermAndHupReachTheWindowThreadAndThePreviousHandlersComeBack)
{
    struct sigaction previous {};
    previous.sa_handler = PreviousHandler;
    sigemptyset(&previous.sa_mask);
    struct sigaction oldTerm {}, oldHup {};
    ::sigaction(SIGTERM, &previous, &oldTerm);
    ::sigaction(SIGHUP, &previous, &oldHup);
    {
        std::vector<int> heard;
        TerminationSignals watch([&](int signal) { heard.push_back(signal); });
        ASSERT_TRUE(watch.Watching());
        ::raise(SIGTERM);
        ASSERT_TRUE(test::WaitUntil([&] { return !heard.empty(); }));
        ::raise(SIGHUP);
        ASSERT_TRUE(test::WaitUntil([&] { return heard.size() == 2; }));
        EXPECT_EQ(heard, (std::vector<int>{SIGTERM, SIGHUP}));
        EXPECT_EQ(g_previousRan, 0);
        // One watcher at a time.
        TerminationSignals second([](int) {});
        EXPECT_FALSE(second.Watching());
    }
    ::raise(SIGHUP);
    EXPECT_EQ(g_previousRan, 1);
    ::sigaction(SIGTERM, &oldTerm, nullptr);
    ::sigaction(SIGHUP, &oldHup, nullptr);
}

class SessionEndTest : public test::FormTest {};

TEST_F(SessionEndTest, ASignalKeepsTheWorkAndEndsTheProgramWithoutABox)
{
    TForm *main = nullptr;
    app.CreateForm(main);
    int kept = 0;
    app.OnEndSession = [&] {
        ++kept;
        throw EInOutError(ioDiskFull); // no one can answer a box now
    };
    app.WatchEndOfSession();
    ::raise(SIGTERM);
    ASSERT_TRUE(test::WaitUntil([&] { return app.Terminated(); }));
    ::raise(SIGHUP); // a second signal does the work no second time
    test::WaitUntil([] { return false; }, 100);
    EXPECT_EQ(kept, 1);
    EXPECT_TRUE(app.EndingSession());
    EXPECT_TRUE(services->errors.isEmpty());
}

TEST_F(SessionEndTest, AnOpenModalBoxEndsWithTheSession)
{
    TForm *main = nullptr;
    app.CreateForm(main);
    bool kept = false;
    app.OnEndSession = [&] { kept = true; };
    QDialog box;
    QTimer::singleShot(50, [&] { app.EndSession(); });
    QTimer::singleShot(3000, &box, [&] { box.done(42); }); // a safety net: the test never hangs
    EXPECT_EQ(box.exec(), QDialog::Rejected);
    EXPECT_TRUE(kept);
    EXPECT_TRUE(app.Terminated());
}

TEST_F(SessionEndTest, TheLogoutRequestAsksWhereThePersonMayAnswer)
{
    TForm *main = nullptr;
    app.CreateForm(main);
    bool kept = false;
    app.OnEndSession = [&] { kept = true; };
    bool refuse = true;
    main->OnCloseQuery = [&](QObject *, bool &) {
        if (refuse)
            Abort(); // "Отмена" in the close's question
    };
    main->Show();
    EXPECT_FALSE(app.CommitData(true)); // the logout should not go on
    EXPECT_FALSE(app.Terminated());
    EXPECT_FALSE(kept);
    refuse = false;
    EXPECT_TRUE(app.CommitData(true));
    EXPECT_TRUE(app.Terminated());
    EXPECT_FALSE(kept); // the close asked and did its work
}

TEST_F(SessionEndTest, TheLogoutRequestWithoutAPersonKeepsTheWork)
{
    TForm *main = nullptr;
    app.CreateForm(main);
    bool kept = false;
    app.OnEndSession = [&] { kept = true; };
    main->OnCloseQuery = [&](QObject *, bool &) { ADD_FAILURE() << "asked without a person"; };
    EXPECT_TRUE(app.CommitData(false));
    EXPECT_TRUE(kept);
    EXPECT_TRUE(app.Terminated());
}
