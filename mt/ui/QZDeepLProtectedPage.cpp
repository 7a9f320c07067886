/*
 * Shows the project's protected word-list files in a sorted list and lets the user add, edit or
 * remove them. The list widget is the only store of the paths. Files reads them back in the order
 * shown, and ShowFiles sorts them and refills the list. Every change made through the buttons ends
 * in FilesEdited, which refreshes the buttons and the word count and emits FilesChanged; SetFiles
 * refills the list without emitting anything. A delegate draws each path as its file name plus its
 * folder.
 */
#include "mt/ui/QZDeepLProtectedPage.h"

#include "core/QZHooks.h"
#include "core/QZStrUtils.h"
#include "gfx/ScreenDPI.h"
#include "mt/QZLocalGlossary.h"
#include "mt/ui/QZDeepLGlossaryEdit.h"
#include "mt/ui/QZGlossaryButtonBar.h"
#include "mt/ui/QZGlossaryListDrawing.h"
#include "platform/fs/FileSystem.h"

#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// A word list as its name, then "in" and its folder; a missing file in red.
class TProtectedFileDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // Rows have a fixed height of 16 pixels scaled to the screen. setUniformItemSizes lets the
    // list take that height from one row for all of them.
    QSize sizeHint(const QStyleOptionViewItem& AOption, const QModelIndex& AIndex) const override
    {
        return {QStyledItemDelegate::sizeHint(AOption, AIndex).width(), ScaleToScreenDPI(16)};
    }

    void paint(QPainter* APainter, const QStyleOptionViewItem& AOption,
               const QModelIndex& AIndex) const override
    {
        // The text is taken out of the option before the standard item is drawn. The style then
        // paints the background, selection and focus without the path, and the path is drawn by
        // hand in two parts.
        QStyleOptionViewItem option(AOption);
        initStyleOption(&option, AIndex);
        const QString path = option.text;
        option.text.clear();
        const QStyle* style = option.widget ? option.widget->style() : QApplication::style();
        style->drawControl(QStyle::CE_ItemViewItem, &option, APainter, option.widget);

        const bool selected = option.state.testFlag(QStyle::State_Selected);
        APainter->save();
        // Whether the file exists is checked on every paint, so the red colour follows the disk at
        // each repaint. A missing file is red even when its row is selected.
        APainter->setPen(!platform::fs::isFile(path)
                             ? QColor(Qt::red)
                             : option.palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
        APainter->setFont(option.font);
        // The text starts 4 scaled pixels in. The file name goes in the first part, and "in "
        // followed by the folder goes in the second, elided in the middle when space runs short.
        DrawTabbedGlossaryText(*APainter, option.rect.adjusted(ScaleToScreenDPI(4), 0, 0, 0),
                               ExtractFileNameEx(path), QStringLiteral("in ") + ExtractFileDirEx(path),
                               Qt::ElideMiddle);
        APainter->restore();
    }
};

// Paths are compared ignoring case first, and an exact comparison breaks ties, so paths that
// differ only in case still get a fixed order. Examples: "a.txt" sorts before "B.txt" because the
// folded comparison is negative; "A.txt" and "a.txt" fold equal, so 'A' (65) before 'a' (97) puts
// "A.txt" first.
bool protectedFileLess(const QString& a, const QString& b)
{
    const int folded = a.compare(b, Qt::CaseInsensitive);
    return folded != 0 ? folded < 0 : a < b;
}

} // namespace

TDeepLProtectedPage::TDeepLProtectedPage(QWidget* AParent) : QWidget(AParent)
{
    setObjectName(QStringLiteral("DeepLProtectedPage"));
    auto* about = new QLabel(QStringLiteral("Words and phrases of these word lists stay untranslated. "
                                            "A line holds a word or phrase, or a text, a tab and its "
                                            "replacement."),
                             this);
    about->setWordWrap(true);
    lbGlossaries = new QListWidget(this);
    lbGlossaries->setObjectName(QStringLiteral("lbGlossaries"));
    // The delegate is parented to the list, so it is deleted with it.
    lbGlossaries->setItemDelegate(new TProtectedFileDelegate(lbGlossaries));
    lbGlossaries->setUniformItemSizes(true);
    lbGlossaryInfo = new QLabel(this);
    pnlGlossaryButtons = new TGlossaryButtonBar(this);
    btnGlossaryNew = pnlGlossaryButtons->AddButton(QStringLiteral("New"));
    btnGlossaryEdit = pnlGlossaryButtons->AddButton(QStringLiteral("Edit"));
    btnGlossaryRemove = pnlGlossaryButtons->AddButton(QStringLiteral("Remove"));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(about);
    layout->addWidget(lbGlossaries, 1);
    layout->addWidget(lbGlossaryInfo);
    layout->addWidget(pnlGlossaryButtons);

    // A change of the current row refreshes Edit and Remove. A double-click edits the row just as
    // the Edit button does.
    connect(lbGlossaries, &QListWidget::currentRowChanged, this, &TDeepLProtectedPage::UpdateButtons);
    connect(lbGlossaries, &QListWidget::itemDoubleClicked, this, &TDeepLProtectedPage::btnGlossaryEditClick);
    connect(btnGlossaryNew, &QPushButton::clicked, this, &TDeepLProtectedPage::btnGlossaryNewClick);
    connect(btnGlossaryEdit, &QPushButton::clicked, this, &TDeepLProtectedPage::btnGlossaryEditClick);
    connect(btnGlossaryRemove, &QPushButton::clicked, this, &TDeepLProtectedPage::btnGlossaryRemoveClick);
    // The list starts empty, so Edit and Remove start disabled.
    UpdateButtons();
}

void TDeepLProtectedPage::SetFiles(const QStringList& AFiles)
{
    ShowFiles(AFiles, QString());
    UpdateGlossaryInfo();
}

QStringList TDeepLProtectedPage::Files() const
{
    QStringList files;
    for (int row = 0; row < lbGlossaries->count(); ++row)
        files << lbGlossaries->item(row)->text();
    return files;
}

// AFiles is taken by value, so sorting leaves the caller's list untouched. If ASelected is not in
// the list, indexOf gives -1 and no row is current. SetFiles passes an empty string, so it selects
// nothing.
void TDeepLProtectedPage::ShowFiles(QStringList AFiles, const QString& ASelected)
{
    std::sort(AFiles.begin(), AFiles.end(), protectedFileLess);
    lbGlossaries->clear();
    lbGlossaries->addItems(AFiles);
    lbGlossaries->setCurrentRow(int(AFiles.indexOf(ASelected)));
    UpdateButtons();
}

void TDeepLProtectedPage::UpdateButtons()
{
    const bool selected = lbGlossaries->currentItem() != nullptr;
    btnGlossaryEdit->setEnabled(selected);
    btnGlossaryRemove->setEnabled(selected);
}

// The count builds the local glossary from every listed file each time it runs. The number shown
// as words is the size of that glossary's Sources.
void TDeepLProtectedPage::UpdateGlossaryInfo()
{
    const QStringList files = Files();
    if (files.isEmpty()) {
        lbGlossaryInfo->clear();
        return;
    }
    lbGlossaryInfo->setText(QStringLiteral("%1 glossary file(s), %2 words")
                                .arg(files.size())
                                .arg(BuildLocalGlossary(files).Sources.size()));
}

void TDeepLProtectedPage::FilesEdited()
{
    UpdateButtons();
    UpdateGlossaryInfo();
    Q_EMIT FilesChanged(Files());
}

// The dialog starts with no file, and GlossaryFile gives the path it wrote. A path that is already
// listed is not added twice, but it is still selected and FilesEdited still runs.
void TDeepLProtectedPage::btnGlossaryNewClick()
{
    TfrmDeepLGlossaryEdit dialog(this);
    dialog.SetGlossaryMode(gmLocal);
    dialog.Init(QString(), QString());
    // Closing an untouched new list with OK writes no file, so there is nothing to add.
    if (dialog.exec() != QDialog::Accepted || dialog.GlossaryFile().isEmpty())
        return;
    QStringList files = Files();
    if (!files.contains(dialog.GlossaryFile()))
        files << dialog.GlossaryFile();
    ShowFiles(files, dialog.GlossaryFile());
    FilesEdited();
}

// The current path is given both as the file to write and as the content to load. The list itself
// does not change, but accepting runs FilesEdited so the word count and listeners pick up the new
// content.
void TDeepLProtectedPage::btnGlossaryEditClick()
{
    const QListWidgetItem* item = lbGlossaries->currentItem();
    if (!item)
        return;
    TfrmDeepLGlossaryEdit dialog(this);
    dialog.SetGlossaryMode(gmLocal);
    dialog.SetGlossaryFile(item->text());
    dialog.Init(item->text(), QString());
    if (dialog.exec() == QDialog::Accepted)
        FilesEdited();
}

void TDeepLProtectedPage::btnGlossaryRemoveClick()
{
    const QListWidgetItem* item = lbGlossaries->currentItem();
    if (!item)
        return;
    // Only an answer of 1 goes on to removing. Any other answer leaves the list unchanged.
    const int answer = DoAskQuestionFmt(
        this, QZKindWarning, QApplication::applicationDisplayName(),
        {QStringLiteral("Yes"), QStringLiteral("No")},
        QStringLiteral("Remove word list \"%s\"? (This will not delete the word list file.)"),
        {ExtractFileNameEx(item->text())});
    if (answer != 1)
        return;
    // takeItem removes the row and hands back the item, which is then deleted. The file on disk is
    // kept.
    delete lbGlossaries->takeItem(lbGlossaries->row(item));
    FilesEdited();
}
