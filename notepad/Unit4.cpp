// The full-screen note window and its round trip with a document.
#include "Unit4.h"

#include "notepad/EditButtons.h"
#include "platform/Application.h"
#include "platform/Icons.h"

#include <QScrollBar>

using namespace plat;

TForm4 *Form4 = nullptr;

TForm4::TForm4(QWidget *parent) : TForm(parent)
{
    setObjectName(QStringLiteral("Form4"));
    SetCaption(QStringLiteral("Form4"));
    SetBorderStyle(bsNone);
    SetBorderIcons(0);
    setFont(PixelFont(QStringLiteral("MS Sans Serif"), 11));

    ToolBar1 = new TToolBar(this);
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    ToolBar1->SetButtonSize(23, 23);
    ToolBar1->SetShowCaptions(false);
    ToolBar1->setMovable(false);
    addToolBar(Qt::TopToolBarArea, ToolBar1);
    AddEditButtons(ToolBar1, SpeedButton9, SpeedButton7, SpeedButton6, SpeedButton3, SpeedButton8);
    ToolBar1->AddSeparator(8); // ToolButton1
    SpeedButton1 = new TSpeedButton(ToolBar1);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton1->SetCaption(QStringLiteral("Закрыть"));
    SpeedButton1->setFixedSize(70, 23);
    ToolBar1->AddControl(SpeedButton1);

    Memo1 = new TMemo(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo1->SetWordWrap(true);
    Memo1->SetText(QStringLiteral("Memo1"));
    setCentralWidget(Memo1);

    OnClose = [this](QObject *s, TCloseAction &action) { FormClose(s, action); };
    SpeedButton9->OnClick = [this](QObject *s) { SpeedButton9Click(s); };
    SpeedButton7->OnClick = [this](QObject *s) { SpeedButton7Click(s); };
    SpeedButton6->OnClick = [this](QObject *s) { SpeedButton6Click(s); };
    SpeedButton3->OnClick = [this](QObject *s) { SpeedButton3Click(s); };
    SpeedButton8->OnClick = [this](QObject *s) { SpeedButton8Click(s); };
    SpeedButton1->OnClick = [this](QObject *s) { SpeedButton1Click(s); };
}

void TForm4::ShowNote(TMemo *source, const QString &caption)
{
    if (Visible())
        WriteBack();
    SetCaption(caption);
    // The whole screen before the window is shown: bounds asked for while the
    // window manager is still mapping it may be lost to its own placement.
    SetBounds(0, 0, Screen->Width(), Screen->Height());
    Show();
    source_ = source;
    hasNote_ = true;
    // The text whole, paragraph by paragraph: copying display lines would
    // turn every wrapped line into a line break of its own.
    Memo1->SetText(source->Text());
    Memo1->SetFont(source->Font());
    Memo1->SetColor(source->Color());
    Memo1->SetFontColor(source->FontColor());
    Memo1->setFocus();
}

void TForm4::WriteBack()
{
    if (!hasNote_)
        return;
    hasNote_ = false;
    const QString text = Memo1->Text();
    if (!source_) {
        if (OnNoteOrphaned)
            OnNoteOrphaned(text);
        return;
    }
    if (source_->Text() == text)
        return;
    // One edit of the document's own: undo takes the note's changes back.
    source_->ReplaceRanges({{0, source_->GetTextLen()}}, text);
}

void TForm4::FormClose(QObject *, TCloseAction &Action)
{
    WriteBack();
    Action = caHide;
}

void TForm4::SpeedButton9Click(QObject *) { Memo1->Undo(); }

void TForm4::SpeedButton7Click(QObject *) { Memo1->CutToClipboard(); }

void TForm4::SpeedButton6Click(QObject *) { Memo1->CopyToClipboard(); }

void TForm4::SpeedButton3Click(QObject *) { Memo1->PasteFromClipboard(); }

void TForm4::SpeedButton8Click(QObject *) { Memo1->CutToClipboard(); }

void TForm4::SpeedButton1Click(QObject *) { Close(); }
