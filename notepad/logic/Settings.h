#pragma once
// The notepad's settings file "KVQW_data.dat" in its program folder: eleven
// lines, each ended by CR LF:
//   1 language word   2 font name   3 font size (points)   4 text colour
//   5 background colour   6 status bar shown ("true"/"false")
//   7 toolbar shown ("true"/"false")   8 width   9 height   10 left   11 top
// Colours are signed 32-bit colour values (a system colour is negative:
// the window-text colour is -2147483640).
#include "platform/Graphics.h"

#include <QString>
#include <QtGlobal>
#include <exception>
#include <optional>

namespace notepad {

inline const char *kSettingsFileName = "KVQW_data.dat";

// The program folder followed by the settings file's name.
QString SettingsFilePath(const QString &programDir);

// What the frame writes at close.
struct SettingsToWrite {
    QString language;
    QString fontName;
    int fontSize = 8;            // points
    plat::TColor fontColor = 0;
    plat::TColor memoColor = 0;
    bool statusBarShown = true;
    bool toolBarShown = true;
    int width = 0;
    int height = 0;
    int left = 0;
    int top = 0;
};

// Creates the file anew with the eleven lines; raises the text-file
// writer's errors ("File access denied", "Disk full", ...), in which case
// the previous file stays as it was.
void WriteSettingsFile(const QString &path, const SettingsToWrite &settings);

// A usable settings file for a fresh installation.
SettingsToWrite DefaultSettings();

// What reading the file gives the frame. Reading stops at the first
// failure; what was read before it is kept and the rest is not:
// - the five program-wide values (language, font name, font size text, the
//   two colours) hold what was read and keep their start values for what
//   was not: empty texts, and the colours of a plain window (window text on
//   window), so that a damaged file never gives invisible text;
// - the frame's width, height, left and top are set, in that order, for
//   each value that was present; a conversion failure ("'%s' is not a
//   valid integer value") leaves that one and those after it unset;
// - the status bar and toolbar marks are set only when all four placement
//   values converted, and only from the exact words "true" and "false";
//   otherwise the design state stays (checked, shown).
// `error` holds the failure ("File not found", "Invalid numeric input",
// the conversion error), for the frame to raise after it applied the rest.
struct SettingsLoad {
    QString language;
    QString fontName;
    QString fontSize;            // line 3 as text, converted by each New
    plat::TColor fontColor = plat::clWindowText;
    plat::TColor memoColor = plat::clWindow;
    std::optional<int> width;
    std::optional<int> height;
    std::optional<int> left;
    std::optional<int> top;
    std::optional<bool> statusBarShown;
    std::optional<bool> toolBarShown;
    std::exception_ptr error;

    bool Complete() const { return !error; }
    // The failure's message text, empty when the read was complete.
    QString ErrorMessage() const;
    // Raises the failure, if any.
    void RaiseError() const;
};

// Reads the file with the run-time library's rules: lines 1 to 3 whole,
// lines 4 and 5 each as an integer token followed by skipping the rest of
// the line, lines 6 to 11 whole (at the end of the file a line reads as
// empty text, an integer as 0). A file larger than plat::kSettingsFileLimit
// is not read: its open error goes to `error` and nothing is set, as for a
// missing file. Never throws: failures go to `error`.
SettingsLoad ReadSettingsFile(const QString &path);

// The visibility word of lines 6 and 7: exactly "true" or "false"
// (case-sensitive, no trimming), anything else gives none.
std::optional<bool> ParseShownWord(const QString &word);
QString ShownWord(bool shown);

} // namespace notepad
