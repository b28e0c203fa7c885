// List boxes and combo boxes: entries, their files, selection, typed keys.
#include "platform/Controls.h"
#include "platform/Codec.h"
#include "support/ScriptedServices.h"

#include <QCoreApplication>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace plat;
using plat::test::ScopedScriptedServices;

namespace {

// Opened without the text flag, so line ends come back byte for byte on every platform. EXPECT is
// used since the fatal ASSERT forms need a function returning void.
QByteArray ReadBytes(const QString &path)
{
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
    return f.readAll();
}

// A failed ASSERT leaves this helper but not the test that called it. The file is closed on
// return, so the bytes are on disk for the next reader.
void WriteBytes(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

TEST(ListBox, EntriesByIndex)
{
    TListBox list;
    TItemStrings &items = list.Items();
    items.Add(QStringLiteral("альфа"));
    items.Add(QStringLiteral("бета"));
    items.Add(QString(QChar(0))); // the symbol table's code 0 reads back empty

    // Deleting at an index that does not exist is ignored, while reading there raises, as the
    // checks below show. The count of 3 proves that neither call removed an entry.
    items.Delete(3);
    items.Delete(-1);
    EXPECT_EQ(items.Count(), 3);
    EXPECT_EQ(items[2], QString());
    EXPECT_EQ(MessageOf([&] { items.Strings(5); }), QStringLiteral("List index out of bounds (5)"));
    EXPECT_EQ(MessageOf([&] { items[-1]; }), QStringLiteral("List index out of bounds (-1)"));

    EXPECT_EQ(list.ItemIndex(), -1);
    list.SetItemIndex(1);
    EXPECT_EQ(list.ItemIndex(), 1);
    items.Delete(0);
    EXPECT_EQ(items.ToList(), (QStringList{QStringLiteral("бета"), QString()}));
    // -1 works both ways: ItemIndex() gives it when nothing is selected, and writing it clears the
    // selection.
    list.SetItemIndex(-1);
    EXPECT_EQ(list.ItemIndex(), -1);
}

TEST(ListBox, LoadFromFileCutsEntriesAtEveryLineEnd)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("book.txt"));
    // CR LF, a bare LF and a bare CR each end an entry, and an end at the close of the file adds
    // no empty one: "a\rb\r\n\r\n" gives "a", "b" and "". A zero byte drops everything after it,
    // later lines included, so the "d" is lost. That case gives its length, 9, because the literal
    // contains the zero.
    struct Case {
        QByteArray bytes;
        QStringList entries;
    } cases[] = {
        {"", {}},
        {"a\r\nb\r\n", {"a", "b"}},
        {"a\nb", {"a", "b"}},
        {"a\rb\r\n\r\n", {"a", "b", ""}},
        {"one two\r\n\r\n", {"one two", ""}},
        {QByteArray("a\r\nb\0c\r\nd", 9), {"a", "b"}},
        {"\xF1\xEB\xEE\xE2\xEE\r\n", {QStringLiteral("слово")}},
    };
    for (const Case &c : cases) {
        WriteBytes(path, c.bytes);
        TListBox list;
        // Loading replaces the entries: "old" must be gone afterwards, even when the file is
        // empty.
        list.Items().Add(QStringLiteral("old"));
        list.Items().LoadFromFile(path);
        EXPECT_EQ(list.Items().ToList(), c.entries) << c.bytes.toStdString();
    }
}

TEST(ListBox, SaveToFileEndsEveryEntryWithCrLf)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("book.txt"));
    // The last entry gets its line end too, and an empty entry is written as a bare CR LF. No
    // entries give an empty file. Text goes out as Windows-1251, so "слово" takes five bytes and
    // not the ten of UTF-8.
    struct Case {
        QStringList entries;
        QByteArray bytes;
    } cases[] = {
        {{}, ""},
        {{"a", "", "b"}, "a\r\n\r\nb\r\n"},
        {{QStringLiteral("слово")}, "\xF1\xEB\xEE\xE2\xEE\r\n"},
    };
    for (const Case &c : cases) {
        TListBox list;
        list.Items().Assign(c.entries);
        list.Items().SaveToFile(path);
        EXPECT_EQ(ReadBytes(path), c.bytes);
    }
}

TEST(ListBox, FileErrorsNameTheFileAndKeepTheList)
{
    QTemporaryDir dir;
    // The folder "Bin" is never created, so reading and writing both fail on the path and not on
    // the file.
    const QString missing = dir.filePath(QStringLiteral("Bin/book.txt"));
    TListBox list;
    list.Items().Add(QStringLiteral("keep"));
    EXPECT_EQ(MessageOf([&] { list.Items().LoadFromFile(missing); }),
              QStringLiteral("Cannot open file \"%1\". The system cannot find the path specified").arg(missing));
    // The file has to be opened before the old entries are cleared; in the other order, a failed
    // load would empty the list.
    EXPECT_EQ(list.Items().ToList(), QStringList{QStringLiteral("keep")});
    // Only the beginning is compared, up to the quoted name; the reason that follows is left open.
    EXPECT_TRUE(MessageOf([&] { list.Items().SaveToFile(missing); })
                    .startsWith(QStringLiteral("Cannot create file \"%1\".").arg(missing)));
}

TEST(ListBox, APersonsChoiceRunsOnClick)
{
    ScopedScriptedServices services;
    TListBox list;
    list.Items().Assign({"a", "b", "c"});
    int clicks = 0;
    list.OnClick = [&](QObject *) { ++clicks; };
    list.SetItemIndex(0); // from code: no handler
    EXPECT_EQ(clicks, 0);
    QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
    // Sent straight to the list, so the test needs neither a shown window nor the keyboard focus.
    // The selection moves from 0 to 1 and, unlike SetItemIndex(), runs the handler.
    QCoreApplication::sendEvent(&list, &down);
    EXPECT_EQ(list.ItemIndex(), 1);
    EXPECT_EQ(clicks, 1);
}

class ComboTest : public ::testing::Test {
protected:
    // As the window system delivers a key: to the box, which holds the focus
    // for its line edit.
    void Type(QChar c)
    {
        // Qt's codes for letter keys are those of the capitals, while the text carries the
        // character as typed: "x" is sent as Key_X with the text "x".
        QKeyEvent key(QEvent::KeyPress, c.toUpper().unicode(), Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(&combo, &key);
    }

    // Declared before the combo box, so the scripted services are in place when it is constructed
    // and still there when it is destroyed.
    ScopedScriptedServices services;
    TComboBox combo;
    int changes = 0;
};

TEST_F(ComboTest, OnKeyPressMayReplaceOrDropTheCharacter)
{
    combo.OnChange = [&](QObject *) { ++changes; };
    // The character comes by reference and what the handler leaves in it is what gets typed; 0
    // means that nothing is typed.
    combo.OnKeyPress = [](QObject *, QChar &key) {
        if (key == QLatin1Char(','))
            key = QLatin1Char('.');
        else if (!key.isDigit() && key != QLatin1Char('.'))
            key = QChar(0);
    };
    for (QChar c : QStringLiteral("1x2,5"))
        Type(c);
    // Of five keys, "x" is dropped and the comma becomes a dot, which leaves "12.5". OnChange runs
    // four times, as a dropped key changes no text.
    EXPECT_EQ(combo.Text(), QStringLiteral("12.5"));
    EXPECT_EQ(changes, 4);

    // A key with Ctrl is the field's command, not a typed character: Ctrl+A
    // selects the whole text, which the next digit replaces.
    QKeyEvent selectAll(QEvent::KeyPress, Qt::Key_A, Qt::ControlModifier, QStringLiteral("\x01"));
    QCoreApplication::sendEvent(&combo, &selectAll);
    Type(QLatin1Char('7'));
    // Had Ctrl+A gone through OnKeyPress as a character, the handler would have turned it into 0
    // and nothing would be selected; the 7 would then have made "12.57".
    EXPECT_EQ(combo.Text(), QStringLiteral("7"));
}

TEST_F(ComboTest, SelTextRunsOnChangeAndTextDoesNot)
{
    combo.Items().Assign({"Arial", "Tahoma"});
    combo.OnChange = [&](QObject *) { ++changes; };
    combo.SetText(QStringLiteral("MS Sans Serif"));
    combo.Items().Add(QStringLiteral("Wingdings")); // filling keeps the text
    EXPECT_EQ(combo.Text(), QStringLiteral("MS Sans Serif"));
    EXPECT_EQ(changes, 0);

    // Positions count from 0: "MS " takes 0 to 2, so "Sans" starts at 3 and is 4 long.
    combo.lineEdit()->setSelection(3, 4); // "Sans"
    EXPECT_EQ(combo.SelText(), QStringLiteral("Sans"));
    combo.SetSelText(QStringLiteral("Mono"));
    EXPECT_EQ(combo.Text(), QStringLiteral("MS Mono Serif"));
    EXPECT_EQ(changes, 1);

    combo.setCurrentIndex(1);
    // Qt emits activated when a person picks an entry, not when code sets the index, so the signal
    // is sent by hand. The two steps together must count as one change, from 1 to 2.
    emit combo.activated(1); // picking an entry
    EXPECT_EQ(combo.Text(), QStringLiteral("Tahoma"));
    EXPECT_EQ(changes, 2);
}

TEST(ColorBox, SelectedColourAndAPersonsChoice)
{
    ScopedScriptedServices services;
    TColorBox box;
    int changes = 0;
    box.OnChange = [&](QObject *) { ++changes; };
    box.SetSelected(clMaroon);
    EXPECT_EQ(box.Selected(), clMaroon);
    // A colour without an entry of its own must be kept exactly, not replaced by the nearest named
    // one.
    box.SetSelected(0x123456); // not a named colour
    EXPECT_EQ(box.Selected(), 0x123456);
    EXPECT_EQ(changes, 0);
    box.setCurrentIndex(box.findText(QStringLiteral("Red")));
    // The index is set and the signal sent by hand, which stands for a pick from the list. The two
    // earlier SetSelected() calls ran no OnChange, so the count ends at 1.
    emit box.activated(box.currentIndex());
    EXPECT_EQ(box.Selected(), clRed);
    EXPECT_EQ(changes, 1);
}

} // namespace
