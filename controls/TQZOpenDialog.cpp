/*
 * Wraps a Qt widget file dialog that Execute builds each time from the public fields. Filter holds
 * "description|pattern" pairs and FilterIndex counts from 1. While the dialog runs, fParentWnd
 * points to it, the extension widgets are placed in its grid layout and handed back to their old
 * parents afterwards, and changes in the file list and the name field are reported once each
 * through ReportSelection. On accept, FileName takes the first selected file.
 */
#include "controls/TQZOpenDialog.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QTreeView>

QString DefaultExtFromFilter(const QString& Filter, int FilterIndex)
{
    const QStringList fields = Filter.split(QLatin1Char('|'));
    // Entry n's pattern is field 2n - 1; in "Images|*.png;*.jpg|All|*.*", entry 1 gives "png" and
    // entry 2 gives "*.*", which is stripped to an empty string. An index below 1 or past the end
    // gives empty.
    const int patternField = 2 * FilterIndex - 1;
    if (FilterIndex < 1 || patternField >= fields.size())
        return QString();
    QString extension;
    for (const QChar c : fields[patternField]) {
        if (c == QLatin1Char(',') || c == QLatin1Char(';'))
            break;
        if (c != QLatin1Char('*') && c != QLatin1Char('.') && c != QLatin1Char('?'))
            extension += c;
    }
    return extension;
}

TQZOpenDialog::TQZOpenDialog(QWidget* AOwner) : fOwner(AOwner) {}

TQZOpenDialog::~TQZOpenDialog() = default;

QStringList TQZOpenDialog::QtFilters() const
{
    const QStringList fields = Filter.split(QLatin1Char('|'));
    QStringList filters;
    // Walks the fields in pairs; a trailing description without a pattern is dropped.
    // "Text|*.txt;*.log" becomes "Text (*.txt *.log)".
    for (int index = 0; index + 1 < fields.size(); index += 2) {
        QString patterns = fields[index + 1];
        patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
        filters.append(fields[index] + QStringLiteral(" (") + patterns + QLatin1Char(')'));
    }
    return filters;
}

bool TQZOpenDialog::Execute()
{
    QFileDialog dialog(fOwner, Title, InitialDir);
    // The widget dialog is what gives findChild its named children and a grid layout to extend.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFileMode(QFileDialog::ExistingFile);
    const QStringList filters = QtFilters();
    dialog.setNameFilters(filters);
    // An out-of-range FilterIndex leaves Qt's default filter selected.
    if (FilterIndex >= 1 && FilterIndex <= filters.size())
        dialog.selectNameFilter(filters[FilterIndex - 1]);
    if (!FileName.isEmpty())
        dialog.selectFile(FileName);
    if (!fShowPlacesBar)
        dialog.setSidebarUrls({});
    ShowDetailsInFull(dialog);
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, [this, filters](const QString& filter) {
        // A filter name that is not found gives index -1 and so FilterIndex 0. TypeChanged runs
        // first, so DefaultExt and the name field are already updated when the handler runs.
        FilterIndex = int(filters.indexOf(filter)) + 1;
        TypeChanged();
        if (fOnTypeChange)
            fOnTypeChange(this);
    });
    // Seeded so that the preset file is not reported as a new choice.
    fSelectedFile = FileName;
    QObject::connect(&dialog, &QFileDialog::currentChanged, &dialog,
                     [this](const QString& path) { ReportSelection(path); });
    // If the name field is not found, only changes in the file list are reported.
    if (auto* field = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))) {
        QObject::connect(field, &QLineEdit::textChanged, &dialog,
                         [this, &dialog] { ReportSelection(dialog.selectedFiles().value(0)); });
    }
    // Set before AttachExtensions, which reads it; DialogHandle, SelectedFile, TypeChanged and
    // SetFolderExt depend on it while exec runs.
    fParentWnd = &dialog;
    AttachExtensions();
    if (fOnShow)
        fOnShow(this);
    const bool accepted = dialog.exec() == QDialog::Accepted;
    // The extensions are taken back before the dialog goes out of scope, so they are not destroyed
    // with it as its children.
    DetachExtensions();
    fParentWnd = nullptr;
    // FileName changes only on accept.
    if (accepted && !dialog.selectedFiles().isEmpty())
        FileName = dialog.selectedFiles().first();
    return accepted;
}

// The detail list shows size, type and date whole; the name takes the room left and is
// elided where it must be.
void TQZOpenDialog::ShowDetailsInFull(QFileDialog& ADialog)
{
    auto* details = ADialog.findChild<QTreeView*>(QStringLiteral("treeView"));
    if (!details)
        return;
    QHeaderView* header = details->header();
    header->setStretchLastSection(false);
    header->setSectionResizeMode(0, QHeaderView::Stretch);
    for (int column = 1; column < header->count(); ++column)
        header->setSectionResizeMode(column, QHeaderView::ResizeToContents);
}

QString TQZOpenDialog::SelectedFile() const
{
    // While the dialog runs, this is the tracked choice; otherwise it is the stored FileName.
    return fParentWnd ? fSelectedFile : FileName;
}

// The list and the name field both tell of a new choice; it is reported once.
void TQZOpenDialog::ReportSelection(const QString& AFile)
{
    if (AFile == fSelectedFile)
        return;
    fSelectedFile = AFile;
    if (fOnSelectionChange)
        fOnSelectionChange(this);
}

void TQZOpenDialog::AttachExtensions()
{
    auto* layout = qobject_cast<QGridLayout*>(fParentWnd->layout());
    if (!layout)
        return;
    const int rows = layout->rowCount();
    const int columns = layout->columnCount();
    if (fBottomExtension) {
        fBottomExtensionParent = fBottomExtension->parentWidget();
        // The bottom extension takes a new row spanning every column; the right one takes a new
        // column spanning every row.
        layout->addWidget(fBottomExtension, rows, 0, 1, columns);
        fBottomExtension->show();
    }
    if (fRightExtension) {
        fRightExtensionParent = fRightExtension->parentWidget();
        layout->addWidget(fRightExtension, 0, columns, rows, 1);
        fRightExtension->show();
    }
    if (fOnResize && (fBottomExtension || fRightExtension)) {
        // Reports the dialog's size hint as it is after the panels were added.
        const QSize size = fParentWnd->sizeHint();
        fOnResize(this, size.width(), size.height());
    }
}

void TQZOpenDialog::DetachExtensions()
{
    if (fBottomExtension)
        fBottomExtension->setParent(fBottomExtensionParent);
    if (fRightExtension)
        fRightExtension->setParent(fRightExtensionParent);
}

void TQZOpenDialog::TypeChanged()
{
    // DefaultExt is updated even when no dialog is running.
    DefaultExt = DefaultExtFromFilter(Filter, FilterIndex);
    if (!fParentWnd)
        return;
    fParentWnd->setDefaultSuffix(DefaultExt);
    auto* field = fParentWnd->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    if (!field || field->text().isEmpty())
        return;
    // Only the last extension is replaced: "report.old.txt" with "pdf" gives "report.old.pdf", and
    // with an empty extension gives "report.old".
    const QString name = QFileInfo(field->text()).completeBaseName();
    field->setText(DefaultExt.isEmpty() ? name : name + QLatin1Char('.') + DefaultExt);
}

void TQZOpenDialog::SetFolderExt(const QString& newFolder)
{
    // Has an effect only while the dialog runs and the folder exists.
    if (fParentWnd && QDir(newFolder).exists())
        fParentWnd->setDirectory(newFolder);
}
