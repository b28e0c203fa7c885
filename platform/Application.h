#pragma once
// The application object and the screen.
//
// A program's entry:
//     QApplication qtApp(argc, argv);
//     plat::TApplication application;   // becomes plat::Application
//     Application->Initialize();         // installs the Qt services unless some are installed, and
//                                        // Qt's translation for the desktop's language
//     Application->SetTitle("...");
//     Application->CreateForm(Form1);    // the first form created is the main form
//     ...
//     Application->Run();                // until Terminate (or the main form closes)
// The application owns the forms made by CreateForm and destroys them with itself.
#include "Forms.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class QEventLoop;
class QTimer;

namespace plat {

class TApplication {
public:
    TApplication();
    ~TApplication();
    TApplication(const TApplication &) = delete;
    TApplication &operator=(const TApplication &) = delete;

    void Initialize();
    // The caption of the standard error box. It is deliberately not Qt's
    // application display name, which Qt appends to every window title on X11.
    QString Title() const { return title_; }
    void SetTitle(const QString &title) { title_ = title; }

    // Constructs the form, stores it in ref, registers it (the first one is the
    // main form), then runs its OnCreate through Dispatch: an exception there
    // is reported and creation goes on.
    template <class T>
    void CreateForm(T *&ref)
    {
        T *form = new T(nullptr);
        ref = form;
        AddForm(form);
        RunOnCreate(form);
    }

    // Shows the main form and runs the event loop until Terminate. Other forms
    // stay hidden.
    void Run();
    void Terminate();
    bool Terminated() const { return terminated_; }
    // Handles the events waiting in the queue.
    void ProcessMessages();

    // --- The end of the session without a person ---
    // What the program keeps when a signal (SIGTERM, SIGHUP) or the desktop's
    // logout ends it: the recovery copies of unsaved documents and the
    // settings files its close writes. Nothing in it may ask: an error is
    // written to the standard error output instead of a box.
    std::function<void()> OnEndSession;
    // Runs OnEndSession, then ends the program: the message loop is told to
    // terminate and every modal box and form is closed.
    void EndSession();
    bool EndingSession() const { return endingSession_; }
    // The desktop's logout request. Where the person may be asked, the main
    // form closes as its close box closes it (with its questions); when that
    // close stops, the answer is false (the logout should not go on).
    // Otherwise EndSession. Returns whether the program ends.
    bool CommitData(bool interactionAllowed);
    // SIGTERM and SIGHUP end the session (TerminationSignals.h), and so does
    // the desktop's logout request. Initialize calls it.
    void WatchEndOfSession();

    QString ExeName() const; // full path of the running executable
    TForm *MainForm() const { return mainForm_; }
    int FormCount() const;
    TForm *Forms(int index) const;

private:
    void AddForm(TForm *form);
    void RunOnCreate(TForm *form);

    QString title_;
    QPointer<TForm> mainForm_;
    QList<QPointer<TForm>> forms_;
    bool terminated_ = false;
    QEventLoop *loop_ = nullptr;
    std::unique_ptr<IServices> ownServices_;
    std::unique_ptr<class TerminationSignals> signals_;
    std::unique_ptr<QTimer> hardStop_;
    bool endingSession_ = false;
    QMetaObject::Connection commitData_;
    TApplication *previous_ = nullptr;
};

extern TApplication *Application;

struct TScreen {
    QStringList Fonts() const; // installed font families
    int Width() const;         // pixels of the primary screen
    int Height() const;
};
extern TScreen *Screen;

} // namespace plat
