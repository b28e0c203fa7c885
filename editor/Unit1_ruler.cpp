// The ruler's three markers (first-line, left and right indent): dragged
// with any mouse button, their release writes the indents of the selected
// paragraphs; and the selection-change refresh that makes the markers and
// the format toolbar follow the caret.
#include "Unit1.h"

#include "editor/logic/Formatting.h"

#include <QEvent>

using namespace plat;

namespace {

// Keeps the right-indent marker at its indent from the band's right edge
// when the band changes width.
class BandWidthWatcher : public QObject {
public:
    BandWidthWatcher(QObject *parent, std::function<void()> resized) : QObject(parent), resized_(std::move(resized)) {}

protected:
    bool eventFilter(QObject *watched, QEvent *e) override
    {
        if (e->type() == QEvent::Resize)
            resized_();
        return QObject::eventFilter(watched, e);
    }

private:
    std::function<void()> resized_;
};

} // namespace

void TForm1::WireRuler()
{
    Label1->OnMouseDown = [this](QObject *s, int b, int sh, int x, int y) { Label1MouseDown(s, b, sh, x, y); };
    Label1->OnMouseMove = [this](QObject *s, int sh, int x, int y) { Label1MouseMove(s, sh, x, y); };
    Label1->OnMouseUp = [this](QObject *s, int b, int sh, int x, int y) { Label1MouseUp(s, b, sh, x, y); };
    Label2->OnMouseDown = [this](QObject *s, int b, int sh, int x, int y) { Label2MouseDown(s, b, sh, x, y); };
    Label2->OnMouseMove = [this](QObject *s, int sh, int x, int y) { Label2MouseMove(s, sh, x, y); };
    Label2->OnMouseUp = [this](QObject *s, int b, int sh, int x, int y) { Label2MouseUp(s, b, sh, x, y); };
    Label5->OnMouseDown = [this](QObject *s, int b, int sh, int x, int y) { Label5MouseDown(s, b, sh, x, y); };
    Label5->OnMouseMove = [this](QObject *s, int sh, int x, int y) { Label5MouseMove(s, sh, x, y); };
    Label5->OnMouseUp = [this](QObject *s, int b, int sh, int x, int y) { Label5MouseUp(s, b, sh, x, y); };
    memo1->OnSelectionChange = [this](QObject *s) { memo1SelectionChange(s); };
    CoolBar1->installEventFilter(new BandWidthWatcher(this, [this] {
        if (!MarkerDragging && Activated())
            PlaceMarkers();
    }));
}

// --- Press, move, release ----------------------------------------------------

void TForm1::Label1MouseDown(QObject *, int, TShiftState, int, int)
{
    MarkerGrabOffset = Label1->Width() / 2;
    MarkerDragging = true;
}

void TForm1::Label2MouseDown(QObject *, int, TShiftState, int, int) { MarkerDragging = true; }

void TForm1::Label5MouseDown(QObject *, int, TShiftState, int, int) { MarkerDragging = true; }

void TForm1::Label1MouseMove(QObject *, TShiftState, int X, int)
{
    if (MarkerDragging)
        Label1->SetLeft(editor::DraggedMarkerLeft(Label1->Left(), X, MarkerGrabOffset));
}

void TForm1::Label2MouseMove(QObject *, TShiftState, int X, int)
{
    if (MarkerDragging)
        Label2->SetLeft(editor::DraggedMarkerLeft(Label2->Left(), X, MarkerGrabOffset));
}

void TForm1::Label5MouseMove(QObject *, TShiftState, int X, int)
{
    if (MarkerDragging)
        Label5->SetLeft(editor::DraggedMarkerLeft(Label5->Left(), X, MarkerGrabOffset));
}

// A release of any marker writes all three indents the markers show, through
// SyncRulerAndToolbar alone: what a release would write first, it writes
// again.
void TForm1::Label1MouseUp(QObject *, int, TShiftState, int, int)
{
    MarkerDragging = false;
    SyncRulerAndToolbar();
}

void TForm1::Label2MouseUp(QObject *, int, TShiftState, int, int)
{
    MarkerDragging = false;
    SyncRulerAndToolbar();
}

void TForm1::Label5MouseUp(QObject *, int, TShiftState, int, int)
{
    MarkerDragging = false;
    SyncRulerAndToolbar();
}

// --- Synchronisation ---------------------------------------------------------

// The three indents of the selected paragraphs from the markers, in one pass
// over them; the first-line indent reads back as written, so the other lines
// are placed from it. Then the format toolbar from the selection.
void TForm1::SyncRulerAndToolbar()
{
    const int g = MarkerGrabOffset;
    const int first = editor::FirstIndentFromMarker(Label1->Left(), g);
    memo1->Paragraph().SetIndents(first, editor::LeftIndentFromMarker(Label2->Left(), g, first),
                                  editor::RightIndentFromMarker(CoolBar1->ClientWidth(), Label5->Left(), g));
    RefreshFormatToolBar();
}

// The markers from the indents of the paragraph at the selection start,
// kept on the band where the indents reach beyond it.
void TForm1::PlaceMarkers()
{
    TParaAttributes &para = memo1->Paragraph();
    const int first = para.FirstIndent();
    const int w = CoolBar1->ClientWidth();
    Label1->SetLeft(editor::ReachableMarkerLeft(editor::FirstMarkerLeft(first), w));
    Label2->SetLeft(editor::ReachableMarkerLeft(editor::LeftMarkerLeft(first, para.LeftIndent()), w));
    Label5->SetLeft(editor::ReachableMarkerLeft(editor::RightMarkerLeft(w, para.RightIndent()), w));
}

void TForm1::memo1SelectionChange(QObject *)
{
    RefreshFormatToolBar();
    if (!MarkerDragging) // a marker being dragged stays under the pointer
        PlaceMarkers();
    const TAlignment alignment = memo1->Paragraph().Alignment();
    ToolButton16->SetDown(alignment == taLeftJustify);
    ToolButton22->SetDown(alignment == taCenter);
    ToolButton23->SetDown(alignment == taRightJustify);
}
