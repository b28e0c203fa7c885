// The word-editor page "Редактор Слова": its copy of the document's text in
// Memo3, the marking and unmarking of dictionary words, the page's font and
// plain-text save, and the commands that reach the dictionary.
#include "Unit1.h"

#include "platform/SaveChecks.h"
#include "Unit9.h"

#include "editor/logic/Dictionary.h"
#include "editor/logic/FileNames.h"
#include "platform/Codec.h"
#include "platform/SaveChecks.h"
#include "platform/Services.h"
#include "platform/SysUtils.h"
#include "platform/TextFile.h"

#include <QTextCharFormat>
#include <QTextCursor>
#include <chrono>
#include <future>

using namespace plat;

void TForm1::WireWordCommands()
{
    SaveDialog2 = new TSaveDialog(this);
    SaveDialog2->SetFilter(QStringLiteral("Текст|*.txt"));

    SpeedButton11->setAccessibleName(Proverka->Caption());
    SpeedButton10->setAccessibleName(NetProverka->Caption());

    Proverka->OnExecute = [this](QObject *s) { ProverkaExecute(s); };
    NetProverka->OnExecute = [this](QObject *s) { NetProverkaExecute(s); };
    SpeedButton11->OnClick = [this](QObject *s) { ProverkaExecute(s); };
    SpeedButton10->OnClick = [this](QObject *s) { NetProverkaExecute(s); };
    SpeedButton8->OnClick = [this](QObject *s) { SpeedButton8Click(s); };
    SpeedButton888->OnClick = [this](QObject *s) { SpeedButton888Click(s); };
    SpeedButton9->OnClick = [this](QObject *s) { SpeedButton9Click(s); };
    SpeedButton12->OnClick = [this](QObject *s) { N29Click(s); };
    N29->OnClick = [this](QObject *s) { N29Click(s); };
    N30->OnClick = [this](QObject *s) { N30Click(s); };
}

void TForm1::SpeedButton8Click(QObject *) { Memo3->SetText(memo1->Text()); }

void TForm1::SpeedButton888Click(QObject *)
{
    if (FontDialog1->Execute(this)) {
        Memo3->SetFont(FontDialog1->Font());
        Memo3->SetFontColor(FontDialog1->FontColor());
    }
    Memo3->setFocus();
}

void TForm1::SpeedButton9Click(QObject *)
{
    // The page's lines as the control lays them out, each followed by CR LF.
    if (!SaveDialog2->Execute(this))
        return;
    // A page of its own, not the document: a new plain file each time.
    const QString path = editor::SavePathFor(SaveDialog2->FileName(), 1);
    ConfirmSave(NewFileForm(true), path);
    WritePlainLines(path, Memo3->Lines().ToList(false), NewFileForm(true));
}

void TForm1::ProverkaExecute(QObject *) { ApplyDictionaryMarks(true); }

void TForm1::NetProverkaExecute(QObject *) { ApplyDictionaryMarks(false); }

// Marks (grey, underlined) or unmarks (the page's font colour, no underline)
// every dictionary word of Memo3, as one edit step. The other style bits of
// the text stay as they are; the last range stays selected. A long text gets
// a progress indicator and the windows keep painting: the ranges are found
// on a worker thread, and the formatting is applied in slices.
void TForm1::ApplyDictionaryMarks(bool mark)
{
    const QString path = ProgramFolder() + QLatin1String(editor::kDictionaryFileName);
    const QStringList words = editor::DictionaryWords(DecodePlainText(ReadWholeFile(path)).text);
    const QString text = Memo3->Text();

    std::unique_ptr<ProgressIndicator> progress;
    QList<editor::WordRange> ranges;
    if (text.size() >= MarkingProgressFrom) {
        progress = Services().BeginProgress(mark ? QStringLiteral("Проверка...") : QStringLiteral("Убрать выделение..."),
                                            this);
        auto found = std::async(std::launch::async, [text, words] { return editor::DictionaryWordRanges(text, words); });
        int step = 0;
        while (found.wait_for(std::chrono::milliseconds(50)) != std::future_status::ready)
            progress->Step(std::min(++step, 30));
        ranges = found.get();
    } else {
        ranges = editor::DictionaryWordRanges(text, words);
    }
    if (ranges.isEmpty())
        return;

    QTextCharFormat format;
    format.setForeground(ColorFromTColor(mark ? clGray : Memo3->FontColor()));
    format.setFontUnderline(mark);
    const QList<editor::WordRange> covered = editor::CoveredRanges(ranges);
    constexpr qsizetype kSlice = 4096;
    QTextCursor cursor(Memo3->document());
    cursor.beginEditBlock();
    for (qsizetype i = 0; i < covered.size(); ++i) {
        const editor::WordRange &r = covered[i];
        cursor.setPosition(Memo3->ToQtPos(r.start));
        cursor.setPosition(Memo3->ToQtPos(r.start + r.length), QTextCursor::KeepAnchor);
        cursor.mergeCharFormat(format);
        if (progress && (i + 1) % kSlice == 0)
            progress->Step(30 + int(70 * (i + 1) / covered.size()));
    }
    cursor.endEditBlock();
    if (progress)
        progress->Step(100);

    Memo3->SetSelStart(ranges.last().start);
    Memo3->SetSelLength(ranges.last().length);
}

void TForm1::N29Click(QObject *)
{
    Memo2->SetText(QString());
    Memo3->CopyToClipboard();
    Memo2->PasteFromClipboard();
    const QString word = Memo2->Text();
    if (word.isEmpty())
        return;
    Form9->AppendEntry(word);
}

void TForm1::N30Click(QObject *) { Form9->ShowModal(); }
