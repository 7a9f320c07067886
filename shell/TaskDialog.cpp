/*
 * Builds a message box whose text, icon, details and buttons are set by calls after construction.
 * The constructor lays out a content frame holding an icon, wrapped text, command links and a
 * folding details area, above a hidden bar for plain buttons. AddButton numbers each button from 1
 * in the order it is added and connects its click to done(number), so the exec() in Execute
 * returns that number, or 0 when the dialog is rejected. Texts, details and captions pass through
 * WithLineBreaks, which turns the two-character marker backslash-n into a real line break. A
 * caption that holds the marker becomes a command link instead of a plain button.
 */
#include "shell/TaskDialog.h"

#include "core/QZHooks.h"
#include "shell/QZFormHelpers.h"
#include "shell/QZWindowConventions.h"

#include <QApplication>
#include <QCommandLinkButton>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The two characters backslash and n, not a newline: the escaped backslash in the literal keeps
// them apart.
const QString kLineBreak = QStringLiteral("\\n");

// Maps a dialog icon to the style's standard message-box pixmap; tdiInformation and any value not
// listed fall to the information icon.
QStyle::StandardPixmap standardIcon(TTaskDialogIcon AIcon)
{
    switch (AIcon) {
    case tdiWarning:
        return QStyle::SP_MessageBoxWarning;
    case tdiError:
        return QStyle::SP_MessageBoxCritical;
    case tdiQuestion:
        return QStyle::SP_MessageBoxQuestion;
    default:
        return QStyle::SP_MessageBoxInformation;
    }
}

} // namespace

TaskDialog::TaskDialog(QWidget* AParent) : QDialog(AParent)
{
    setObjectName(QStringLiteral("TaskDialog"));
    // Message boxes open where the system puts them.
    TQZWindowConventions::SetPlacesItself(this);
    // Zero margins and spacing let the content frame's Base background and the button bar reach
    // the window edges.
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);

    auto* content = new QFrame(this);
    content->setAutoFillBackground(true);
    content->setBackgroundRole(QPalette::Base);
    auto* contentLayout = new QHBoxLayout(content);
    // ScaleSizeToScreen takes sizes given for the design resolution; the same margin also frames
    // the button bar below.
    const int margin = ScaleSizeToScreen(16);
    contentLayout->setContentsMargins(margin, margin, margin, margin);
    contentLayout->setSpacing(ScaleSizeToScreen(12));
    FIconLabel = new QLabel(content);
    FIconLabel->setAlignment(Qt::AlignTop);
    contentLayout->addWidget(FIconLabel, 0, Qt::AlignTop);
    auto* textColumn = new QVBoxLayout;
    textColumn->setSpacing(ScaleSizeToScreen(8));
    FTextLabel = new QLabel(content);
    FTextLabel->setWordWrap(true);
    FTextLabel->setTextFormat(Qt::PlainText);
    FTextLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    FTextLabel->setMinimumWidth(ScaleSizeToScreen(320));
    textColumn->addWidget(FTextLabel);
    FLinkLayout = new QVBoxLayout;
    textColumn->addLayout(FLinkLayout);
    FDetailsButton = new QToolButton(content);
    FDetailsButton->setText(tr("Show details"));
    FDetailsButton->setAutoRaise(true);
    FDetailsButton->setArrowType(Qt::RightArrow);
    FDetailsButton->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    FDetailsButton->hide();
    connect(FDetailsButton, &QToolButton::clicked, this, &TaskDialog::ToggleDetails);
    textColumn->addWidget(FDetailsButton, 0, Qt::AlignLeft);
    FDetailsText = new QPlainTextEdit(content);
    FDetailsText->setReadOnly(true);
    FDetailsText->hide();
    textColumn->addWidget(FDetailsText);
    // The stretch keeps text, links and details at the top when the window is taller than they
    // need.
    textColumn->addStretch();
    contentLayout->addLayout(textColumn, 1);
    outer->addWidget(content, 1);

    FButtonBar = new QFrame(this);
    // Stays hidden until AddButton adds a plain button, so a dialog with only command links shows
    // no empty bar.
    FButtonBar->hide();
    FButtonLayout = new QHBoxLayout(FButtonBar);
    FButtonLayout->setContentsMargins(margin, ScaleSizeToScreen(10), margin, ScaleSizeToScreen(10));
    FButtonLayout->addStretch();
    outer->addWidget(FButtonBar);
    // Sets the defaults, the application's display name as title and the information icon, which
    // SetCaption and SetIcon may replace.
    Loaded();
}

void TaskDialog::Loaded()
{
    setWindowTitle(QApplication::applicationDisplayName());
    SetIcon(tdiInformation);
}

void TaskDialog::SetCaption(const QString& ACaption)
{
    setWindowTitle(ACaption);
}

void TaskDialog::SetText(const QString& AText)
{
    // Text() then returns the converted text with real line breaks, not the caller's original
    // string.
    FTextLabel->setText(WithLineBreaks(AText));
}

QString TaskDialog::Text() const
{
    return FTextLabel->text();
}

void TaskDialog::SetIcon(TTaskDialogIcon AIcon)
{
    FIcon = AIcon;
    // tdiNone hides the icon column and keeps the last pixmap; Icon() still reports tdiNone.
    FIconLabel->setVisible(AIcon != tdiNone);
    if (AIcon == tdiNone)
        return;
    // 32 pixels at design resolution, scaled for the screen and drawn by the dialog's own style.
    const int size = ScaleSizeToScreen(32);
    FIconLabel->setPixmap(style()->standardIcon(standardIcon(AIcon), nullptr, this).pixmap(size, size));
}

void TaskDialog::SetDetails(const QString& ADetails)
{
    FDetailsText->setPlainText(WithLineBreaks(ADetails));
    // An empty string clears the details and hides the toggle, but a details area already folded
    // out stays visible.
    FDetailsButton->setVisible(!ADetails.isEmpty());
}

void TaskDialog::ToggleDetails()
{
    // isHidden reads the widget's own flag, so the toggle works even before the dialog is shown.
    const bool show = FDetailsText->isHidden();
    FDetailsText->setVisible(show);
    FDetailsButton->setArrowType(show ? Qt::DownArrow : Qt::RightArrow);
    FDetailsButton->setText(show ? tr("Hide details") : tr("Show details"));
}

int TaskDialog::AddButton(const QString& ACaption)
{
    // Numbers count from 1 in the order of adding, command links and plain buttons alike; 0 stays
    // free for a rejected dialog.
    const int number = int(FButtons.size()) + 1;
    const qsizetype lineBreak = ACaption.indexOf(kLineBreak);
    QAbstractButton* button = nullptr;
    // Example: the caption Save followed by backslash-n and Keeps the file gives a link titled
    // Save with the note Keeps the file; mid(lineBreak + 2) skips both marker characters, and any
    // later marker in the note becomes a line break.
    if (lineBreak >= 0) {
        auto* link = new QCommandLinkButton(ACaption.left(lineBreak),
                                            WithLineBreaks(ACaption.mid(lineBreak + 2)), this);
        FLinkLayout->addWidget(link);
        button = link;
    } else {
        auto* plain = new QPushButton(ACaption, this);
        FButtonLayout->addWidget(plain);
        FButtonBar->show();
        button = plain;
    }
    // Only a plain button numbered 1 becomes the default and takes focus; when the first button is
    // a command link, no button is the default.
    if (auto* pushButton = qobject_cast<QPushButton*>(button); pushButton && number == 1) {
        pushButton->setDefault(true);
        pushButton->setFocus();
    }
    // done(number) ends the exec() in Execute with this button's number.
    connect(button, &QAbstractButton::clicked, this, [this, number] { done(number); });
    FButtons << button;
    return number;
}

QAbstractButton* TaskDialog::Button(int ANumber) const
{
    // Any number outside 1 to the button count, 0 included, gives null.
    return ANumber >= 1 && ANumber <= FButtons.size() ? FButtons[ANumber - 1] : nullptr;
}

int TaskDialog::Execute()
{
    // Closing the window or Escape rejects, which answers 0: no button was chosen.
    return exec();
}

TTaskDialogIcon TaskDialog::IconForKind(int AKind)
{
    switch (AKind) {
    case QZKindWarning:
        return tdiWarning;
    case QZKindError:
        return tdiError;
    default:
        return tdiInformation;
    }
}

// Replaces every occurrence; text without the marker comes back unchanged.
QString TaskDialog::WithLineBreaks(const QString& AText)
{
    QString text = AText;
    return text.replace(kLineBreak, QStringLiteral("\n"));
}
