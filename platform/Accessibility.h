#pragma once
// Names for screen readers. A control that shows only a picture (a tool
// button, a speed button, a picture button) has no text of its own for the
// accessibility bus to read; it is named from its caption, else its hint,
// else the text of the command it runs. Other controls that take focus and
// that Qt names from nothing: the edit field of a combo box by the box's name
// or hint, a page control by its current page, the control that fills a
// window (a document's memo) by the window's title. The rule runs in the
// layer's controls whenever their caption, hint or command changes, and for
// every button and focusable control of every window when it is shown, its
// hint changes or its window's title changes (an application-wide filter
// installed by TApplication), so controls added later are named without
// extra code.
#include <QString>

class QWidget;

namespace plat {

// A caption as read aloud: "&" accelerator marks dropped ("&&" is a "&"),
// markup removed, blanks around it trimmed.
QString SpokenText(const QString &caption);

// What a screen reader says for a list item whose text shows nothing
// readable: "пробел" for blanks, "символ N" (its code) for one control
// character, "пустая строка" for no text; empty for any other text.
QString SpokenItemText(const QString &text);

// The name a control is read by when it has none of its own: empty when its
// own text already names it or nothing names it.
QString FallbackAccessibleName(const QWidget *control);

// Gives the control its fallback name, unless code gave it a name of its own;
// a fallback name given earlier follows the control's current hint or command.
void RefreshAccessibleName(QWidget *control);

// Installs the application-wide filter (once; later calls do nothing).
void InstallAccessibleNames();

} // namespace plat
