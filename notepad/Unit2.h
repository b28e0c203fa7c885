#pragma once
// A document of the notepad: an MDI child of the frame holding one
// plain-text memo. Its caption is the document's name.
#include "platform/Forms.h"
#include "platform/TextControls.h"

#include <QString>
#include <functional>

class TForm2 : public plat::TForm {
    Q_OBJECT
public:
    // Placed into the frame at once, shown and made the active child.
    explicit TForm2(QWidget *parent = nullptr);

    // The file this document was opened from or last saved to (its memo's
    // file form); empty for a document that has none yet. Save writes here.
    QString FileName() const;

    void FormClose(QObject *Sender, plat::TCloseAction &Action);
    // Set by the frame: asks about this document (now the active child)
    // before it closes; true when it may go.
    std::function<bool(TForm2 *)> OnAskSave;

    plat::TMemo *Memo1;
};
