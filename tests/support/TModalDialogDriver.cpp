/*
 * Drives modal dialogs in tests. Run starts a 10 ms poll timer and then runs a command that opens
 * a dialog. While the dialog's own event loop runs, the poll finds the active modal widget, tracks
 * its finished result and hands the driver to the handler. The handler works the dialog through
 * Set, Leave, Click and Grab, which find controls by object name and answer an empty string on
 * success or a message on failure. While the driver lives, messages are recorded and questions get
 * FQuestionAnswer; the destructor restores the hooks that were saved at construction.
 */
#include "tests/support/TModalDialogDriver.h"

#include "core/QZHooks.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QDialog>
#include <QDoubleSpinBox>
#include <QFocusEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMetaProperty>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTest>
#include <QTextEdit>

namespace {

// Caption matching ignores '&' accelerator marks, so "&OK" and "OK" both give "OK".
QString WithoutAccelerator(QString AText)
{
    return AText.remove(QLatin1Char('&'));
}

bool IsOn(const QString& AValue)
{
    // Case and surrounding spaces are ignored; only 1, true and on mean on, and anything else
    // means off.
    const QString value = AValue.trimmed().toLower();
    return value == QLatin1String("1") || value == QLatin1String("true") || value == QLatin1String("on");
}

// An entry matches by its shown text or by its UserRole data, both compared case-insensitively.
bool ListItemMatches(const QListWidgetItem& AItem, const QString& AText)
{
    return AItem.text().compare(AText, Qt::CaseInsensitive) == 0 ||
           AItem.data(Qt::UserRole).toString().compare(AText, Qt::CaseInsensitive) == 0;
}

QString SetListItems(QListWidget& AList, const QString& AValue)
{
    QStringList wanted;
    // The value is a comma list such as "a, b"; empty parts are dropped, so an empty value asks
    // for nothing and unchecks or deselects every entry.
    for (const QString& part : AValue.split(QLatin1Char(','), Qt::SkipEmptyParts))
        wanted.append(part.trimmed());
    // Every name is checked before anything changes, so an unknown name leaves the list as it was.
    for (const QString& text : wanted) {
        bool found = false;
        for (int row = 0; row < AList.count(); ++row)
            found = found || ListItemMatches(*AList.item(row), text);
        if (!found)
            return QStringLiteral("no entry \"%1\"").arg(text);
    }
    // Items show a check box once they have a check state.
    const bool checkable = AList.count() > 0 && AList.item(0)->data(Qt::CheckStateRole).isValid();
    // Only a plain list loses its previous selection; checkable items are each set to checked or
    // unchecked below.
    if (!checkable)
        AList.clearSelection();
    for (int row = 0; row < AList.count(); ++row) {
        QListWidgetItem* item = AList.item(row);
        bool listed = false;
        for (const QString& text : wanted)
            listed = listed || ListItemMatches(*item, text);
        if (checkable) {
            const Qt::CheckState state = listed ? Qt::Checked : Qt::Unchecked;
            // The check state is set only on items where it differs.
            if (item->checkState() != state)
                item->setCheckState(state);
        } else if (listed) {
            if (AList.selectionMode() == QAbstractItemView::SingleSelection)
                AList.setCurrentItem(item);
            else
                item->setSelected(true);
            // itemClicked is emitted by hand for each entry selected here, since selecting in code
            // sends no click.
            Q_EMIT AList.itemClicked(item);
        }
    }
    return {};
}

void TypeInto(QLineEdit& AEdit, const QString& AText)
{
    // Focus and select-all come first so that the typed keys replace the old text; an empty value
    // becomes a Delete on that selection.
    AEdit.setFocus();
    AEdit.selectAll();
    if (AText.isEmpty())
        QTest::keyClick(&AEdit, Qt::Key_Delete);
    else
        QTest::keyClicks(&AEdit, AText);
    Q_EMIT AEdit.editingFinished();
}

} // namespace

QString TModalDialogDriver::TMessage::KindName() const
{
    if (Kind == QZKindError)
        return QStringLiteral("error");
    if (Kind == QZKindWarning)
        return QStringLiteral("warning");
    return QStringLiteral("information");
}

struct TModalDialogDriver::TSavedHooks
{
    // Captures the hooks in force when the driver is made, for the destructor to put back.
    TQZShowMessageHook ShowMessage = QZShowMessageHook;
    TQZAskQuestionHook AskQuestion = QZAskQuestionHook;
};

TModalDialogDriver::TModalDialogDriver() : FSaved(std::make_unique<TSavedHooks>())
{
    // The context pointer is ignored; each message is kept with its kind.
    QZShowMessageHook = [this](void*, int AKind, const QString& AText) {
        FMessages.append({AKind, AText});
    };
    // Questions are recorded like messages, and every one gets the same FQuestionAnswer.
    QZAskQuestionHook = [this](void*, int AKind, const QString&, const QStringList&, const QString& AText) {
        FMessages.append({AKind, AText});
        return FQuestionAnswer;
    };
}

TModalDialogDriver::~TModalDialogDriver()
{
    QZShowMessageHook = FSaved->ShowMessage;
    QZAskQuestionHook = FSaved->AskQuestion;
}

bool TModalDialogDriver::Run(const std::function<void()>& ACommand,
                             const std::function<void(TModalDialogDriver&)>& AHandler)
{
    // Reset so that an earlier run's dialog and result don't show through; FResult stays -1 unless
    // a QDialog finishes.
    FDialog = nullptr;
    FResult = -1;
    bool opened = false;
    QTimer poll;
    poll.setInterval(10);
    // Fires inside the modal loop that ACommand enters; the poll stops at the first visible modal
    // widget, so the handler runs at most once per Run.
    QObject::connect(&poll, &QTimer::timeout, [this, &poll, &opened, &AHandler] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible())
            return;
        poll.stop();
        opened = true;
        FDialog = modal;
        if (auto* dialog = qobject_cast<QDialog*>(modal))
            QObject::connect(dialog, &QDialog::finished, [this](int AResult) { FResult = AResult; });
        AHandler(*this);
    });
    poll.start();
    // Returns only when the command does; if no modal widget showed up meanwhile, Run answers
    // false.
    ACommand();
    poll.stop();
    return opened;
}

QString TModalDialogDriver::Caption() const
{
    return FDialog ? FDialog->windowTitle() : QString();
}

bool TModalDialogDriver::IsOpen() const
{
    return FDialog && FDialog->isVisible();
}

QWidget* TModalDialogDriver::Find(const QString& AName) const
{
    if (!FDialog)
        return nullptr;
    // The dialog itself can be found by its own name, not only its children.
    if (FDialog->objectName() == AName)
        return FDialog;
    return FDialog->findChild<QWidget*>(AName);
}

QString TModalDialogDriver::Set(const QString& AName, const QString& AValue)
{
    QWidget* control = Find(AName);
    if (!control)
        return QStringLiteral("no control \"%1\"").arg(AName);
    // Disabled controls are refused with a message instead of being changed.
    if (!control->isEnabled())
        return QStringLiteral("\"%1\" is disabled").arg(AName);
    if (auto* edit = qobject_cast<QLineEdit*>(control)) {
        TypeInto(*edit, AValue);
        return {};
    }
    if (auto* spin = qobject_cast<QSpinBox*>(control)) {
        spin->setValue(AValue.toInt());
        Q_EMIT spin->editingFinished();
        return {};
    }
    if (auto* spin = qobject_cast<QDoubleSpinBox*>(control)) {
        spin->setValue(AValue.toDouble());
        Q_EMIT spin->editingFinished();
        return {};
    }
    if (auto* combo = qobject_cast<QComboBox*>(control)) {
        // Entries match by full text without regard to case (MatchFixedString); an editable combo
        // with no match gets the text typed in.
        int index = combo->findText(AValue, Qt::MatchFixedString);
        if (index < 0 && combo->isEditable()) {
            TypeInto(*combo->lineEdit(), AValue);
            return {};
        }
        // A number that names no entry picks the entry at that position.
        bool isNumber = false;
        const int position = AValue.toInt(&isNumber);
        // For example, "2" in a combo without an entry named "2" picks the third entry; a position
        // out of range gives the error below.
        if (index < 0 && isNumber && position >= 0 && position < combo->count())
            index = position;
        if (index < 0)
            return QStringLiteral("no entry \"%1\" in \"%2\"").arg(AValue, AName);
        combo->setCurrentIndex(index);
        Q_EMIT combo->activated(index);
        return {};
    }
    if (auto* button = qobject_cast<QAbstractButton*>(control)) {
        // A checkable button is clicked only if its state differs; a button that isn't checkable
        // is left alone, and Set still succeeds.
        if (button->isCheckable() && button->isChecked() != IsOn(AValue))
            button->click();
        return {};
    }
    if (auto* list = qobject_cast<QListWidget*>(control))
        return SetListItems(*list, AValue);
    if (auto* memo = qobject_cast<QPlainTextEdit*>(control)) {
        memo->setPlainText(AValue);
        return {};
    }
    if (auto* memo = qobject_cast<QTextEdit*>(control)) {
        memo->setPlainText(AValue);
        return {};
    }
    // Any other widget takes the value through its user property, if it has one that accepts the
    // string.
    const QMetaProperty property = control->metaObject()->userProperty();
    if (property.isValid() && property.write(control, AValue))
        return {};
    return QStringLiteral("\"%1\" takes no value").arg(AName);
}

QString TModalDialogDriver::Leave(const QString& AName)
{
    QWidget* control = Find(AName);
    if (!control)
        return QStringLiteral("no control \"%1\"").arg(AName);
    // The focus-out goes to the focus proxy when there is one, and otherwise to the control
    // itself.
    QWidget* focused = control->focusProxy() ? control->focusProxy() : control;
    // A window that is not active gets no real focus change, so the leaving is told directly.
    QFocusEvent leaving(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(focused, &leaving);
    return {};
}

QString TModalDialogDriver::Click(const QString& ANameOrCaption)
{
    if (!FDialog)
        return QStringLiteral("no dialog");
    auto* button = qobject_cast<QAbstractButton*>(Find(ANameOrCaption));
    // Without a button of that name, the first visible button whose text equals the caption, with
    // '&' ignored on both sides, is taken.
    if (!button) {
        const QString caption = WithoutAccelerator(ANameOrCaption);
        for (QAbstractButton* candidate : FDialog->findChildren<QAbstractButton*>()) {
            if (candidate->isVisible() && WithoutAccelerator(candidate->text()) == caption) {
                button = candidate;
                break;
            }
        }
    }
    if (!button)
        return QStringLiteral("no button \"%1\"").arg(ANameOrCaption);
    if (!button->isEnabled())
        return QStringLiteral("\"%1\" is disabled").arg(ANameOrCaption);
    button->click();
    return {};
}

QImage TModalDialogDriver::Grab() const
{
    // An empty image when no dialog was found.
    return FDialog ? FDialog->grab().toImage() : QImage();
}
