#include "Application.h"
#include "LayerTexts.h"

#include "Accessibility.h"
#include "Dispatch.h"
#include "Translations.h"
#include "QtServices.h"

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
    // Forms go in the reverse order of their creation.
    for (auto it = forms_.rbegin(); it != forms_.rend(); ++it)
        delete it->data();
    forms_.clear();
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
