// The notepad's command line: which documents it names.
#include "notepad/logic/CommandLine.h"

#include "support/TestHelpers.h"

#include <QDir>
#include <QUrl>
#include <gtest/gtest.h>

namespace {

// Gives argument lists to DocumentsFromArguments and compares the result with the absolute,
// cleaned paths expected, in order and without repeats. Each case lists its documents relative to
// one fixed working folder, and the test resolves them the same way before comparing. The paths
// need not exist, as the test creates no files.
struct ArgumentsCase {
    const char *name;
    QStringList arguments; // after the program's own name
    QStringList documents; // relative to the working folder /work/docs
};

class CommandLineDocuments : public ::testing::TestWithParam<ArgumentsCase> {};

TEST_P(CommandLineDocuments, NamesEveryDocumentOnce)
{
    const ArgumentsCase &c = GetParam();
    const QString cwd = QStringLiteral("/work/docs");
    QStringList expected;
    // An absolute path passes through absoluteFilePath unchanged, while "c.txt" becomes
    // /work/docs/c.txt. Cleaning removes "." and ".." parts by text alone.
    for (const QString &d : c.documents)
        expected << QDir::cleanPath(QDir(cwd).absoluteFilePath(d));
    // The program's own path comes first, as in a real argument list, and must not be taken for a
    // document.
    EXPECT_EQ(notepad::DocumentsFromArguments(QStringList{QStringLiteral("/opt/QW/Quenpad1")} + c.arguments, cwd),
              expected);
}

// In the last case the first "--" ends the options, so "-x.txt" and the second "--" are both file
// names. The three spellings of a.txt all resolve to /work/docs/a.txt and count once.
const ArgumentsCase kCases[] = {
    {"None", {}, {}},
    {"EmptyArgumentFromTheEditor", {""}, {}},
    {"RelativeAndAbsoluteInOrder", {"b.txt", "/tmp/a.txt", "sub/../c.txt"}, {"b.txt", "/tmp/a.txt", "c.txt"}},
    {"SpacesAndCyrillic", {"Мои документы/план дня.txt"}, {"Мои документы/план дня.txt"}},
    {"SameFileTwice", {"a.txt", "./a.txt", "/work/docs/a.txt"}, {"a.txt"}},
    {"FileUrl", {"file:///home/u/%D0%BF%D0%BB%D0%B0%D0%BD.txt"}, {"/home/u/план.txt"}},
    {"DoubleDashEndsOptionsOnce", {"--", "-x.txt", "--"}, {"-x.txt", "--"}},
};

INSTANTIATE_TEST_SUITE_P(Arguments, CommandLineDocuments, ::testing::ValuesIn(kCases),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
