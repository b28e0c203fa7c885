// Test entry: a QApplication on the offscreen platform (no display needed),
// so that form tests can build real windows. The tests run in English: the
// layer's texts are checked in their originals (a test of the Russian table
// chooses Russian itself).
#include <QApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen")
                                                                     : qgetenv("QT_QPA_PLATFORM"));
    qputenv("LANGUAGE", "en");
    // The forms under test keep recovery copies: in a folder of this run,
    // never in the user's own state folder, and never offered to another run.
    QTemporaryDir state;
    qputenv("XDG_STATE_HOME", QFile::encodeName(state.path()));
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
