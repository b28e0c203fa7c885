// Crash and logout recovery of the main window's document: memo1 is copied
// to the recovery folder while it has unsaved changes; the first activation
// offers the copy a dead run left; a signal or the desktop's logout keeps
// the copy and writes the geometry file as the close does.
#include "Unit1.h"

#include "editor/logic/DocumentName.h"
#include "platform/Application.h"
#include "platform/RecoverySession.h"

using namespace plat;

namespace {
const QString kProgram = QStringLiteral("KV_TE3");
}

void TForm1::StartRecovery()
{
    recovery_ = new RecoverySession(kProgram, this);
    recovery_->Watch(memo1, [this] { return DocumentName; });
    Application->OnEndSession = [this] { EndSession(); };
}

bool TForm1::OfferRecovery()
{
    if (!recovery_)
        return false;
    // One document: the newest copy comes back, the others wait.
    restoring_ = recovery_->Offer(this, true);
    return !restoring_.isEmpty();
}

void TForm1::RestoreOfferedCopy()
{
    if (restoring_.isEmpty())
        return;
    const RecoveryCopy copy = restoring_.takeFirst();
    // Save writes where the person meant: the file the document had, in its
    // form, or Save as for a document that had none.
    const QString &path = copy.header.form.path;
    DocumentName = path.isEmpty() ? editor::kNewDocumentName : editor::ExtractDocumentName(path);
    recovery_->Restore(*memo1, copy);
    SetTitle();
}

void TForm1::EndSession()
{
    if (recovery_)
        recovery_->KeepCopies();
    TCloseAction action = caFree;
    FormClose(this, action); // base.dll, and the end of the program
}
