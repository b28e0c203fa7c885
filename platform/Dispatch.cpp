#include "Dispatch.h"
#include "LayerTexts.h"

#include "Application.h"
#include "Exceptions.h"
#include "Services.h"

#include <QDebug>
#include <new>

namespace plat {

void ReportError(const QString &message) noexcept
{
    try {
        const QString text = ErrorBoxText(message);
        // While the session ends without a person, no box can be answered.
        const bool ending = Application && Application->EndingSession();
        if (IServices *services = InstalledServices(); services && !ending)
            services->ShowErrorBox(text);
        else
            qWarning().noquote() << text;
    } catch (...) {
        // The error box itself failed: nothing more can be shown.
    }
}

bool ReportAndContinue(const std::function<void()> &step)
{
    try {
        step();
        return true;
    } catch (const EAbort &) {
        throw;
    } catch (const Exception &e) {
        ReportError(e.Message());
        return false;
    }
}

void Dispatch(const std::function<void()> &handler) noexcept
{
    if (!handler)
        return;
    try {
        handler();
    } catch (const EAbort &) {
        // The silent abort ends the command and shows nothing.
    } catch (const Exception &e) {
        ReportError(e.Message());
    } catch (const std::bad_alloc &) {
        ReportError(LayerText("Out of memory"));
    } catch (const std::exception &e) {
        ReportError(QString::fromUtf8(e.what()));
    } catch (...) {
        ReportError(LayerText("Unknown exception"));
    }
}

} // namespace plat
