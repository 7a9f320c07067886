/*
 * Builds a hidden find bar for a TQZMemo, made of a field and three buttons. Open takes a one-line
 * selection as the search text. FindNext searches the memo text without regard to case, forward
 * from the selection's end or backward from its start. If nothing is found it wraps to the other
 * end, and a match is then selected and scrolled into view. The field turns red when nothing is
 * found, and it goes back to the application's base colour on the next edit or Open. An event
 * filter on the field turns Enter into a search and Escape into Close.
 */
#include "editor/dialogs/QZCodeFindBar.h"

#include "editor/memo/QZMemo.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

const QColor kFindBarNotFound(255, 128, 128);

} // namespace

TQZCodeFindBar::TQZCodeFindBar(TQZMemo& AMemo, QWidget* AParent) : QWidget(AParent), FMemo(AMemo)
{
    setObjectName(QStringLiteral("FindBar"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    EdFind = new QLineEdit(this);
    EdFind->setObjectName(QStringLiteral("EdFind"));
    auto* label = new QLabel(QStringLiteral("&Find:"), this);
    label->setBuddy(EdFind);
    BtnNext = new QPushButton(QStringLiteral("Find Next"), this);
    BtnNext->setObjectName(BtnNext->text());
    BtnPrevious = new QPushButton(QStringLiteral("Find Previous"), this);
    BtnPrevious->setObjectName(BtnPrevious->text());
    BtnClose = new QPushButton(QStringLiteral("Close"), this);
    BtnClose->setObjectName(BtnClose->text());
    // The dialog's default button stays the one Enter presses outside the bar.
    for (QPushButton* button : {BtnNext, BtnPrevious, BtnClose})
        button->setAutoDefault(false);
    layout->addWidget(label);
    layout->addWidget(EdFind, 1);
    layout->addWidget(BtnNext);
    layout->addWidget(BtnPrevious);
    layout->addWidget(BtnClose);
    // The filter lets eventFilter see the field's key presses before the field and the dialog
    // handle them.
    EdFind->installEventFilter(this);
    connect(BtnNext, &QPushButton::clicked, this, [this] { FindNext(true); });
    connect(BtnPrevious, &QPushButton::clicked, this, [this] { FindNext(false); });
    connect(BtnClose, &QPushButton::clicked, this, [this] { Close(); });
    // Only user edits emit textEdited, so the setText call in Open does not trigger this; Open
    // clears the mark itself.
    connect(EdFind, &QLineEdit::textEdited, this, [this] { MarkFound(true); });
    hide();
}

void TQZCodeFindBar::Open()
{
    const QString selected = FMemo.Text().mid(FMemo.SelStart(), FMemo.SelLength());
    // A selection that spans lines is not taken, and the field keeps its previous text.
    if (!selected.isEmpty() && !selected.contains(u'\n') && !selected.contains(u'\r'))
        EdFind->setText(selected);
    MarkFound(true);
    show();
    // Selecting all the text lets typing replace the old search at once.
    EdFind->selectAll();
    EdFind->setFocus(Qt::ShortcutFocusReason);
}

void TQZCodeFindBar::Close()
{
    hide();
    FMemo.setFocus(Qt::OtherFocusReason);
}

bool TQZCodeFindBar::FindNext(bool AForward)
{
    const QString wanted = EdFind->text();
    if (wanted.isEmpty())
        return false;
    const QString text = FMemo.Text();
    const int start = FMemo.SelStart();
    qsizetype found = -1;
    if (AForward) {
        // The forward search starts after the selection, so the current match is skipped: with
        // "ab" selected at 4, the search starts at 6.
        found = text.indexOf(wanted, start + FMemo.SelLength(), Qt::CaseInsensitive);
        if (found < 0)
            found = text.indexOf(wanted, 0, Qt::CaseInsensitive);
    } else {
        // The backward search starts one character before the selection, so a match at the
        // selection start is skipped; at start 0 it goes straight to the wrap from the end.
        found = start > 0 ? text.lastIndexOf(wanted, start - 1, Qt::CaseInsensitive) : -1;
        if (found < 0)
            found = text.lastIndexOf(wanted, -1, Qt::CaseInsensitive);
    }
    MarkFound(found >= 0);
    if (found < 0) {
        QApplication::beep();
        return false;
    }
    FMemo.SetSelStart(int(found));
    FMemo.SetSelLength(int(wanted.size()));
    FMemo.ScrollCaret();
    return true;
}

void TQZCodeFindBar::MarkFound(bool AFound)
{
    QPalette palette = EdFind->palette();
    palette.setColor(QPalette::Base,
                     AFound ? QApplication::palette().color(QPalette::Base) : kFindBarNotFound);
    EdFind->setPalette(palette);
}

bool TQZCodeFindBar::eventFilter(QObject* AWatched, QEvent* AEvent)
{
    // Enter and Escape belong to the bar while its field has the focus, not to the dialog.
    if (AWatched == EdFind && AEvent->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(AEvent);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            // Shift turns Enter into a backward search.
            FindNext(!(key->modifiers() & Qt::ShiftModifier));
            // Returning true keeps the key from the field and from the dialog's default button.
            return true;
        }
        if (key->key() == Qt::Key_Escape) {
            Close();
            return true;
        }
    }
    return QWidget::eventFilter(AWatched, AEvent);
}
