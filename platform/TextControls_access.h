#pragma once
// The rich-text control as screen readers read it. A paragraph held in
// pieces (BoundedBlocks.h) is one paragraph there as everywhere else: the
// control's accessible text counts each paragraph break as one character, as
// the document does, and a join as none; a display line that goes on across
// a join is one line; the text-change events carry positions and texts in
// that count. A document without joins reads exactly as through Qt's own
// interface for a QTextEdit.
//
// Every TRichEdit gets the interface from a factory installed once for the
// process by the first control made.
class QAccessibleEvent;

namespace plat {

// Installs the factory (once; later calls do nothing).
void InstallRichEditAccessibility();

// Whether the rich controls tell of their text's changes: while the
// accessibility bridge listens, or a listener below does.
bool RichTextEventsWanted();

// Where the rich controls' text-change events go instead of the bridge (a
// test's listener; null: the bridge). The bridge is told only while it is
// active, which in a process without a desktop it never is. Returns the
// listener before.
using RichTextEventListener = void (*)(QAccessibleEvent *event);
RichTextEventListener ListenToRichTextEvents(RichTextEventListener listener);

} // namespace plat
