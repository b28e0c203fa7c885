#pragma once
// The event dispatch: every entry from Qt into a handler (a signal, an event,
// a timer tick, a dialog's callback) runs through Dispatch, so that no
// exception ever unwinds through Qt's event loop.
//
// A handler's failure ends that handler and shows the standard error box
// (the message, a full stop added by ErrorBoxText); the silent abort (EAbort)
// shows nothing. A programmatic Click (control->Click()) does NOT dispatch: it
// runs the handler in the caller, so errors and the silent abort travel up to
// the calling handler.
#include <QString>
#include <functional>

namespace plat {

void Dispatch(const std::function<void()> &handler) noexcept;

// Shows the standard error box for a message (ErrorBoxText applied); never throws.
void ReportError(const QString &message) noexcept;

// Runs one step of a handler that must go on when the step fails (loading the
// start-up document, writing a settings file at close): an Exception of the
// step shows the standard error box and returns false. The silent abort and
// anything that is not an Exception still end the calling handler.
bool ReportAndContinue(const std::function<void()> &step);

} // namespace plat
