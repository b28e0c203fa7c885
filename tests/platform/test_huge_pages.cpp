// The start-up decision about the C library's huge-page switch.
#include "platform/HugePages.h"

#include <gtest/gtest.h>

using namespace plat;

namespace {

// The kernel puts brackets round the mode in force, so this text says that huge pages go to memory
// that asks for them.
constexpr char kMadvise[] = "always [madvise] never\n";

// Runs PlanHugePages over a table of its three inputs and checks the whole plan, so a refusal must
// also leave both new values empty.
TEST(HugePages, RestartsOnlyWhenTheSystemGivesThemOnRequestAndNobodyChose)
{
    struct Case {
        const char *thp;
        const char *tunables; // null: unset
        const char *saved;    // null: first start
        bool restart;
        const char *newTunables;
        // A leading "=" stands before an old value and "-" stands for an unset variable; without
        // the two marks an empty value and an unset one would be restored alike.
        const char *newSaved;
    };
    const Case cases[] = {
        {kMadvise, nullptr, nullptr, true, "glibc.malloc.hugetlb=1", "-"},
        {kMadvise, "", nullptr, true, "glibc.malloc.hugetlb=1", "="},
        {kMadvise, "glibc.malloc.arena_max=2", nullptr, true, "glibc.malloc.arena_max=2:glibc.malloc.hugetlb=1",
         "=glibc.malloc.arena_max=2"},
        // The user's own choice stands, on or off.
        {kMadvise, "glibc.malloc.hugetlb=0", nullptr, false, "", ""},
        {kMadvise, "glibc.malloc.hugetlb=1", nullptr, false, "", ""},
        // Nothing to gain, or nothing to be had.
        {"[always] madvise never\n", nullptr, nullptr, false, "", ""},
        {"always madvise [never]\n", nullptr, nullptr, false, "", ""},
        {"", nullptr, nullptr, false, "", ""}, // no such file
        // The second start never starts again.
        {kMadvise, "glibc.malloc.hugetlb=1", "-", false, "", ""},
        {kMadvise, nullptr, "-", false, "", ""},
    };
    for (const Case &c : cases) {
        // A std::string cannot be made from a null pointer, so unset values are replaced by words
        // before they are joined.
        SCOPED_TRACE(std::string(c.thp) + " | " + (c.tunables ? c.tunables : "(unset)") + " | " +
                     (c.saved ? c.saved : "(first)"));
        const HugePagePlan plan = PlanHugePages(c.thp, c.tunables, c.saved);
        EXPECT_EQ(plan.restart, c.restart);
        EXPECT_EQ(plan.tunables, c.newTunables);
        EXPECT_EQ(plan.saved, c.newSaved);
    }
}

TEST(HugePages, TheSavedValuePutsTheEnvironmentBack)
{
    for (const char *before : {static_cast<const char *>(nullptr), "", "glibc.malloc.arena_max=2"}) {
        SCOPED_TRACE(before ? before : "(unset)");
        const HugePagePlan plan = PlanHugePages(kMadvise, before, nullptr);
        ASSERT_TRUE(plan.restart);
        // The marker shows that a false result leaves the output alone: an unset variable has no
        // value to hand back, while an empty one returns true and overwrites it.
        std::string value = "untouched";
        EXPECT_EQ(TunablesBefore(plan.saved, &value), before != nullptr);
        EXPECT_EQ(value, before ? before : "untouched");
    }
}

} // namespace
