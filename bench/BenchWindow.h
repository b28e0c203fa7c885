#pragma once
// The editor's main window as the benchmarks that drive it set it up, and
// the main() they share: the offscreen platform (unless another is asked
// for), the Qt services, the window deleted after the last benchmark.
#include "editor/Unit1.h"
#include "platform/QtServices.h"

#include <QApplication>
#include <benchmark/benchmark.h>
#include <functional>

namespace bench {

// The main window, created once `width` pixels wide and 558 high; `beforeShow`
// runs on it once, before it is first shown.
inline TForm1 &EditorWindow(int width, const std::function<void(TForm1 &)> &beforeShow = {})
{
    if (!Form1) {
        Form1 = new TForm1;
        Form1->resize(width, 558);
        if (beforeShow)
            beforeShow(*Form1);
        Form1->show();
        QApplication::processEvents();
    }
    return *Form1;
}

inline int RunEditorBenchmarks(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    plat::QtServices services;
    plat::SetServices(&services);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    delete Form1;
    Form1 = nullptr;
    return 0;
}

} // namespace bench
