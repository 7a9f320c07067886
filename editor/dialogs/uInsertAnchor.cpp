/*
 * Edits an anchor link: its ID, a help-context number kept in the project for the topic and ID,
 * and a memo of keywords. Init fills the fields from an existing anchor or, for a new one, from
 * the selected text; CanClose and the editing-finished check hold the ID to the allowed
 * characters. ApplyToLink writes the link and updates the project's help-context table. Keywords
 * are shown one per line, a child indented under its parent, and stored as CR LF lines of
 * "parent<tab>child".
 */
#include "editor/dialogs/uInsertAnchor.h"

#include "core/QZHooks.h"
#include "project/model/QZProjectDescriptor.h"
#include "project/store/QZDataAbstractionLayer.h"
#include "topic/QZLink.h"

#include <QApplication>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace {

constexpr int kAnchorHelpContext = -1050;
const QString kInvalidAnchorID =
    QStringLiteral("Invalid characters in anchor ID. Please use only the following characters in IDs:\n"
                   "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz01234567890-_.");

bool IsAnchorIDChar(QChar AChar)
{
    const char16_t c = AChar.unicode();
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9') || c == u'-' ||
           c == u'_' || c == u'.';
}

} // namespace

TFrmInsertAnchor::TFrmInsertAnchor(const TQZObjectDialogContext& AContext, QWidget* AParent)
    : TQZObjectDialogForm(QStringLiteral("FrmInsertAnchor"), QStringLiteral("Insert Anchor"),
                          kAnchorHelpContext, AParent),
      CurrentTopic(AContext.TopicID), DAL(AContext.DAL)
{
    auto* layout = new QVBoxLayout(this);
    auto* fields = new QFormLayout;
    EdAnchorID = new QLineEdit(this);
    EdAnchorID->setObjectName(QStringLiteral("EdAnchorID"));
    EdHelpcontext = new QLineEdit(this);
    EdHelpcontext->setObjectName(QStringLiteral("EdHelpcontext"));
    fields->addRow(QStringLiteral("Anchor &ID:"), EdAnchorID);
    fields->addRow(QStringLiteral("&Help Context:"), EdHelpcontext);
    layout->addLayout(fields);
    auto* keywordsLabel = new QLabel(QStringLiteral("&Keywords:"), this);
    MeKeywords = new QPlainTextEdit(this);
    MeKeywords->setObjectName(QStringLiteral("MeKeywords"));
    MeKeywords->setTabChangesFocus(false);
    MeKeywords->setLineWrapMode(QPlainTextEdit::NoWrap);
    // Ten dialog units: two and a half average characters.
    MeKeywords->setTabStopDistance(MeKeywords->fontMetrics().averageCharWidth() * 2.5);
    keywordsLabel->setBuddy(MeKeywords);
    layout->addWidget(keywordsLabel);
    layout->addWidget(MeKeywords, 1);
    layout->addLayout(ButtonRow());
    ButtonsLastInTabOrder();
    connect(EdAnchorID, &QLineEdit::editingFinished, this, [this] { AnchorIDExit(); });
}

QString TFrmInsertAnchor::ValidAnchorID(const QString& AText)
{
    QString result;
    for (QChar c : AText) {
        if (IsAnchorIDChar(c))
            result.append(c);
    }
    return result;
}

QString TFrmInsertAnchor::KeywordsFromMemo(const QString& AMemo)
{
    QStringList stored;
    QString parent;
    for (const QString& line : AMemo.split(QLatin1Char('\n'))) {
        const QString keyword = line.trimmed();
        if (keyword.isEmpty())
            continue;
        // A line counts as indented when it starts with a tab or a space; an indented line with no
        // parent before it becomes a parent itself. Example: "Colors\n\tRed\n\nSize" is stored as
        // "Colors\r\nColors\tRed\r\nSize".
        const bool indented = line.startsWith(QLatin1Char('\t')) || line.startsWith(QLatin1Char(' '));
        if (indented && !parent.isEmpty()) {
            stored.append(parent + QLatin1Char('\t') + keyword);
            continue;
        }
        parent = keyword;
        stored.append(keyword);
    }
    return stored.join(QStringLiteral("\r\n"));
}

QString TFrmInsertAnchor::KeywordsToMemo(const QString& AStored)
{
    QStringList shown;
    for (QString line : AStored.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts)) {
        const int tab = line.lastIndexOf(QLatin1Char('\t'));
        // Keeping everything from the last tab on leaves the tab at the start, so the child shows
        // indented and reads back under its parent: "Colors\tRed" shows as "\tRed".
        shown.append(tab < 0 ? line : line.mid(tab));
    }
    return shown.join(QLatin1Char('\n'));
}

QString TFrmInsertAnchor::HelpContextKey() const
{
    // Keyed by the topic and the ID currently in the field, as "topic#ID".
    return CurrentTopic + QLatin1Char('#') + EdAnchorID->text();
}

void TFrmInsertAnchor::Init(TQZLink& ALink, const QString& AText, bool AReadOnly)
{
    SetReadOnly(AReadOnly);
    if (ALink.ObjectType() != otAnchor) {
        EdAnchorID->setText(ValidAnchorID(AText));
        // A new anchor gets the project's next help-context number only when the project property
        // "project.autohelpanchor" is "1".
        if (DAL &&
            DAL->ProjectGetPropertyString(QStringLiteral("project.autohelpanchor")) == QLatin1String("1"))
            EdHelpcontext->setText(QString::number(DAL->Project().GetNextHelpContext()));
        return;
    }
    EdAnchorID->setText(ALink.DataValue(QStringLiteral("A")));
    if (DAL)
        EdHelpcontext->setText(
            QString::fromLatin1(DAL->Project().GetHelpContext(CurrentTopic, EdAnchorID->text())));
    MeKeywords->setPlainText(KeywordsToMemo(ALink.Text));
}

void TFrmInsertAnchor::ShowInvalidID()
{
    DoShowMessage(this, QZKindInformation, kInvalidAnchorID);
    EdAnchorID->setText(ValidAnchorID(EdAnchorID->text()));
}

void TFrmInsertAnchor::AnchorIDExit()
{
    if (ValidAnchorID(EdAnchorID->text()) == EdAnchorID->text())
        return;
    QApplication::beep();
    ShowInvalidID();
}

bool TFrmInsertAnchor::CanClose()
{
    // A blank or all-space ID is reported as missing before the character check; an ID with inner
    // spaces fails that check instead.
    if (EdAnchorID->text().trimmed().isEmpty()) {
        DoShowMessage(this, QZKindInformation,
                      QStringLiteral("The anchor ID is missing. Please enter a unique ID for this anchor!"));
        return false;
    }
    if (ValidAnchorID(EdAnchorID->text()) != EdAnchorID->text()) {
        ShowInvalidID();
        return false;
    }
    return true;
}

void TFrmInsertAnchor::ApplyToLink(TQZLink& ALink)
{
    ALink.SetObjectType(otAnchor);
    ALink.SetObjectDisplay(odCustomDraw);
    // Earlier data values are cleared, so the link holds only the ID written next.
    ALink.Data.Clear();
    ALink.SetDataValue(QStringLiteral("A"), EdAnchorID->text());
    ALink.Text = KeywordsFromMemo(MeKeywords->toPlainText());
    if (!DAL)
        return;
    TQZProjectDescriptor& project = DAL->Project();
    // Any entry for this topic and ID is removed first, so an empty field, 0 or text that is not a
    // number leaves none. The next number is read after the removal and before the new entry is
    // added; when the entered number equals it, "project.autohelpstart" is set to that number.
    project.DeleteHelpContext(HelpContextKey());
    const quint32 next = project.GetNextHelpContext();
    bool isNumber = false;
    const quint32 number = EdHelpcontext->text().trimmed().toUInt(&isNumber);
    if (!isNumber || number == 0)
        return;
    project.AddHelpContext(CurrentTopic, EdAnchorID->text(), number);
    if (number == next)
        DAL->ProjectSetPropertyString(QStringLiteral("project.autohelpstart"), QString::number(number));
}
