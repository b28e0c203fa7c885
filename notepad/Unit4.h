#pragma once
// The full-screen note window: created hidden at start-up, shown over the
// whole screen with a copy of one document's text and look. Its five picture
// buttons edit its own memo; when it closes ("Закрыть" or the window
// manager's close) the note goes back to the document it was taken from.
#include "platform/Controls.h"
#include "platform/Forms.h"
#include "platform/TextControls.h"

#include <QPointer>
#include <functional>

class TForm4 : public plat::TForm {
    Q_OBJECT
public:
    explicit TForm4(QWidget *parent = nullptr);

    // Shows the window over the whole screen with the text, font and colours
    // of `source`, captioned `caption` (the document's name, for the window
    // manager and the task bar). A note already shown first goes back to its
    // own document.
    void ShowNote(plat::TMemo *source, const QString &caption);
    // Copies the note into the document it was taken from; when that
    // document was closed meanwhile, OnNoteOrphaned gets the text.
    void WriteBack();
    // The document the note was taken from (null when it was closed).
    plat::TMemo *Source() const { return source_; }
    std::function<void(const QString &text)> OnNoteOrphaned;

    void FormClose(QObject *Sender, plat::TCloseAction &Action);
    void SpeedButton9Click(QObject *Sender); // undo
    void SpeedButton7Click(QObject *Sender); // cut
    void SpeedButton6Click(QObject *Sender); // copy
    void SpeedButton3Click(QObject *Sender); // paste
    void SpeedButton8Click(QObject *Sender); // delete (cuts)
    void SpeedButton1Click(QObject *Sender); // "Закрыть"

    plat::TToolBar *ToolBar1;
    plat::TToolButton *SpeedButton9, *SpeedButton7, *SpeedButton6, *SpeedButton3, *SpeedButton8;
    plat::TSpeedButton *SpeedButton1;
    plat::TMemo *Memo1;

private:
    QPointer<plat::TMemo> source_;
    bool hasNote_ = false; // a note is shown and not yet written back
};

extern TForm4 *Form4;
