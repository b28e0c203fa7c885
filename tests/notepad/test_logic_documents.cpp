// The notepad's document rules: new-document captions, the save prompt,
// the Save as proposal, the active child, the about window's memory figures,
// and find and replace over a document's text.
#include "notepad/logic/DocumentRules.h"
#include "notepad/logic/FindReplace.h"

#include <QDir>
#include <gtest/gtest.h>

namespace {

TEST(DocumentCaptions, NumberedByTheDocumentsOpenBeforeNew)
{
    EXPECT_EQ(notepad::NewDocumentCaption(0), QStringLiteral("Безымянный файл 1"));
    EXPECT_EQ(notepad::NewDocumentCaption(2), QStringLiteral("Безымянный файл 3"));
    EXPECT_EQ(notepad::NewDocumentCaption(1), QStringLiteral("Безымянный файл 2"));
    EXPECT_EQ(notepad::NewDocumentCaption(9), QStringLiteral("Безымянный файл 10"));
}

TEST(DocumentCaptions, SavePromptQuotesTheCaption)
{
    EXPECT_EQ(notepad::SavePromptText(QStringLiteral("Безымянный файл 1")),
              QStringLiteral("Стоит ли сохранять текст из \"Безымянный файл 1\"?"));
    EXPECT_EQ(notepad::SavePromptText(QStringLiteral("/home/u/a.txt")),
              QStringLiteral("Стоит ли сохранять текст из \"/home/u/a.txt\"?"));
}

TEST(DocumentCaptions, SaveAsProposesTxtOnlyOnce)
{
    const struct {
        const char *caption;
        const char *proposal;
    } cases[] = {
        {"Безымянный файл 1", "Безымянный файл 1.txt"},
        {"/home/u/a.txt", "/home/u/a.txt"},
        {"/home/u/A.TXT", "/home/u/A.TXT"},
        {"/home/u/notes.md", "/home/u/notes.md.txt"},
        {"/home/u/txt", "/home/u/txt.txt"},
        {"", ".txt"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(notepad::SaveAsProposal(QString::fromUtf8(c.caption)), QString::fromUtf8(c.proposal))
            << c.caption;
    }
}

TEST(ActiveChild, LastActiveChildOrZero)
{
    const struct {
        QList<bool> flags;
        int expected;
    } cases[] = {
        {{}, 0},
        {{false, false, false}, 0},
        {{true}, 0},
        {{false, false, true}, 2},
        {{false, true, false}, 1},
        {{true, false, true, false}, 2},
    };
    for (const auto &c : cases)
        EXPECT_EQ(notepad::ActiveChildIndex(c.flags), c.expected) << c.flags.size();
}

TEST(StatusMessages, SaveMessagesAndFiles)
{
    EXPECT_EQ(notepad::SavingMessage(), QStringLiteral("Сохранение..."));
    EXPECT_EQ(notepad::FailedMessage(), QStringLiteral("Неудачно!!!"));
    const QString dir = QDir::toNativeSeparators("/p/") ;
    EXPECT_EQ(notepad::SaveSoundPath(dir), dir + QDir::toNativeSeparators("Media/save.wav"));
    EXPECT_EQ(notepad::ActionSoundPath(dir), dir + QDir::toNativeSeparators("Media/action.wav"));
}

TEST(AboutMemory, TotalInKilobytesGroupedInThousands)
{
    const struct {
        quint64 bytes;
        const char *comma;
        const char *blank;
    } cases[] = {
        {536870912ull, "524,288 KB", "524 288 KB"},
        {4294967295ull, "4,194,304 KB", "4 194 304 KB"},   // rounded from 4,194,303.999
        {17179869184ull, "16,777,216 KB", "16 777 216 KB"}, // 16 GB: no 32-bit cut
        {1536ull, "2 KB", "2 KB"},                          // 1.5 rounds up
    };
    for (const auto &c : cases) {
        EXPECT_EQ(notepad::TotalMemoryText(c.bytes, QStringLiteral(",")), QString::fromLatin1(c.comma));
        EXPECT_EQ(notepad::TotalMemoryText(c.bytes, QStringLiteral(" ")), QString::fromLatin1(c.blank));
    }
}

TEST(AboutMemory, LoadAsPercent)
{
    EXPECT_EQ(notepad::MemoryLoadText(37), QStringLiteral("37 %"));
    EXPECT_EQ(notepad::MemoryLoadText(0), QStringLiteral("0 %"));
    EXPECT_EQ(notepad::MemoryLoadText(100), QStringLiteral("100 %"));
}

TEST(FindNext, ExactForwardSearchFromAPosition)
{
    const struct {
        const char *text;
        const char *find;
        int from;
        std::optional<int> expected;
    } cases[] = {
        {"abcab", "ab", 0, 0},
        {"abcab", "ab", 2, 3},
        {"abcab", "ab", 5, std::nullopt},
        {"abcab", "AB", 0, std::nullopt},
        {"abcab", "", 0, std::nullopt},
        {"ab\r\ncd", "\r\nc", 0, 2},
        {"abc", "c", 99, std::nullopt},
    };
    for (const auto &c : cases)
        EXPECT_EQ(notepad::FindNext(c.text, c.find, c.from), c.expected) << c.text << " / " << c.find;
}

struct ReplaceCase {
    const char *name;
    const char *text;
    int selStart, selLength;
    const char *find, *replacement;
    bool all;
    const char *resultText;
    int resultStart, resultLength;
    int replacements;
    bool beep;
};

void PrintTo(const ReplaceCase &c, std::ostream *os)
{
    *os << c.name;
}

class ReplaceRequest : public ::testing::TestWithParam<ReplaceCase> {};

TEST_P(ReplaceRequest, ReplacesFromTheSelectionOn)
{
    const auto &c = GetParam();
    const auto r = notepad::Replace(c.text, c.selStart, c.selLength, c.find, c.replacement, c.all);
    EXPECT_EQ(notepad::ApplyEdits(c.text, r.edits), QString::fromLatin1(c.resultText));
    EXPECT_EQ(r.selStart, c.resultStart);
    EXPECT_EQ(r.selLength, c.resultLength);
    EXPECT_EQ(r.edits.size(), c.replacements);
    EXPECT_EQ(r.beep, c.beep);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ReplaceRequest,
    ::testing::Values(
        ReplaceCase{"all_growing_does_not_loop", "aXa", 0, 0, "a", "aa", true, "aaXaa", 5, 0, 2, true},
        ReplaceCase{"single_replaces_the_selection", "abab", 2, 2, "ab", "Z", false, "abZ", 3, 0, 1, false},
        ReplaceCase{"single_takes_the_next_occurrence", "xaxa", 0, 1, "a", "b", false, "xbxa", 2, 0, 1, false},
        ReplaceCase{"none_after_the_selection", "ab-cd", 3, 1, "ab", "Z", false, "ab-cd", 3, 1, 0, true},
        ReplaceCase{"case_sensitive", "Abc", 0, 0, "a", "Z", true, "Abc", 0, 0, 0, true},
        ReplaceCase{"all_from_the_selection_only", "aXaXa", 2, 0, "a", "b", true, "aXbXb", 5, 0, 2, true},
        ReplaceCase{"all_shrinking", "aaaa", 0, 0, "aa", "", true, "", 0, 0, 2, true},
        ReplaceCase{"across_line_breaks", "a\r\nb\r\n", 0, 0, "\r\n", " ", true, "a b ", 4, 0, 2, true},
        ReplaceCase{"empty_find_with_empty_selection", "abc", 1, 0, "", "Z", true, "abc", 1, 0, 0, false}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
