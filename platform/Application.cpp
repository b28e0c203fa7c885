/*
 * Drives the program from start to end: it owns the forms, runs the main event loop and shuts both
 * down. Initialize prepares services, texts and the session watchers, forms are then added one by
 * one, and Run shows the main form and blocks until Terminate. A termination signal goes straight
 * to EndSession, while a desktop logout goes through CommitData, which may first let the main form
 * close with its questions. Run and Terminate share the terminated_ flag and the loop_ pointer.
 */
#include "Application.h"
#include "LayerTexts.h"

#include "Accessibility.h"
#include "Dispatch.h"
#include "Translations.h"
#include "QtServices.h"
#include "TerminationSignals.h"

#include <QApplication>
#include <QDialog>
#include <QSessionManager>
#include <QTimer>
#include <cstdio>
#include <unistd.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QScreen>

namespace plat {

TApplication *Application = nullptr;

namespace {
TScreen g_screen;
}
TScreen *Screen = &g_screen;

TApplication::TApplication() : previous_(Application)
{
    Application = this;
    // Every button of every window gets a name for screen readers.
    InstallAccessibleNames();
}

TApplication::~TApplication()
{
    // The signal handler, the timer and the logout connection go first: the handler and the
    // connection capture this object and must not fire while the forms are being deleted.
    signals_.reset();
    hardStop_.reset();
    QObject::disconnect(commitData_);
    // Forms go in the reverse order of their creation.
    for (auto it = forms_.rbegin(); it != forms_.rend(); ++it)
        delete it->data();
    forms_.clear();
    // Uninstalled only if still the current one, so the global does not outlive the services freed
    // with this object and a later replacement stays installed.
    if (ownServices_ && InstalledServices() == ownServices_.get())
        SetServices(nullptr);
    if (Application == this)
        Application = previous_;
}

void TApplication::Initialize()
{
    if (!InstalledServices()) {
        ownServices_ = std::make_unique<QtServices>();
        SetServices(ownServices_.get());
    }
    if (auto *app = qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        app->setQuitOnLastWindowClosed(false);
    // Qt's dialogs and box buttons, and the layer's own texts, in the
    // desktop's language.
    InstallQtTranslation(QLocale::system());
    SetLayerLanguage(LanguageFromEnvironment());
    WatchEndOfSession();
}

void TApplication::WatchEndOfSession()
{
    if (signals_)
        return;
    signals_ = std::make_unique<TerminationSignals>([this](int) {
        EndSession();
        // Everything is written: should a modal loop not let the main loop
        // end, the program ends anyway.
        if (loop_ && !hardStop_) {
            // Armed only while Run is looping. _exit skips destructors and exit handlers, so
            // buffered output is flushed by hand before it.
            hardStop_ = std::make_unique<QTimer>();
            hardStop_->setSingleShot(true);
            QObject::connect(hardStop_.get(), &QTimer::timeout, [] {
                std::fflush(nullptr);
                ::_exit(0);
            });
            hardStop_->start(3000);
        }
    });
    if (auto *app = qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
        commitData_ = QObject::connect(app, &QGuiApplication::commitDataRequest, app, [this](QSessionManager &manager) {
            if (!CommitData(manager.allowsInteraction()))
                manager.cancel();
        });
    }
}

void TApplication::EndSession()
{
    if (endingSession_)
        return;
    // Set before the handler runs, so a second signal or a nested call returns at once and
    // OnEndSession is not run twice.
    endingSession_ = true;
    // No one answers a box now: the layer's dispatch writes errors out.
    Dispatch([this] {
        if (OnEndSession)
            OnEndSession();
    });
    Terminate();
    // Every modal box and form goes, so that the main loop can end.
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *dialog = qobject_cast<QDialog *>(w); dialog && dialog->isVisible())
            dialog->reject();
    for (const auto &f : forms_)
        if (f && f->InModalState())
            f->SetModalResult(mrCancel);
}

bool TApplication::CommitData(bool interactionAllowed)
{
    if (!interactionAllowed || !mainForm_) {
        EndSession();
        return true;
    }
    mainForm_->Close();
    return terminated_;
}

void TApplication::AddForm(TForm *form)
{
    forms_.append(form);
    if (!mainForm_)
        mainForm_ = form;
}

void TApplication::RunOnCreate(TForm *form)
{
    if (form->OnCreate)
        Dispatch([form] { form->OnCreate(form); });
}

void TApplication::Run()
{
    if (terminated_)
        return;
    if (mainForm_)
        mainForm_->Show();
    // Showing the form can already lead to Terminate, and with loop_ still null that only sets the
    // flag; without this second check exec would start after its quit request had passed.
    if (terminated_)
        return;
    QEventLoop loop;
    loop_ = &loop;
    loop.exec();
    loop_ = nullptr;
}

void TApplication::Terminate()
{
    terminated_ = true;
    if (loop_)
        loop_->quit();
}

void TApplication::ProcessMessages()
{
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

QString TApplication::ExeName() const
{
    return QCoreApplication::applicationFilePath();
}

int TApplication::FormCount() const
{
    int n = 0;
    for (const auto &f : forms_)
        if (f)
            ++n;
    return n;
}

TForm *TApplication::Forms(int index) const
{
    // Counts living forms only, as FormCount does: with the second of three forms deleted, index 1
    // gives the third. An index out of range gives null.
    int n = 0;
    for (const auto &f : forms_) {
        if (!f)
            continue;
        if (n++ == index)
            return f;
    }
    return nullptr;
}

QStringList TScreen::Fonts() const
{
    return Services().ScreenFonts();
}

int TScreen::Width() const
{
    const QScreen *s = QGuiApplication::primaryScreen();
    return s ? s->geometry().width() : 0;
}

int TScreen::Height() const
{
    const QScreen *s = QGuiApplication::primaryScreen();
    return s ? s->geometry().height() : 0;
}

} // namespace plat
