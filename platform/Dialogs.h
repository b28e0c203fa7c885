#pragma once
// The dialog components and the system's message and shell routines. Each
// component holds its properties between showings and reaches the person
// through Services() (Qt dialogs in the programs, a script in the tests).
#include "Services.h"

#include <QFont>
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>

class QWidget;

namespace plat {

// The file dialogs. Filter "name|pattern|name|pattern"; FilterIndex is
// 1-based, 1 at first, then the entry last confirmed; FileName is the full
// path (set before showing it is the proposed name; kept on cancel). No
// default extension is added. A confirmed dialog makes the chosen file's
// folder the process's current folder.
class TFileDialog : public QObject {
    Q_OBJECT
public:
    QString Filter() const { return filter_; }
    void SetFilter(const QString &filter) { filter_ = filter; }
    int FilterIndex() const { return filterIndex_; }
    void SetFilterIndex(int index) { filterIndex_ = index; }
    QString FileName() const { return fileName_; }
    void SetFileName(const QString &name) { fileName_ = name; }
    QString Title() const { return title_; }
    void SetTitle(const QString &title) { title_ = title; }
    // parent null: the program's active window.
    bool Execute(QWidget *parent = nullptr);

protected:
    TFileDialog(bool save, QObject *parent) : QObject(parent), save_(save) {}

private:
    bool save_;
    QString filter_;
    int filterIndex_ = 1;
    QString fileName_;
    QString title_;
};

class TOpenDialog : public TFileDialog {
    Q_OBJECT
public:
    explicit TOpenDialog(QObject *parent = nullptr) : TFileDialog(false, parent) {}
};

class TSaveDialog : public TFileDialog {
    Q_OBJECT
public:
    explicit TSaveDialog(QObject *parent = nullptr) : TFileDialog(true, parent) {}
};

// Font as designed at first, then the last confirmed font and colour.
class TFontDialog : public QObject {
    Q_OBJECT
public:
    explicit TFontDialog(QObject *parent = nullptr);
    QFont Font() const { return font_; }
    void SetFont(const QFont &font) { font_ = font; }
    TColor FontColor() const { return color_; }
    void SetFontColor(TColor color) { color_ = color; }
    bool Execute(QWidget *parent = nullptr);

private:
    QFont font_;
    TColor color_ = clWindowText;
};

// Black until a colour is confirmed; a cancel leaves it unchanged.
class TColorDialog : public QObject {
    Q_OBJECT
public:
    explicit TColorDialog(QObject *parent = nullptr) : QObject(parent) {}
    TColor Color() const { return color_; }
    void SetColor(TColor color) { color_ = color; }
    bool Execute(QWidget *parent = nullptr);

private:
    TColor color_ = clBlack;
};

enum TFindOption {
    frDown = 0x1,
    frWholeWord = 0x2,
    frMatchCase = 0x4,
    frFindNext = 0x8,
    frReplace = 0x10,
    frReplaceAll = 0x20,
};
using TFindOptions = int;

// Modeless find dialog: Execute shows it and returns at once. Find Next sets
// FindText and frFindNext in Options, then runs OnFind (dispatched).
class TFindDialog : public QObject {
    Q_OBJECT
public:
    explicit TFindDialog(QObject *parent = nullptr) : QObject(parent) {}
    QString FindText() const { return findText_; }
    void SetFindText(const QString &text) { findText_ = text; }
    TFindOptions Options() const { return options_; }
    void SetOptions(TFindOptions options) { options_ = options; }
    bool Execute(QWidget *parent = nullptr);
    std::function<void(QObject *Sender)> OnFind;
    std::function<void(QObject *Sender)> OnReplace; // the replace dialog's

    // A press of Find Next, Replace or Replace All as the services report it:
    // sets the texts and Options, then runs OnFind or OnReplace (the caller,
    // the services, dispatches).
    void Answer(const QString &findText, const QString &replaceText, bool replace, bool replaceAll);

protected:
    TFindDialog(bool replace, QObject *parent) : QObject(parent), replace_(replace) {}
    QString replaceText_;

private:
    bool replace_ = false;
    QString findText_;
    TFindOptions options_ = frDown;
};

// Modeless replace dialog: Find Next runs OnFind; Replace sets frReplace and
// Replace All frReplaceAll in Options, and both run OnReplace.
class TReplaceDialog : public TFindDialog {
    Q_OBJECT
public:
    explicit TReplaceDialog(QObject *parent = nullptr) : TFindDialog(true, parent) {}
    QString ReplaceText() const { return replaceText_; }
    void SetReplaceText(const QString &text) { replaceText_ = text; }
};

class TPrintDialog : public QObject {
    Q_OBJECT
public:
    explicit TPrintDialog(QObject *parent = nullptr) : QObject(parent) {}
    bool Execute(QWidget *parent = nullptr);
};

class TPrinterSetupDialog : public QObject {
    Q_OBJECT
public:
    explicit TPrinterSetupDialog(QObject *parent = nullptr) : QObject(parent) {}
    bool Execute(QWidget *parent = nullptr);
};

// The hidden media player, used as: set FileName, Close, Open, Play. Open
// checks the file at once and raises EMCIDeviceError with the system's text
// when it cannot be played; Play returns at once while the sound plays.
class TMediaPlayer : public QObject {
    Q_OBJECT
public:
    explicit TMediaPlayer(QObject *parent = nullptr) : QObject(parent) {}
    QString FileName() const { return fileName_; }
    void SetFileName(const QString &name) { fileName_ = name; }
    void Open();
    void Close() { open_.clear(); } // nothing when no device is open
    void Play();
    bool IsOpen() const { return !open_.isEmpty(); }

private:
    QString fileName_;
    QString open_; // the file the device was opened on
};

// The system's message boxes and services.
int MessageDlg(const QString &msg, TMsgDlgType type, TMsgDlgButtons buttons, int helpCtx = 0);
void ShowMessage(const QString &msg);
void MessageBeep(int type);
#ifndef SW_SHOWNORMAL
constexpr int SW_SHOWNORMAL = 1;
#endif
// Starts a program or opens a document; returns at once, the result is not
// looked at. The verb is "Open".
void ShellExecute(QWidget *owner, const QString &verb, const QString &file, const QString &params,
                  const QString &dir, int showCmd);
MemoryStatus GlobalMemoryStatus();

} // namespace plat
