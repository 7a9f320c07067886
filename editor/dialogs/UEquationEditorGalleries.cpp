/*
 * Builds, on first use, one popup menu per gallery button holding picture lists of equation
 * templates, draws the pictures only when a popup opens, and inserts the clicked template into the
 * expression editor. BuildGalleries runs once and links each popup to its button through a dynamic
 * property and to its lists through object names, which OpenGallery and GalleryLists read back.
 * FActualPopup holds the open popup so a click can close it, and it is cleared when that popup
 * hides.
 */
#include "editor/dialogs/UEquationEditor.h"

#include "editor/dialogs/QZEquationGallery.h"
#include "shell/QZFormHelpers.h"

#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QTextCursor>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWidgetAction>

namespace {

// The popup's scroll box at 96 dpi, and the tag that marks a structure template.
constexpr int kPopupWidth = 432;
constexpr int kPopupHeight = 350;
constexpr int kStructureTag = 1000;
// Headers carry neither role, and IsGroupHeader depends on the template role being unset for them.
constexpr int kTemplateRole = Qt::UserRole;
constexpr int kTagRole = Qt::UserRole + 1;
// Dynamic property on each gallery button that holds its popup menu as a QObject pointer.
const char* const kPopupProperty = "galleryPopup";

// A group's caption is the one item without a template.
bool IsGroupHeader(const QListWidgetItem& AItem)
{
    return !AItem.data(kTemplateRole).isValid();
}

QSize ScaledSize(int AWidth, int AHeight)
{
    return {ScaleSizeToScreen(AWidth), ScaleSizeToScreen(AHeight)};
}

// Lists never scroll or select: the popup's scroll area does the scrolling, and FitHeight makes
// each list tall enough for all its items. The fixed width makes icon-mode wrapping break rows at
// the same place in every list.
QListWidget* NewGalleryList(QWidget* AParent, QSize APictureSize, int AWidth)
{
    auto* list = new QListWidget(AParent);
    list->setViewMode(QListView::IconMode);
    list->setIconSize(APictureSize);
    list->setMovement(QListView::Static);
    list->setResizeMode(QListView::Adjust);
    list->setWrapping(true);
    list->setSpacing(1);
    list->setFrameShape(QFrame::NoFrame);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->setSelectionMode(QAbstractItemView::NoSelection);
    list->setFixedWidth(AWidth);
    return list;
}

// A list shows all its items without scrolling: its height follows its laid-out items.
void FitHeight(QListWidget& AList)
{
    // A huge height first, so items wrap only by the fixed width; doItemsLayout lays them out at
    // once so visualItemRect is valid before the list is shown.
    AList.resize(AList.width(), 100000);
    AList.doItemsLayout();
    int bottom = 0;
    for (int row = 0; row < AList.count(); ++row)
        bottom = qMax(bottom, AList.visualItemRect(AList.item(row)).bottom());
    // Leaves room below the lowest item: with spacing 1, a bottom of 200 gives a height of 204.
    AList.setFixedHeight(bottom + 2 * AList.spacing() + 2);
}

} // namespace

void TfrmEquationEditor::BuildGalleries()
{
    if (FGalleriesBuilt)
        return;
    FGalleriesBuilt = true;
    const std::span<const char* const> templates = EquationGalleryTemplates();
    const int popupWidth = ScaleSizeToScreen(kPopupWidth);
    // Lists leave room for the scroll area's vertical scroll bar, so it never forces a horizontal
    // one.
    const int listWidth = popupWidth - style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    // Counters run across all buttons in build order: symbol items get tags 0, 1, 2 and so on,
    // structure items 1000, 1001 and so on.
    int symbolIndex = 0;
    int structureIndex = 0;
    for (QToolButton* button : GalleryButtons) {
        auto* popup = new QMenu(this);
        // GalleryLists finds the popup by this name, so it must stay the button's name plus
        // "Popup".
        popup->setObjectName(button->objectName() + QStringLiteral("Popup"));
        auto* box = new QScrollArea(popup);
        box->setFrameShape(QFrame::NoFrame);
        box->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        // A palette, not a style sheet: a sheet restyles every item widget on each build.
        QPalette grey = box->palette();
        grey.setColor(QPalette::Window, QColor(0x80, 0x80, 0x80));
        box->setPalette(grey);
        box->setBackgroundRole(QPalette::Window);
        auto* content = new QWidget;
        auto* stack = new QVBoxLayout(content);
        stack->setContentsMargins(0, 0, 0, 0);
        stack->setSpacing(0);
        QListWidget* list = nullptr;
        QSize listSize;
        for (const TQZEquationGalleryGroup& group : EquationGalleryGroups()) {
            if (button->objectName() != QLatin1String(group.Button))
                continue;
            const QSize pictureSize = ScaledSize(group.Width, group.Height);
            // Consecutive groups of one picture size share a list.
            if (!list || pictureSize != listSize) {
                // The finished list gets its final height before a new one starts.
                if (list)
                    FitHeight(*list);
                list = NewGalleryList(content, pictureSize, listWidth);
                // The suffix is the list's position in the stack, giving List0, List1 and so on.
                list->setObjectName(button->objectName() + QStringLiteral("List%1").arg(stack->count()));
                connect(list, &QListWidget::itemClicked, this,
                        [this](QListWidgetItem* AItem) { GalleryItemClicked(AItem); });
                stack->addWidget(list);
                listSize = pictureSize;
            }
            auto* header = new QListWidgetItem(QString::fromUtf8(group.Caption), list);
            // Enabled, so it is drawn as plain text rather than greyed; clicks on it do nothing.
            header->setFlags(Qt::ItemIsEnabled);
            // Nearly the list's width, so in the wrapping icon layout the caption fills a row by
            // itself and the group's pictures start on the next row.
            header->setSizeHint(QSize(listWidth - 4 * list->spacing(), list->fontMetrics().height() + 4));
            QFont bold = header->font();
            bold.setBold(true);
            header->setFont(bold);
            // First and Count index the template table: a group with First 10 and Count 3 adds
            // templates 10, 11 and 12.
            for (int index = group.First; index < group.First + group.Count; ++index) {
                auto* item = new QListWidgetItem(list);
                const QString text = QString::fromUtf8(templates[std::size_t(index)]);
                item->setData(kTemplateRole, text);
                item->setData(kTagRole, group.Structure ? kStructureTag + structureIndex++ : symbolIndex++);
                item->setToolTip(EquationTemplateText(text));
                item->setSizeHint(pictureSize + QSize(2, 2));
            }
        }
        if (list)
            FitHeight(*list);
        stack->addStretch(1);
        box->setWidget(content);
        box->setWidgetResizable(true);
        // As tall as the content up to 350 pixels at 96 dpi, scaled; taller content scrolls.
        box->setFixedSize(popupWidth, qMin(content->sizeHint().height(), ScaleSizeToScreen(kPopupHeight)));
        auto* action = new QWidgetAction(popup);
        action->setDefaultWidget(box);
        popup->addAction(action);
        // Only the popup still recorded as open is forgotten, so an older popup hiding cannot
        // clear a newer one.
        connect(popup, &QMenu::aboutToHide, this, [this, popup] {
            if (FActualPopup == popup)
                FActualPopup = nullptr;
        });
        button->setProperty(kPopupProperty, QVariant::fromValue<QObject*>(popup));
    }
}

QList<QListWidget*> TfrmEquationEditor::GalleryLists(const QString& AButton) const
{
    auto* popup = findChild<QMenu*>(AButton + QStringLiteral("Popup"));
    // An empty list when no popup of that name exists yet, as before BuildGalleries has run.
    return popup ? popup->findChildren<QListWidget*>() : QList<QListWidget*>();
}

void TfrmEquationEditor::FillPictures(QListWidget& AList) const
{
    // The DPI for drawing follows screen scaling, for example 192 when scaling doubles sizes.
    const int ppi = ScaleSizeToScreen(96);
    for (int row = 0; row < AList.count(); ++row) {
        QListWidgetItem* item = AList.item(row);
        // Already drawn items are skipped, so each picture is rendered on first open; an item
        // whose picture came back null stays iconless and is tried again on the next open.
        if (IsGroupHeader(*item) || !item->icon().isNull())
            continue;
        const QString text = item->data(kTemplateRole).toString();
        const QImage picture = EquationGalleryPicture(EquationTemplateText(text), AList.iconSize(), ppi);
        // A template the engine cannot draw keeps an empty place.
        item->setIcon(picture.isNull() ? QIcon() : QIcon(QPixmap::fromImage(picture)));
    }
}

void TfrmEquationEditor::FillGalleryPictures(const QString& AButton) const
{
    for (QListWidget* list : GalleryLists(AButton))
        FillPictures(*list);
}

void TfrmEquationEditor::OpenGallery(QToolButton* AButton)
{
    BuildGalleries();
    // A button that got no popup yields null, which leaves FActualPopup cleared and opens nothing.
    auto* popup = qobject_cast<QMenu*>(AButton->property(kPopupProperty).value<QObject*>());
    FActualPopup = popup;
    if (!popup)
        return;
    FillGalleryPictures(AButton->objectName());
    // Opens at the button's bottom-left corner, mapped to global coordinates.
    popup->popup(AButton->mapToGlobal(AButton->rect().bottomLeft()));
}

void TfrmEquationEditor::GalleryItemClicked(QListWidgetItem* AItem)
{
    // Headers and null items are ignored; otherwise the open popup is closed and forgotten before
    // the template is inserted.
    if (!AItem || IsGroupHeader(*AItem))
        return;
    if (FActualPopup)
        FActualPopup->close();
    FActualPopup = nullptr;
    InsertTemplate(*memExpression, AItem->data(kTemplateRole).toString());
}

void TfrmEquationEditor::InsertTemplate(QPlainTextEdit& AMemo, const QString& ATemplate)
{
    QTextCursor cursor = AMemo.textCursor();
    QString selected = cursor.selectedText();
    // selectedText returns line breaks as U+2029; turning them back into newlines keeps the lines
    // when the text is reinserted.
    selected.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    // Start of the replaced selection, or the caret when nothing is selected; offsets into the
    // template count from here.
    const int start = cursor.selectionStart();
    const qsizetype star = ATemplate.indexOf(QLatin1Char('*'));
    cursor.insertText(EquationTemplateText(ATemplate));
    if (star >= 0) {
        // The word after the "*" is what the user types first.
        qsizetype end = star + 1;
        while (end < ATemplate.size() && !QStringView(u" \\^_{}").contains(ATemplate[end]))
            ++end;
        // Selects end-1-star characters from offset star, one fewer than the run after the star.
        // For "x^{*n}" the star is at 3 and end stops at "}" at 5, so start+3 to start+4 spans one
        // character, as long as "n".
        cursor.setPosition(start + int(star));
        cursor.setPosition(start + int(end - 1), QTextCursor::KeepAnchor);
        // A previous selection replaces that word, so the selected text ends up inside the
        // template.
        if (!selected.isEmpty())
            cursor.insertText(selected);
    }
    AMemo.setTextCursor(cursor);
    AMemo.setFocus();
}
