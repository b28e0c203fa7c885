// The event dispatch: what a handler's failure shows.
#include "platform/Dispatch.h"
#include "platform/Exceptions.h"
#include "support/ScriptedServices.h"

#include <gtest/gtest.h>
#include <functional>
#include <stdexcept>

using namespace plat;
using plat::test::ScopedScriptedServices;

namespace {

// Pairs a handler with the error boxes it must cause. The tests install scripted services, run
// handlers through Dispatch and then read the texts collected in services->errors. No exception
// may get out of Dispatch, and ReportAndContinue, called inside a handler, deals with some
// failures before Dispatch sees them.
struct DispatchCase {
    const char *name;
    std::function<void()> handler;
    QStringList errors;
};

class DispatchTest : public ::testing::TestWithParam<DispatchCase> {};

TEST_P(DispatchTest, ShowsTheStandardErrorBoxOrNothing)
{
    // Must be in place before Dispatch runs, so that the boxes are recorded here.
    ScopedScriptedServices services;
    Dispatch(GetParam().handler);
    // The whole list is compared, so a second box fails the test just as a missing one does.
    EXPECT_EQ(services->errors, GetParam().errors);
}

// Messages pass through the full-stop rule: "boom" becomes "boom." while "(5)" stays as it is.
// bad_alloc gets a fixed text instead of its what(), and a thrown int, which has no message, gets
// the general one.
INSTANTIATE_TEST_SUITE_P(
    Failures, DispatchTest,
    ::testing::Values(
        DispatchCase{"NoFailure", [] {}, {}},
        DispatchCase{"SilentAbort", [] { Abort(); }, {}},
        DispatchCase{"IoErrorGetsFullStop", [] { throw EInOutError(2); }, {"File not found."}},
        DispatchCase{"MessageEndingInFullStop", [] { throw Exception("Done."); }, {"Done."}},
        DispatchCase{"MessageEndingInParenthesis", [] { throw EStringListError::IndexOutOfBounds(5); },
                     {"List index out of bounds (5)"}},
        DispatchCase{"StandardException", [] { throw std::runtime_error("boom"); }, {"boom."}},
        DispatchCase{"OutOfMemory", [] { throw std::bad_alloc(); }, {"Out of memory."}},
        DispatchCase{"AnythingElse", [] { throw 42; }, {"Unknown exception."}}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(Dispatch, ADirectCallLetsTheFailureStopTheCallingHandler)
{
    // A programmatic Click runs the other handler in the caller: its silent
    // abort ends the calling handler too, and its error is shown once.
    ScopedScriptedServices services;
    // A plain call with no Dispatch of its own, so the exception unwinds through the calling
    // handler. Wrapping it in Dispatch would show the error there and let restRan become true.
    auto save = [] { throw EInOutError(101); };
    bool restRan = false;
    Dispatch([&] {
        save();
        restRan = true;
    });
    EXPECT_FALSE(restRan);
    EXPECT_EQ(services->errors, QStringList{"Disk full."});
}

// --- report and continue ------------------------------------------------------

TEST(ReportAndContinue, AFailedStepIsShownAndTheHandlerGoesOn)
{
    ScopedScriptedServices services;
    bool restRan = false;
    Dispatch([&] {
        // The error is shown and turned into a false result, so the outer Dispatch never sees it
        // and adds no second box.
        EXPECT_FALSE(ReportAndContinue([] { throw EInOutError(5); }));
        EXPECT_TRUE(ReportAndContinue([] {}));
        restRan = true;
    });
    EXPECT_TRUE(restRan);
    EXPECT_EQ(services->errors, QStringList{"File access denied."});
}

TEST(ReportAndContinue, TheSilentAbortAndForeignErrorsStillEndTheHandler)
{
    ScopedScriptedServices services;
    bool restRan = false;
    Dispatch([&] {
        // The abort passes through to Dispatch, which ends the handler without a box.
        ReportAndContinue([] { Abort(); });
        restRan = true;
    });
    Dispatch([&] {
        ReportAndContinue([] { throw std::runtime_error("boom"); });
        restRan = true;
    });
    // Both handlers share this flag, so false means that neither got past its failing step.
    EXPECT_FALSE(restRan);
    EXPECT_EQ(services->errors, QStringList{"boom."});
}

} // namespace
