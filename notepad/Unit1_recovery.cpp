// Crash and logout recovery of the notepad's documents: each child's memo
// is copied to the recovery folder while it has unsaved changes; the first
// activation offers the copies dead runs left and opens the chosen ones as
// documents; a signal or the desktop's logout keeps the copies and writes
// the settings file as the close does.
#include "Unit1.h"
#include "Unit2.h"

#include "platform/Application.h"
#include "platform/Dispatch.h"
#include "platform/RecoverySession.h"

using namespace plat;

namespace {
const QString kProgram = QStringLiteral("Quenpad1");
}

void TForm1::StartRecovery()
{
    recovery_ = new RecoverySession(kProgram, this);
    Application->OnEndSession = [this] { EndSession(); };
}

void TForm1::WatchForRecovery(TForm2 *child)
{
    if (!recovery_)
        return;
    const QPointer<TForm2> document = child;
    recovery_->Watch(child->Memo1, [document] { return document ? document->Caption() : QString(); });
}

void TForm1::OfferRecovery()
{
    if (!recovery_ || recoveryOffered_)
        return;
    recoveryOffered_ = true;
    restoring_ = recovery_->Offer(this, false);
}

void TForm1::RestoreOfferedCopies()
{
    while (!restoring_.isEmpty()) {
        const RecoveryCopy copy = restoring_.takeFirst();
        // A new document as New makes it (font and colours of the settings),
        // then the copy with its caption and file
        // (a failure of that style, a bad settings file, is shown and the
        // document is still opened).
        const int before = MDIChildCount();
        Dispatch([this] { N1->Click(); });
        TForm2 *child = MDIChildCount() > before ? ActiveChild() : nullptr;
        if (!child)
            return;
        child->SetCaption(copy.header.caption.isEmpty() ? copy.header.form.path : copy.header.caption);
        recovery_->Restore(*child->Memo1, copy); // with its file: Save writes there
    }
}

void TForm1::EndSession()
{
    if (recovery_)
        recovery_->KeepCopies();
    TCloseAction action = caFree;
    FormClose(this, action); // the settings file, as the close writes it
}
