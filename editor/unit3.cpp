/*
 * Builds the about window in code at fixed pixel positions and connects its few actions. The
 * constructor creates the controls with provisional memory figures, then assigns the handlers;
 * FormCreate later replaces those figures with the machine's own. The link hands its click to an
 * item of the main form, and the button closes the window.
 */
#include "unit3.h"

#include "Unit1.h"
#include "editor/logic/Tools.h"
#include "platform/Dialogs.h"
#include "platform/Icons.h"

#include <QPainter>

using namespace plat;

// The constructor does not set this pointer, so it is null until other code assigns it.
TForm3 *Form3 = nullptr;

namespace {

// The banner across the top: the product's name on a gradient, with a small
// rights notice.
QPixmap Banner(int width, int height)
{
    // The gradient and the large name come from GradientBanner; the two smaller lines are painted
    // over its result.
    QPixmap pixmap = GradientBanner(QSize(width, height), QColor(0x12, 0x2e, 0x6e), QColor(0x5a, 0x8f, 0xd6),
                                    QStringLiteral("Velmirant"), 30, QRect(0, 20, width, 50));
    QPainter p(&pixmap);
    p.setPen(Qt::white);
    p.setFont(PixelFont(QStringLiteral("Tahoma"), 16));
    p.drawText(QRect(0, 64, width, 24), Qt::AlignCenter, QStringLiteral("Text Editor 3"));
    p.setFont(PixelFont(QStringLiteral("Tahoma"), 9));
    // For the 393 by 121 banner the rectangle ends at x = 385 and spans y = 105 to 119, so the
    // notice stays within the 389 pixels that the window shows.
    p.drawText(QRect(0, height - 16, width - 8, 14), Qt::AlignRight | Qt::AlignVCenter,
               QStringLiteral("© 2005 Velmirant"));
    return pixmap;
}


// A figure right after its caption label.
TLabel *FigureAfter(TLabel *caption)
{
    // The position is worked out once from the caption's present width, so the caption needs its
    // final text and font before this call; the figure does not follow later changes.
    return TLabel::At(caption->parentWidget(), QString(), caption->Left() + caption->Width(), caption->Top());
}

} // namespace

TForm3::TForm3(QWidget *parent) : TForm(parent)
{
    setObjectName(QStringLiteral("Form3"));
    SetCaption(QStringLiteral("О программе..."));
    SetBorderStyle(bsSingle);
    SetBorderIcons(biSystemMenu);
    SetClientWidth(389);
    SetClientHeight(325);
    SetPosition(poScreenCenter);
    setFont(PixelFont(QStringLiteral("MS Sans Serif"), 11));

    auto *client = new QWidget(this);
    client->setFixedSize(389, 325);
    setCentralWidget(client);

    Image1 = new TImage(client);
    // The picture is 4 pixels wider than the client area, which cuts off its right edge.
    Image1->setGeometry(0, 0, 393, 121);
    Image1->SetPicture(Banner(393, 121));
    Image2 = new TImage(client);
    Image2->setGeometry(8, 130, 41, 41);
    Image2->SetPicture(StockIcon(QStringLiteral("accessories-text-editor")));

    Label1 = TLabel::At(client, QStringLiteral("Velmirant® Text Editor"), 56, 130);
    QFont bold = Label1->Font();
    bold.setBold(true);
    Label1->SetFont(bold);
    Label2 = TLabel::At(client, QStringLiteral("Версия 3.0 (сборка март-апрель 2005)"), 56, 147);
    Label3 = TLabel::At(client, QStringLiteral("Автор: команда Velmirant"), 56, 168);
    Label4 = TLabel::At(client, QStringLiteral("Консультант по дизайну: студия Velmirant"), 56, 184);
    Label5 = TLabel::At(client, QStringLiteral("Россия"), 56, 200);
    Label10 = TLabel::At(client, QStringLiteral("© 2005 Velmirant. Все права защищены."), 56, 216);

    Label11 = TLabel::At(client, QStringLiteral("Информация"), 300, 130);
    // The font is changed in a copy, which has no effect on the label until it is set back.
    QFont link = Label11->Font();
    link.setUnderline(true);
    Label11->SetFont(link);
    Label11->SetFontColor(clBlue);
    Label11->setCursor(Qt::PointingHandCursor);
    Label11->adjustSize();
    // The 300 given at creation is only provisional. Once the label has been fitted to its
    // underlined text, its right edge is put at 389 - 8 = 381, in line with the separator (8 +
    // 373) and the button (306 + 75).
    Label11->move(389 - 8 - Label11->Width(), 130);

    Bevel1 = new TBevel(client);
    Bevel1->setGeometry(8, 240, 373, 2);

    Label6 = TLabel::At(client, QStringLiteral("Доступная физическая память: "), 8, 250);
    Label7 = FigureAfter(Label6);
    // A provisional figure, as is the one for the memory load below; FormCreate overwrites both.
    Label7->SetCaption(QStringLiteral("100000 Кб"));
    Label8 = TLabel::At(client, QStringLiteral("Загрузка памяти: "), 8, 268);
    Label9 = FigureAfter(Label8);
    Label9->SetCaption(QStringLiteral("98 %"));

    BitBtn1 = new TBitBtn(QStringLiteral("ОК"), client);
    BitBtn1->setGeometry(306, 292, 75, 25);
    BitBtn1->SetGlyph(StockIcon(QStringLiteral("dialog-ok")));
    BitBtn1->SetDefault(true);
    BitBtn1->SetCancel(true);

    // Assigned after the labels exist, because FormCreate writes to Label7 and Label9.
    OnCreate = [this](QObject *s) { FormCreate(s); };
    Label11->OnClick = [this](QObject *s) { Label11Click(s); };
    BitBtn1->OnClick = [this](QObject *s) { BitBtn1Click(s); };
}

void TForm3::FormCreate(QObject *)
{
    // Taken once, at start-up; later showings show the same figures.
    const MemoryStatus status = GlobalMemoryStatus();
    Label7->SetCaption(editor::TotalMemoryText(status.totalPhys));
    Label9->SetCaption(editor::MemoryLoadText(status.memoryLoad));
}

// Clicking the main form's own item keeps the action in one place; Form1 and its N16 must exist by
// the time the link is used.
void TForm3::Label11Click(QObject *) { Form1->N16->Click(); }

void TForm3::BitBtn1Click(QObject *) { Close(); }
