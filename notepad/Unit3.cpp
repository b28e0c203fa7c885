// The save prompt's window and its answers: each button ends the prompt with
// its modal result, and the close box or Esc with Cancel.
#include "Unit3.h"

#include "notepad/logic/DocumentRules.h"
#include "platform/Icons.h"

using namespace plat;

// Runs a modal question about one document and turns its outcome into a TSaveAnswer. Ask stores
// the name and blocks in ShowModal; FormActivate builds the question from the stored name, and the
// button handlers set the modal result that Ask then reads. The constructor only lays out the
// controls and connects the handlers.
TForm3 *Form3 = nullptr;

TForm3::TForm3(QWidget *parent) : TForm(parent)
{
    setObjectName(QStringLiteral("Form3"));
    SetCaption(QStringLiteral("Закрыть"));
    SetBorderStyle(bsSingle);
    SetBorderIcons(0);
    SetClientWidth(201);
    SetClientHeight(131);
    SetPosition(poMainFormCenter);

    auto *client = new QWidget(this);
    setCentralWidget(client);

    Image1 = new TImage(client);
    Image1->setGeometry(8, 14, 41, 41);
    Image1->SetPicture(StockIcon(QStringLiteral("document-save")));

    Label1 = new TLabel(QStringLiteral("Стоит ли сохранять текущий документ?"), client);
    Label1->SetAutoSize(false);
    Label1->setWordWrap(true);
    Label1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Label1->SetBounds(56, 16, 137, 76);

    SpeedButton1 = new TSpeedButton(client);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton1->SetCaption(QStringLiteral("Сохранить"));
    SpeedButton1->SetGlyph(StockIcon(QStringLiteral("document-save")));
    SpeedButton1->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    SpeedButton1->setGeometry(8, 98, 97, 25);

    SpeedButton2 = new TSpeedButton(client);
    SpeedButton2->setObjectName(QStringLiteral("SpeedButton2"));
    SpeedButton2->SetCaption(QStringLiteral("Нет"));
    SpeedButton2->SetGlyph(StockIcon(QStringLiteral("dialog-cancel")));
    SpeedButton2->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    SpeedButton2->setGeometry(111, 98, 82, 25);

    // Key preview hands key presses to the form before the focused control, so Esc reaches
    // FormKeyDown wherever the focus is.
    SetKeyPreview(true);
    OnActivate = [this](QObject *s) { FormActivate(s); };
    OnKeyDown = [this](QObject *s, int &key, TShiftState shift) { FormKeyDown(s, key, shift); };
    SpeedButton1->OnClick = [this](QObject *s) { SpeedButton1Click(s); };
    SpeedButton2->OnClick = [this](QObject *s) { SpeedButton2Click(s); };
}

TSaveAnswer TForm3::Ask(const QString &documentName)
{
    // Stored before ShowModal, because FormActivate reads it while the modal window is up.
    documentName_ = documentName;
    switch (ShowModal()) {
    case mrYes:
        return TSaveAnswer::Save;
    case mrNo:
        return TSaveAnswer::Discard;
    // Any result other than the two buttons' lands here, so a prompt dismissed in some other way
    // cannot discard the text.
    default:
        return TSaveAnswer::Keep;
    }
}

void TForm3::FormActivate(QObject *)
{
    Label1->SetWidth(137);
    SetPosition(poMainFormCenter);
    // Replaces the constructor's general wording: the name Notes gives Стоит ли сохранять текст из
    // "Notes"?
    Label1->SetCaption(notepad::SavePromptText(documentName_));
}

void TForm3::FormKeyDown(QObject *, int &Key, TShiftState)
{
    if (Key == VK_ESCAPE) {
        // A zeroed key counts as handled and goes no further.
        Key = 0;
        Close(); // no answer: the document stays
    }
}

void TForm3::SpeedButton1Click(QObject *) { SetModalResult(mrYes); }

void TForm3::SpeedButton2Click(QObject *) { SetModalResult(mrNo); }
