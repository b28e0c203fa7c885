/*
 * Prints where a shown form and its frame end up after being placed, moved to negative
 * coordinates, maximized and minimized. It asserts nothing: the numbers are for reading, and each
 * is taken after a wait.
 */
#include "platform/Application.h"
#include "support/ScriptedServices.h"
#include <QElapsedTimer>
#include <QCoreApplication>
#include <QWindow>
#include <cstdio>
using namespace plat;
// Keeps the event loop turning for the whole time, since the window system's replies about moves
// and state changes arrive as events; a plain sleep would leave them unhandled.
static void Wait(int ms){ QElapsedTimer t; t.start(); while (t.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::AllEvents, 20); }
TEST(TmpD1, RealFrame) {
  test::ScopedScriptedServices s; TApplication app; TForm *f=nullptr; app.CreateForm(f);
  f->SetHeight(558); f->SetWidth(781); f->SetLeft(233); f->SetTop(153);
  f->Show(); Wait(800);
  auto m = f->windowHandle()->frameMargins();
  printf("margins %d %d %d %d  outer %d %d %d %d client %d %d geo %d %d\n", m.left(), m.top(), m.right(), m.bottom(), f->Left(), f->Top(), f->Width(), f->Height(), f->ClientWidth(), f->ClientHeight(), f->geometry().x(), f->geometry().y());
  f->SetLeft(-30); f->SetTop(-20); Wait(500);
  printf("neg outer %d %d %d %d\n", f->Left(), f->Top(), f->Width(), f->Height());
  f->SetWindowState(wsMaximized); Wait(800);
  printf("max outer %d %d %d %d state %d\n", f->Left(), f->Top(), f->Width(), f->Height(), f->WindowState());
  f->SetWindowState(wsMinimized); Wait(800);
  printf("min outer %d %d %d %d state %d\n", f->Left(), f->Top(), f->Width(), f->Height(), f->WindowState());
}
