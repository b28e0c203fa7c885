// A small window that tells the user something when no desktop dialog
// program is at hand: the launchers in "Bin" start it to say which package
// brings a missing tool. It draws any script the desktop's fonts draw, where
// the X toolkit's xmessage needs a font set of the locale for Cyrillic.
//   notice TITLE TEXT
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 3)
        return 2;
    QMessageBox box(QMessageBox::Warning, args.at(1), args.at(2));
    QPushButton *ok = box.addButton(QStringLiteral("ОК"), QMessageBox::AcceptRole);
    box.setDefaultButton(ok);
    box.setEscapeButton(ok);
    box.setTextInteractionFlags(Qt::TextSelectableByMouse); // the command can be copied
    box.exec();
    return 0;
}
