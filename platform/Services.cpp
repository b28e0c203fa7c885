/*
 * Holds the process-wide pointer through which dialogs and system services are reached, checks a
 * sound file's header, and gives services a default progress indicator. SetServices must come
 * before the first call of Services(); InstalledServices may be asked earlier and then returns
 * null.
 */
#include "Services.h"
#include "LayerTexts.h"

#include "Exceptions.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <cassert>

namespace plat {

namespace {
IServices *g_services = nullptr;
}

IServices &Services()
{
    assert(g_services && "no services installed");
    return *g_services;
}

IServices *InstalledServices() { return g_services; }

void SetServices(IServices *services) { g_services = services; }

QString SoundFileNotFoundText()
{
    return LayerText("Cannot find the specified file. Make sure the path and filename are correct.");
}

QString SoundFileInvalidText()
{
    return LayerText("The specified file cannot be played on the specified MCI device. "
                     "The file may be corrupt, or not in the correct format.");
}

void CheckSoundFile(const QString &file)
{
    const QFileInfo info(file);
    // A folder counts as missing; a file that exists but cannot be opened gets the other text.
    if (file.isEmpty() || !info.exists() || info.isDir())
        throw EMCIDeviceError(SoundFileNotFoundText());
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        throw EMCIDeviceError(SoundFileInvalidText());
    // A WAV file starts with "RIFF", its length, "WAVE".
    const QByteArray head = f.read(12);
    // Bytes 4 to 7 hold the length, which is not checked.
    if (head.size() < 12 || !head.startsWith("RIFF") || head.mid(8, 4) != "WAVE")
        throw EMCIDeviceError(SoundFileInvalidText());
}

} // namespace plat

namespace plat {

namespace {

class PaintingOnlyProgress : public ProgressIndicator {
public:
    // Input events stay queued, so a key or click cannot start another command inside this one.
    void Step(int) override { QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents); }
};

} // namespace

std::unique_ptr<ProgressIndicator> IServices::BeginProgress(const QString &, QWidget *)
{
    return std::make_unique<PaintingOnlyProgress>();
}

} // namespace plat
