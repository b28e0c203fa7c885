// The text a control reads back stays right through every kind of edit once
// it has been read (the control keeps it between reads): each step below is
// applied both to the control and to a plain string, and the two must agree.
#include "test_textcontrols_util.h"

#include "support/ScriptedServices.h"

#include <QApplication>
#include <QKeyEvent>
#include <functional>
#include <gtest/gtest.h>

using namespace plat;
using namespace textctltest;

namespace {

class TextAfterEdits : public ::testing::TestWithParam<Kind> {
protected:
    // Both controls go through the same steps, built anew for each test; neither is shown, so the
    // edits run on a hidden widget.
    void SetUp() override { c = MakeControl(GetParam()); }
    TCustomText &t() { return *c.text; }
    // Owns the widget, while its text member points at the same object; t() is therefore valid
    // only once SetUp has run.
    Control c;
};

INSTANTIATE_TEST_SUITE_P(Kinds, TextAfterEdits, ::testing::Values(Kind::Rich, Kind::Memo),
                         [](const auto &info) { return std::string(KindName(info.param)); });

// The expected text is the whole text after this step, with all the earlier steps already applied.
struct Step {
    const char *what;
    std::function<void(TCustomText &)> edit;
    QString expected;
};

TEST_P(TextAfterEdits, ReadsBackWhatEachEditLeft)
{
    t().SetText(QStringLiteral("ab\r\ncde\r\n\r\nf"));
    // This read comes before the first edit, so that the edits meet a text already kept from a
    // read.
    ASSERT_EQ(t().Text(), QStringLiteral("ab\r\ncde\r\n\r\nf"));
    // Builds an edit that puts text in place of a range: length 0 inserts, an empty text deletes.
    // The start is set before the length, and the values are captured by copy because the edit
    // runs after this call has returned.
    const auto replace = [](int start, int length, const QString &with) {
        return [=](TCustomText &x) {
            x.SetSelStart(start);
            x.SetSelLength(length);
            x.SetSelText(with);
        };
    };
    // Offsets count a line break as two characters and refer to the text the step before left. In
    // "Xab\r\nc\r\nde\r\n\r\nFg", removing 6 characters from offset 2 takes "b", a break, "c" and
    // a break, leaving "Xade\r\n\r\nFg". The ranges of the multi-range step all refer to the text
    // before it: in "Xade\r\nFg" they cover "X", the break and "g".
    const Step steps[] = {
        {"typed at the start", replace(0, 0, QStringLiteral("X")), QStringLiteral("Xab\r\ncde\r\n\r\nf")},
        {"typed at the end", replace(13, 0, QStringLiteral("g")), QStringLiteral("Xab\r\ncde\r\n\r\nfg")},
        {"a letter replaced, keeping the length", replace(12, 1, QStringLiteral("F")),
         QStringLiteral("Xab\r\ncde\r\n\r\nFg")},
        {"a break typed inside a line", replace(6, 0, QStringLiteral("\r\n")),
         QStringLiteral("Xab\r\nc\r\nde\r\n\r\nFg")},
        {"nothing put in place of nothing", replace(8, 0, QString()), QStringLiteral("Xab\r\nc\r\nde\r\n\r\nFg")},
        {"two lines joined across their breaks", replace(2, 6, QString()), QStringLiteral("Xade\r\n\r\nFg")},
        {"an empty line removed", replace(6, 2, QString()), QStringLiteral("Xade\r\nFg")},
        {"undo", [](TCustomText &x) { x.Undo(); }, QStringLiteral("Xade\r\n\r\nFg")},
        {"undo of the undo", [](TCustomText &x) { x.Undo(); }, QStringLiteral("Xade\r\nFg")},
        {"several ranges in one edit",
         [](TCustomText &x) { x.ReplaceRanges({{0, 1}, {4, 2}, {7, 1}}, QStringLiteral("--")); },
         QStringLiteral("--ade--F--")},
        {"everything replaced", replace(0, 10, QStringLiteral("new\r\ntext")), QStringLiteral("new\r\ntext")},
        {"set anew", [](TCustomText &x) { x.SetText(QStringLiteral("a\r\nb")); }, QStringLiteral("a\r\nb")},
        {"cleared", [](TCustomText &x) { x.SetText(QString()); }, QString()},
    };
    // The steps build on each other, so their order matters; a failed check does not stop the
    // later ones.
    for (const Step &s : steps) {
        SCOPED_TRACE(s.what);
        s.edit(t());
        EXPECT_EQ(t().Text(), s.expected);
        EXPECT_EQ(t().GetTextLen(), s.expected.size());
    }
}

TEST_P(TextAfterEdits, ReadsBackTypedKeysAndALongPaste)
{
    test::ScopedScriptedServices services;
    t().SetText(QStringLiteral("one\r\ntwo"));
    ASSERT_EQ(t().Text(), QStringLiteral("one\r\ntwo"));
    // Offset 3 lies just after "one", before its break, so Return leaves an empty line and the "z"
    // lands on it.
    t().SetSelStart(3);
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    QApplication::sendEvent(c.widget.get(), &enter);
    QKeyEvent letter(QEvent::KeyPress, Qt::Key_Z, Qt::NoModifier, QStringLiteral("z"));
    QApplication::sendEvent(c.widget.get(), &letter);
    EXPECT_EQ(t().Text(), QStringLiteral("one\r\nz\r\ntwo"));

    // More than the control brings up to date piece by piece.
    QString many;
    // Makes 20000 lines of 6 characters, 120000 in all, put in by one edit.
    for (int i = 0; i < 20000; ++i)
        many += QStringLiteral("line\r\n");
    t().SetSelStart(0);
    t().SetSelText(many);
    EXPECT_EQ(t().Text(), many + QStringLiteral("one\r\nz\r\ntwo"));
}

} // namespace
