#pragma once
// Huge pages for the big blocks of memory a long paragraph takes. Qt builds a
// paragraph's layout anew after every keystroke in it, in one block of tens
// of bytes a character; the C library takes such blocks from the system
// afresh each time, and on a system that gives huge pages only on request
// the page faults of a 5 MB paragraph cost most of a second a key. The C
// library's switch for asking (GLIBC_TUNABLES glibc.malloc.hugetlb=1) is
// read only as a program starts, so the program starts itself again, once,
// with it set; the programs it starts get the environment as it was.
#include <string>

namespace plat {

// What a program does about the switch as it starts.
struct HugePagePlan {
    bool restart = false;       // start again with `tunables` as GLIBC_TUNABLES
    std::string tunables;       // for the new start
    std::string saved;          // how to put the environment back afterwards
};

// thp: the system's setting (/sys/kernel/mm/transparent_hugepage/enabled,
// "always [madvise] never"); tunables: GLIBC_TUNABLES now, null when unset;
// saved: what an earlier start left, null on the first.
HugePagePlan PlanHugePages(const std::string &thp, const char *tunables, const char *saved);

// The value GLIBC_TUNABLES had before the restart, from `saved`: unset when
// it returns false.
bool TunablesBefore(const std::string &saved, std::string *value);

// First thing in main: may replace the process with itself once; on the
// second start, puts the environment back for the programs it starts.
void UseHugePagesForBigBlocks(char **argv);

} // namespace plat
