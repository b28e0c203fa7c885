// The about window.
#include "Unit5.h"

#include "notepad/logic/DocumentRules.h"
#include "notepad/logic/Languages.h"
#include "platform/Dialogs.h"
#include "platform/Icons.h"

#include <algorithm>

using namespace plat;

// Builds a fixed-size window of pictures and labels whose two memory figures are filled in by
// code. The constructor leaves those two labels empty, FormCreate reads the memory status and
// writes them, and LayOutFigures then places them. FormActivate centres the window and repeats the
// layout without reading the memory again.
TForm5 *Form5 = nullptr;

namespace {

// The large picture across the top: the product's name on a gradient.
QPixmap Banner(int width, int height)
{
    return GradientBanner(QSize(width, height), QColor(0x1f, 0x3c, 0x88), QColor(0x6f, 0x9c, 0xd8),
                          QStringLiteral("Quenlow"), 26);
}

} // namespace

TForm5::TForm5(QWidget *parent) : TForm(parent)
{
    setObjectName(QStringLiteral("Form5"));
    SetCaption(QStringLiteral("О программе..."));
    SetBorderStyle(bsSingle);
    SetBorderIcons(biSystemMenu);
    SetClientWidth(267);
    SetClientHeight(269);
    SetPosition(poMainFormCenter);
    setFont(PixelFont(QStringLiteral("MS Sans Serif"), 11));

    auto *client = new QWidget(this);
    setCentralWidget(client);

    Image1 = new TImage(client);
    // Wider than the 267-pixel client area on purpose of layout: from -8 to 281 it overhangs the
    // left edge by 8 pixels and the right by 14, so no gap shows at either side.
    Image1->setGeometry(-8, 0, 289, 121);
    Image1->SetPicture(Banner(289, 121));
    Image2 = new TImage(client);
    Image2->setGeometry(4, 126, 41, 41);
    Image2->SetPicture(StockIcon(QStringLiteral("accessories-text-editor")));

    StaticText3 = TLabel::At(client, QStringLiteral("Velmirant Quenlow"), 48, 128);
    StaticText4 = TLabel::At(client, QStringLiteral("Version 1.2 (9.03.2005)"), 48, 144);
    StaticText6 = TLabel::At(client, QStringLiteral("© 2004-2005 Velmirant"), 8, 171);
    StaticText5 = TLabel::At(client, notepad::AuthorLine(notepad::Language::Russian), 8, 189);
    StaticText7 = TLabel::At(client, QStringLiteral("Total memory:"), 8, 219);
    Label1 = TLabel::At(client, QString(), 83, 219);
    StaticText8 = TLabel::At(client, QStringLiteral("Memory load:"), 8, 236);
    Label2 = TLabel::At(client, QString(), 83, 236);

    SpeedButton1 = new TButton(QStringLiteral("ОК"), client);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton1->setGeometry(192, 232, 65, 25);
    // Default and cancel together let both Enter and Esc press this button.
    SpeedButton1->SetDefault(true);
    SpeedButton1->SetCancel(true);

    OnCreate = [this](QObject *s) { FormCreate(s); };
    OnActivate = [this](QObject *s) { FormActivate(s); };
    SpeedButton1->OnClick = [this](QObject *s) { SpeedButton1Click(s); };
}

void TForm5::FormCreate(QObject *)
{
    const MemoryStatus status = GlobalMemoryStatus();
    Label1->SetCaption(notepad::TotalMemoryText(status.totalPhys));
    Label2->SetCaption(notepad::MemoryLoadText(status.memoryLoad));
    // Comes after both captions are set, since the layout sizes each label to its current text.
    LayOutFigures();
}

void TForm5::FormActivate(QObject *)
{
    SetPosition(poMainFormCenter);
    LayOutFigures();
}

void TForm5::LayOutFigures()
{
    // Each memory figure stands right of the wider of the two captions, a
    // gap apart, whatever the captions' font and language make their width.
    constexpr int kDesignValueLeft = 83;
    constexpr int kGap = 6;
    // Sizes must be settled first: the right edges read below depend on them.
    for (TLabel *label : {StaticText3, StaticText4, StaticText6, StaticText5, StaticText7, StaticText8, Label1, Label2})
        label->adjustSize();
    const int captionsRight = std::max(StaticText7->geometry().right(), StaticText8->geometry().right());
    // QRect::right() is the last pixel inside, hence the + 1. A caption at 8 that is 80 wide ends
    // at 87, so the values start at 94; one 60 wide ends at 67, which would give 74, and the
    // design position 83 wins.
    const int valueLeft = std::max(kDesignValueLeft, captionsRight + 1 + kGap);
    Label1->move(valueLeft, Label1->y());
    Label2->move(valueLeft, Label2->y());
}

void TForm5::SpeedButton1Click(QObject *) { Close(); }
