// The notepad's document rules: new-document captions, the save prompt,
// the Save as proposal, the active child and the about window's memory
// figures.
#include "notepad/logic/DocumentRules.h"

#include <QDir>
#include <gtest/gtest.h>

namespace {

// Checks the notepad's small text and index rules by calling each function with plain values, with
// no window or file involved. The caption number is one more than the count of documents passed
// in, so 0 gives 1 and 9 gives 10. The calls are out of order on purpose of proof: 2 before 1
// shows that the number depends on the argument and not on earlier calls.
TEST(DocumentCaptions, NumberedByTheDocumentsOpenBeforeNew)
{
    EXPECT_EQ(notepad::NewDocumentCaption(0), QStringLiteral("Безымянный файл 1"));
    EXPECT_EQ(notepad::NewDocumentCaption(2), QStringLiteral("Безымянный файл 3"));
    EXPECT_EQ(notepad::NewDocumentCaption(1), QStringLiteral("Безымянный файл 2"));
    EXPECT_EQ(notepad::NewDocumentCaption(9), QStringLiteral("Безымянный файл 10"));
}

// The caption goes between the quotes unchanged, whether it is a made-up name or a full path.
TEST(DocumentCaptions, SavePromptQuotesTheCaption)
{
    EXPECT_EQ(notepad::SavePromptText(QStringLiteral("Безымянный файл 1")),
              QStringLiteral("Стоит ли сохранять текст из \"Безымянный файл 1\"?"));
    EXPECT_EQ(notepad::SavePromptText(QStringLiteral("/home/u/a.txt")),
              QStringLiteral("Стоит ли сохранять текст из \"/home/u/a.txt\"?"));
}

TEST(DocumentCaptions, SaveAsProposesTxtOnlyOnce)
{
    // Only a real .txt ending, in either case of letters, stops the suffix from being added.
    // "notes.md" keeps its own ending and becomes "notes.md.txt"; a file called just "txt" has no
    // dot and gains one. An empty caption still gives ".txt".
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
    // When several flags are set the last one wins, so {true, false, true, false} gives 2. Zero
    // stands for the first child as well as for no active child or an empty list, so a caller must
    // check for children before using it.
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
    // The folder is passed with its closing separator, because the expected paths are simply the
    // folder followed by "Media/...". Native separators keep the comparison valid on each
    // platform.
    const QString dir = QDir::toNativeSeparators("/p/") ;
    EXPECT_EQ(notepad::SaveSoundPath(dir), dir + QDir::toNativeSeparators("Media/save.wav"));
    EXPECT_EQ(notepad::ActionSoundPath(dir), dir + QDir::toNativeSeparators("Media/action.wav"));
}

TEST(AboutMemory, TotalInKilobytesGroupedInThousands)
{
    // The byte count is divided by 1024, rounded to a whole number and then grouped: 536870912
    // gives 524288 and so "524,288 KB". The 64-bit field matters for the 16 GB row, which does not
    // fit in 32 bits.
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
    // The caller supplies the grouping mark, so each amount is tried with a comma and with a
    // blank. Below a thousand, as in "2 KB", the mark does not appear.
    for (const auto &c : cases) {
        EXPECT_EQ(notepad::TotalMemoryText(c.bytes, QStringLiteral(",")), QString::fromLatin1(c.comma));
        EXPECT_EQ(notepad::TotalMemoryText(c.bytes, QStringLiteral(" ")), QString::fromLatin1(c.blank));
    }
}

// The figure is already a percentage and is only formatted; both ends of the range, 0 and 100, are
// covered.
TEST(AboutMemory, LoadAsPercent)
{
    EXPECT_EQ(notepad::MemoryLoadText(37), QStringLiteral("37 %"));
    EXPECT_EQ(notepad::MemoryLoadText(0), QStringLiteral("0 %"));
    EXPECT_EQ(notepad::MemoryLoadText(100), QStringLiteral("100 %"));
}

} // namespace
