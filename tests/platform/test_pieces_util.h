#pragma once
// Documents with paragraphs in pieces made by hand, for the tests of what
// reads them as one paragraph.
#include "platform/RichFormat.h"
#include "platform/TextControls.h"

#include <QApplication>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <gtest/gtest.h>

namespace plat {

// Texts with joins: pieces of one letter, of words, a paragraph of pieces
// among others, empty pieces, a tab before a join and a line separator.
inline const char *const kPieceTexts[] = {
    "ab|cd",
    "one |two |three",
    "x\nab|cd\ny",
    "a|b|c\n\nd|e",
    "lead|\nafter an empty piece|",
    "tab\t|end\vline|more",
};

// "|" in the text is a join: the block after it is a continuation; "\n" is
// a paragraph break.
inline void SetPieces(TRichEdit &edit, const QString &text)
{
    QString qt = text;
    qt.replace(QLatin1Char('|'), QLatin1Char('\n'));
    edit.SetText(qt);
    QTextDocument *doc = edit.document();
    QTextBlock b = doc->begin();
    QTextCursor c(doc);
    c.beginEditBlock();
    for (const QChar ch : text) {
        if (ch != QLatin1Char('|') && ch != QLatin1Char('\n'))
            continue;
        b = b.next();
        if (ch == QLatin1Char('|')) {
            QTextBlockFormat f;
            f.setProperty(kContinuation, true);
            c.setPosition(b.position());
            c.mergeBlockFormat(f);
        }
    }
    c.endEditBlock();
    doc->clearUndoRedoStacks();
    QApplication::processEvents(); // a text in pieces takes the on-demand layout
    EXPECT_TRUE(TRichEdit::OnDemand(doc) || !text.contains(QLatin1Char('|')));
}

} // namespace plat
