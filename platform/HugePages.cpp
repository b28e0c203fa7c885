#include "platform/HugePages.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <unistd.h>

namespace plat {

namespace {

constexpr char kSwitch[] = "glibc.malloc.hugetlb";
constexpr char kOn[] = "glibc.malloc.hugetlb=1";
// Left for the second start: "-" when GLIBC_TUNABLES was unset, else "=" and its value.
constexpr char kSavedVariable[] = "VELMIRANT_TUNABLES_BEFORE";

// Puts GLIBC_TUNABLES back as `saved` (a plan's saved value) describes it.
void PutTunablesBack(const std::string &saved)
{
    std::string before;
    if (TunablesBefore(saved, &before))
        setenv("GLIBC_TUNABLES", before.c_str(), 1);
    else
        unsetenv("GLIBC_TUNABLES");
    unsetenv(kSavedVariable);
}

} // namespace

HugePagePlan PlanHugePages(const std::string &thp, const char *tunables, const char *saved)
{
    HugePagePlan plan;
    // Only a system that gives huge pages on request gains: "always" gives
    // them unasked, "never" not at all.
    if (saved != nullptr || thp.find("[madvise]") == std::string::npos)
        return plan;
    const std::string now = tunables != nullptr ? tunables : "";
    if (now.find(kSwitch) != std::string::npos)
        return plan; // set by the user, whichever way
    plan.restart = true;
    plan.tunables = now.empty() ? std::string(kOn) : now + ":" + kOn;
    plan.saved = tunables != nullptr ? "=" + now : "-";
    return plan;
}

bool TunablesBefore(const std::string &saved, std::string *value)
{
    if (saved.empty() || saved[0] != '=')
        return false;
    *value = saved.substr(1);
    return true;
}

void UseHugePagesForBigBlocks(char **argv)
{
    if (const char *saved = std::getenv(kSavedVariable)) {
        PutTunablesBack(saved);
        return;
    }
    std::ifstream file("/sys/kernel/mm/transparent_hugepage/enabled");
    const std::string thp((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    const HugePagePlan plan = PlanHugePages(thp, std::getenv("GLIBC_TUNABLES"), nullptr);
    if (!plan.restart)
        return;
    setenv("GLIBC_TUNABLES", plan.tunables.c_str(), 1);
    setenv(kSavedVariable, plan.saved.c_str(), 1);
    // Started again under the file's own name: through "/proc/self/exe" the
    // process would be named "exe" in the process table, and `pkill KV_TE3`,
    // `killall` and task managers would not find it.
    char self[4096];
    const ssize_t length = readlink("/proc/self/exe", self, sizeof self - 1);
    if (length > 0) {
        self[length] = '\0';
        execv(self, argv);
    }
    PutTunablesBack(plan.saved); // not started again: carry on as things were
}

} // namespace plat
