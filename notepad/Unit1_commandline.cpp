// Documents named on the command line: each opens as a document of its own
// after the first activation's new document, as Open would show it.
#include "Unit1.h"
#include "platform/LayerTexts.h"
#include "Unit2.h"

#include "platform/Dispatch.h"
#include "platform/Exceptions.h"

#include <QFileInfo>
#include <utility>

using namespace plat;

void TForm1::OpenCommandLineDocuments()
{
    const QStringList paths = std::exchange(CommandLineDocuments, {});
    // One file that cannot be read shows its error box; the others still open.
    for (const QString &path : paths)
        Dispatch([this, &path] { OpenDocumentFile(path); });
}

void TForm1::OpenDocumentFile(const QString &path)
{
    const QFileInfo info(path);
    if (!info.isFile())
        throw EFOpenError(path, info.exists() ? LayerText("Is a directory") : LayerText("File not found"));
    // A new document in the new-document style; a failure of that style (a
    // bad settings file) is shown and the document is still opened.
    const int before = MDIChildCount();
    Dispatch([this] { N1->Click(); });
    TForm2 *child = MDIChildCount() > before ? ActiveChild() : nullptr;
    if (!child)
        return;
    try {
        child->Memo1->Lines().LoadFromFile(path);
    } catch (...) {
        child->Release(); // no empty document is left for a file that could not be read
        throw;
    }
    child->Memo1->SetModified(false);
    child->SetCaption(path);
}
