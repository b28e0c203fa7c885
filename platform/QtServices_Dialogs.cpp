// The common dialogs of the Qt services.
#include "QtServices.h"

#include "Dispatch.h"
#include "LayerTexts.h"

#include <QColorDialog>
#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDialog>
#include <QGridLayout>
#include <QFileSystemModel>
#include <QGuiApplication>
#include <QIdentityProxyModel>
#include <QHeaderView>
#include <QScreen>
#include <QTimer>
#include <QTreeView>
#include <QLabel>
#include <QLineEdit>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QVBoxLayout>

namespace plat {

namespace {

// The size and folder type of a file dialog in the layer's language: Qt's own
// model writes binary units ("4,77 MiB") whatever the desktop's language.
class FileSizesInLayerText : public QIdentityProxyModel
{
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    // Only the displayed text of the size and type columns changes; the rest goes to the base
    // class. The view's indexes belong to this proxy, so isDir and size need them mapped first.
    // Without a file system model as source the cast gives null and everything passes through.
    QVariant data(const QModelIndex &index, int role) const override
    {
        const auto *files = qobject_cast<const QFileSystemModel *>(sourceModel());
        if (files && role == Qt::DisplayRole && (index.column() == 1 || index.column() == 2)) {
            const QModelIndex source = mapToSource(index);
            if (index.column() == 1 && !files->isDir(source))
                return FileSizeText(files->size(source));
            // Qt's own translations of some releases leave a folder's type
            // in English.
            if (index.column() == 2 && files->isDir(source))
                return LayerText("Folder");
        }
        return QIdentityProxyModel::data(index, role);
    }
};

// The type column holds the desktop's names of the programs' file types.
int TypeColumnWidth(const QFontMetrics &fm, const QString &header)
{
    int width = fm.horizontalAdvance(header);
    for (const QString &type : {QStringLiteral("Текстовый документ"), QStringLiteral("Документ RTF"),
                                QStringLiteral("plain text document"), QStringLiteral("RTF document"),
                                LayerText("Folder")})
        width = std::max(width, fm.horizontalAdvance(type));
    return width;
}

// A file dialog opens at 800 x 500 (less on a smaller screen), in the
// detail view, with the size, type and date columns wide enough for their
// texts and the rest of the width for the names: at Qt's own size of a few
// hundred pixels they read "10…ты" and "16.12.2…6".
void SizeFileDialog(QFileDialog &dialog, QWidget *parent)
{
    QSize size(800, 500);
    QScreen *screen = parent ? parent->screen() : QGuiApplication::primaryScreen();
    if (screen)
        size = size.boundedTo(screen->availableGeometry().size());
    dialog.setViewMode(QFileDialog::Detail);
    dialog.resize(size);
    // The detail view is found by the object name that Qt's own dialog gives it. If it is absent,
    // or has fewer than the name, size, type and date columns, the dialog keeps its new size and
    // Qt's column widths.
    auto *view = dialog.findChild<QTreeView *>(QStringLiteral("treeView"));
    if (!view || view->header()->count() < 4)
        return;
    QHeaderView *header = view->header();
    const QFontMetrics fm(view->font());
    const int pad = fm.horizontalAdvance(QStringLiteral("MMM"));
    const QLocale locale;
    const QString date = locale.toString(QDateTime(QDate(2026, 12, 31), QTime(23, 59)), QLocale::ShortFormat);
    // Entry i is for column i + 1, since column 0 holds the names.
    const int widths[3] = {
        fm.horizontalAdvance(FileSizeText(1023LL * 1024 * 1024)) + pad,
        TypeColumnWidth(fm, header->model()->headerData(2, Qt::Horizontal).toString()) + pad,
        fm.horizontalAdvance(date) + pad,
    };
    // A stretched last section would take the spare width for the date column and override the
    // width set for it below.
    header->setStretchLastSection(false);
    int others = 0;
    for (int i = 0; i < 3; ++i) {
        header->resizeSection(i + 1, widths[i]);
        others += widths[i];
    }
    // The names take what is left once the dialog is laid out.
    QTimer::singleShot(0, view, [view, others, least = fm.horizontalAdvance(QLatin1Char('M')) * 16] {
        // Runs from the event loop that exec() starts, when the viewport has its real width. With
        // 780 pixels and 420 for the others the names get 360, but not less than sixteen M's. The
        // timer is tied to the view, so nothing runs once the view is gone.
        view->header()->resizeSection(0, std::max(least, view->viewport()->width() - others));
    });
}

} // namespace

// Turns pairs of description and patterns into Qt's form: "Text|*.txt;*.log|All|*" gives "Text
// (*.txt *.log)" and "All (*)". A last piece without a partner is left out, and an empty filter
// gives an empty list, so the dialog gets no filters.
QStringList QtNameFilters(const QString &filter)
{
    QStringList result;
    const QStringList parts = filter.split(QLatin1Char('|'));
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QStringList patterns = parts[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts);
        for (QString &p : patterns)
            p = p.trimmed();
        result.append(QStringLiteral("%1 (%2)").arg(parts[i], patterns.join(QLatin1Char(' '))));
    }
    return result;
}

FileDialogAnswer QtServices::ExecuteFileDialog(const FileDialogRequest &request, QWidget *parent)
{
    QFileDialog dialog(parent, request.title);
    // The proxy model and the search for the tree view below need Qt's widget dialog; a native
    // dialog has neither.
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    // An existing file is accepted without a question, so asking before overwriting falls to the
    // caller.
    dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
    dialog.setAcceptMode(request.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::AnyFile);
    const QStringList filters = QtNameFilters(request.filter);
    if (!filters.isEmpty()) {
        dialog.setNameFilters(filters);
        // The request counts filters from 1 and the list from 0. With three filters, 0 selects the
        // first and 9 the third.
        dialog.selectNameFilter(filters.value(std::clamp(request.filterIndex, 1, int(filters.size())) - 1));
    }
    if (!request.fileName.isEmpty()) {
        const QFileInfo proposed(request.fileName);
        // A name without an absolute path starts in the process's current directory, which an
        // earlier confirmed dialog may have set.
        dialog.setDirectory(proposed.isAbsolute() ? proposed.absolutePath() : QDir::currentPath());
        dialog.selectFile(proposed.fileName());
    } else {
        dialog.setDirectory(QDir::currentPath());
    }
    // The dialog owns the proxy. It goes in before the columns are sized, because the sizing reads
    // the type header through the view's model.
    dialog.setProxyModel(new FileSizesInLayerText(&dialog));
    SizeFileDialog(dialog, parent);

    FileDialogAnswer answer;
    answer.fileName = request.fileName;
    answer.filterIndex = request.filterIndex;
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return answer;
    answer.confirmed = true;
    answer.fileName = dialog.selectedFiles().constFirst();
    // Back to counting from 1. Without filters the search gives -1 and the requested number stays.
    const int index = int(filters.indexOf(dialog.selectedNameFilter()));
    if (index >= 0)
        answer.filterIndex = index + 1;
    // The next dialog for a bare name opens here. The current directory belongs to the whole
    // process, so relative paths used elsewhere move with it.
    QDir::setCurrent(QFileInfo(answer.fileName).absolutePath());
    return answer;
}

bool QtServices::ExecuteFontDialog(QFont &font, TColor &color, QWidget *parent)
{
    Q_UNUSED(color); // Qt's font dialog has no colour: the colour stays as it is
    QFontDialog dialog(font, parent);
    dialog.setOption(QFontDialog::DontUseNativeDialog, true);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    font = dialog.selectedFont();
    return true;
}

bool QtServices::ExecuteColorDialog(TColor &color, QWidget *parent)
{
    QColorDialog dialog(ColorFromTColor(color), parent);
    dialog.setOption(QColorDialog::DontUseNativeDialog, true);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    color = TColorFromColor(dialog.selectedColor());
    return true;
}

// The find and replace dialogs: modeless, one of each kind, brought back with
// the request's texts when asked for again.
class FindReplaceDialog : public QDialog {
public:
    FindReplaceDialog(bool replace, QWidget *parent) : QDialog(parent), replace_(replace)
    {
        setWindowTitle(replace ? QStringLiteral("Заменить") : QStringLiteral("Найти"));
        auto *grid = new QGridLayout(this);
        findEdit_ = new QLineEdit(this);
        auto *findLabel = new QLabel(QStringLiteral("Найти:"), this);
        findLabel->setBuddy(findEdit_); // the field is read by its label
        grid->addWidget(findLabel, 0, 0);
        grid->addWidget(findEdit_, 0, 1);
        // replaceEdit_ stays null in the find dialog; Open and Fire test it for this reason, and a
        // new use must do the same.
        if (replace) {
            replaceEdit_ = new QLineEdit(this);
            auto *replaceLabel = new QLabel(QStringLiteral("Заменить на:"), this);
            replaceLabel->setBuddy(replaceEdit_);
            grid->addWidget(replaceLabel, 1, 0);
            grid->addWidget(replaceEdit_, 1, 1);
        }
        auto *buttons = new QVBoxLayout;
        auto *findNext = new QPushButton(QStringLiteral("Найти далее"), this);
        findNext->setDefault(true);
        buttons->addWidget(findNext);
        connect(findNext, &QPushButton::clicked, this, [this] { Fire(false, false); });
        if (replace) {
            auto *one = new QPushButton(QStringLiteral("Заменить"), this);
            auto *all = new QPushButton(QStringLiteral("Заменить все"), this);
            buttons->addWidget(one);
            buttons->addWidget(all);
            connect(one, &QPushButton::clicked, this, [this] { Fire(true, false); });
            connect(all, &QPushButton::clicked, this, [this] { Fire(true, true); });
        }
        auto *cancel = new QPushButton(QStringLiteral("Отмена"), this);
        buttons->addWidget(cancel);
        buttons->addStretch();
        // Rejecting hides the dialog without deleting it, so ShowFindDialog finds it again in its
        // slot.
        connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
        grid->addLayout(buttons, 0, 2, replace ? 3 : 2, 1);
    }

    void Open(const FindRequest &request)
    {
        // The stored request brings a new onAction, so a reopened dialog reports to the latest
        // caller.
        request_ = request;
        findEdit_->setText(request.findText);
        if (replaceEdit_)
            replaceEdit_->setText(request.replaceText);
        show();
        raise();
        activateWindow();
        findEdit_->setFocus();
        findEdit_->selectAll();
    }

private:
    void Fire(bool replace, bool replaceAll)
    {
        if (!request_.onAction)
            return;
        const QString findText = findEdit_->text();
        const QString replaceText = replaceEdit_ ? replaceEdit_->text() : QString();
        // The action may open this dialog again and so replace request_ while it runs; the copy
        // keeps the function alive. The lambda refers to the locals, so it must finish before Fire
        // returns.
        const auto action = request_.onAction;
        Dispatch([&] { action(findText, replaceText, replace, replaceAll); });
    }

    bool replace_;
    QLineEdit *findEdit_ = nullptr;
    QLineEdit *replaceEdit_ = nullptr;
    FindRequest request_;
};

void QtServices::ShowFindDialog(const FindRequest &request, QWidget *parent)
{
    // The slot is a QPointer, which turns null when the dialog is destroyed, for instance with its
    // parent.
    QPointer<QDialog> &slot = request.replace ? replaceDialog_ : findDialog_;
    // A dialog is reused only under the same parent; for another one it is deleted and built anew.
    if (!slot || slot->parentWidget() != parent) {
        delete slot.data();
        slot = new FindReplaceDialog(request.replace, parent);
    }
    static_cast<FindReplaceDialog *>(slot.data())->Open(request);
}

QPrinter &QtServices::QtPrinter()
{
    // Created at first use and kept, so the print dialog, the page setup and the device work on
    // one QPrinter and a choice made in one holds in the others.
    if (!printer_)
        printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return *printer_;
}

bool QtServices::ExecutePrintDialog(QWidget *parent)
{
    QPrintDialog dialog(&QtPrinter(), parent);
    return dialog.exec() == QDialog::Accepted;
}

bool QtServices::ExecutePrinterSetupDialog(QWidget *parent)
{
    QPageSetupDialog dialog(&QtPrinter(), parent);
    return dialog.exec() == QDialog::Accepted;
}

PrinterDevice &QtServices::Printer()
{
    if (!device_)
        device_ = std::make_unique<QtPrinterDevice>(QtPrinter());
    return *device_;
}

} // namespace plat
