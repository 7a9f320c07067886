/*
 * Edits a figure caption link: its kind, ID, label, caption text and whether it joins the table of
 * figures. Init fills the fields from a link or from defaults. A focus-out filter checks the ID
 * when the user leaves the ID or label field, CanClose checks it again on OK, and ApplyToLink
 * writes the fields back. ObjectIDList holds the topic's IDs with their items, and CurrentLink
 * lets the edited link's own entry be told apart from the others. The kind last applied is kept
 * file-wide for the next new caption.
 */
#include "editor/dialogs/UInsertFigureCaption.h"

#include "controls/FormLoaded.h"
#include "core/QZHooks.h"
#include "core/QZStringList.h"
#include "core/uQZCommonText.h"
#include "richtext/model/RVItem.h"
#include "shell/QZCaptionNumbering.h"
#include "shell/QZFormHelpers.h"
#include "shell/QZUserRegSettings.h"
#include "topic/QZLink.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QFormLayout>
#include <QLineEdit>
#include <QRandomGenerator>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {

constexpr int kFigureCaptionHelpContext = 11181;
// bounded excludes the limit, so generated numbers run from 0 to 0xFFFFFE and always fit six hex
// digits.
constexpr quint32 kFigureIDLimit = 16777215;
const QColor kFigureIDTaken(255, 128, 128);
const QString kInvalidIDCharacters =
    QStringLiteral("Invalid characters in anchor ID. Please use only the following characters in IDs:");
const QString kIDInUse = QStringLiteral("This ID is already in use! The ID must be unique. The following IDs "
                                        "are currently used in this topic:\n\n%1");

// The kind of caption chosen last, for the next new caption.
int GFigureCaptionLastType = 0;

// IDs written as <%...%> skip the character checks.
bool isVariableID(const QString& AID)
{
    return AID.startsWith(u"<%") && AID.endsWith(u"%>");
}

} // namespace

// The context argument is ignored.
TFrmInsertFigureCaption::TFrmInsertFigureCaption(const TQZObjectDialogContext&, QWidget* AParent)
    : TFrmInsertFigureCaption(AParent)
{}

TFrmInsertFigureCaption::TFrmInsertFigureCaption(QWidget* AParent)
    : TQZObjectDialogForm(QStringLiteral("FrmInsertFigureCaption"), QStringLiteral("Insert Figure Caption"),
                          kFigureCaptionHelpContext, AParent)
{
    CreateControls();
    setMinimumWidth(ScaleSizeToScreen(380));
    FormLoaded(this);
}

TFrmInsertFigureCaption::~TFrmInsertFigureCaption() = default;

void TFrmInsertFigureCaption::CreateControls()
{
    auto* layout = new QVBoxLayout(this);
    auto* fields = new QFormLayout;
    cbType = new QComboBox(this);
    cbType->setObjectName(QStringLiteral("cbType"));
    cbType->addItems({QStringLiteral("Figure"), QStringLiteral("Table"), QStringLiteral("User Defined")});
    EdID = new QLineEdit(this);
    EdID->setObjectName(QStringLiteral("EdID"));
    edLabel = new QLineEdit(this);
    edLabel->setObjectName(QStringLiteral("edLabel"));
    MeCaption = new QLineEdit(this);
    MeCaption->setObjectName(QStringLiteral("MeCaption"));
    fields->addRow(QStringLiteral("&Type:"), cbType);
    fields->addRow(QStringLiteral("&ID:"), EdID);
    fields->addRow(QStringLiteral("&Label:"), edLabel);
    fields->addRow(QStringLiteral("&Caption:"), MeCaption);
    layout->addLayout(fields);
    cbFigureList = new QCheckBox(QStringLiteral("Add to Table of &Figures"), this);
    cbFigureList->setObjectName(QStringLiteral("Add to Table of Figures"));
    layout->addWidget(cbFigureList);

    layout->addLayout(ButtonRow());
    ButtonsLastInTabOrder();
    connect(cbType, &QComboBox::currentIndexChanged, this,
            [this](int AType) { edLabel->setText(GetDefaultLabel(AType)); });
    // Both fields report focus loss to eventFilter, which checks the ID when either one is left.
    EdID->installEventFilter(this);
    edLabel->installEventFilter(this);
}

QString TFrmInsertFigureCaption::GetFigureID() const
{
    for (;;) {
        // Numbers are drawn until IsKnownID finds no case-insensitive match; 43794 formats as
        // "FIG_00AB12".
        const quint32 number = QRandomGenerator::global()->bounded(kFigureIDLimit);
        const QString id = QStringLiteral("FIG_%1").arg(number, 6, 16, QLatin1Char('0')).toUpper();
        if (!IsKnownID(id))
            return id;
    }
}

QString TFrmInsertFigureCaption::GetDefaultLabel(int AType)
{
    // The combo index is 0-based while SetCaptionNumbering takes the kind from 1, so Figure passes
    // 1.
    return SetCaptionNumbering(QString(), true, AType + 1);
}

void TFrmInsertFigureCaption::CheckControl(QWidget* AControl, bool AOkCondition)
{
    QPalette palette = AControl->palette();
    // Only the Base role changes, and it is reset to the application's, so a corrected ID loses
    // the red.
    palette.setColor(QPalette::Base,
                     AOkCondition ? QApplication::palette().color(QPalette::Base) : kFigureIDTaken);
    AControl->setPalette(palette);
}

bool TFrmInsertFigureCaption::IsKnownID(const QString& AID) const
{
    // With no list, every ID counts as unknown.
    if (!ObjectIDList)
        return false;
    for (int index = 0; index < ObjectIDList->Count(); ++index) {
        if (ObjectIDList->Strings(index).compare(AID, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

bool TFrmInsertFigureCaption::IsTakenByOther(const QString& AID) const
{
    if (!ObjectIDList)
        return false;
    // The edited link, as an rv::TCustomRVItemInfo pointer to compare with the list's objects;
    // entries holding it do not count. A new caption has none, so any match counts.
    const void* own = static_cast<const rv::TCustomRVItemInfo*>(CurrentLink);
    for (int index = 0; index < ObjectIDList->Count(); ++index) {
        if (ObjectIDList->Strings(index).compare(AID, Qt::CaseInsensitive) == 0 &&
            (!own || ObjectIDList->Objects(index) != own))
            return true;
    }
    return false;
}

QString TFrmInsertFigureCaption::UsedIDs() const
{
    QStringList used;
    if (ObjectIDList) {
        for (int index = 0; index < ObjectIDList->Count(); ++index)
            used << ObjectIDList->Strings(index);
    }
    return used.join(QStringLiteral(", "));
}

void TFrmInsertFigureCaption::Init(const TQZLink* ALink, const QString& AText, bool AReadOnly)
{
    // Blocks currentIndexChanged so setting the kind does not replace the label loaded from the
    // link; the new-caption branch therefore sets the default label itself.
    const QSignalBlocker blocker(cbType);
    CurrentLink = ALink;
    if (ALink) {
        bool ok = false;
        const int type = ALink->DataValue(QStringLiteral("TYPE")).toInt(&ok);
        // A missing or non-numeric TYPE falls back to Figure.
        cbType->setCurrentIndex(ok ? type : 0);
        EdID->setText(ALink->ID());
        edLabel->setText(ALink->Text);
        cbFigureList->setChecked(ALink->DataValue(QStringLiteral("FIGURELISTINCLUDE")) == u"1");
    } else {
        cbType->setCurrentIndex(GFigureCaptionLastType);
        edLabel->setText(GetDefaultLabel(cbType->currentIndex()));
        cbFigureList->setChecked(true);
        EdID->setText(GetFigureID());
    }
    InitialText = AText;
    MeCaption->setText(AText);
    SetReadOnly(AReadOnly);
    SetOKEnabled(true);
}

void TFrmInsertFigureCaption::EdIDExit(QWidget* ALeaving)
{
    QString id = EdID->text();
    // An emptied field gets a freshly generated ID.
    if (id.isEmpty()) {
        id = GetFigureID();
        EdID->setText(id);
    }
    // The wildcard "*" and variable IDs are left as typed.
    if (id == u"*" || isVariableID(id))
        return;
    const QString reduced = QString::fromLatin1(SanitizeIdentifierA(id.toLatin1()));
    // If sanitizing changed the ID, the user is told and sees the reduced ID; its uniqueness is
    // checked on the next exit.
    if (reduced != id) {
        QApplication::beep();
        DoShowMessage(this, QZKindError, kInvalidIDCharacters);
        EdID->setText(reduced);
        return;
    }
    const bool free = !IsTakenByOther(id);
    CheckControl(EdID, free);
    // The red mark follows every check, but the message and the clearing happen only when focus
    // leaves a field; the emptied field then gets a new ID on the next exit.
    if (!free && ALeaving) {
        QApplication::beep();
        DoShowMessage(this, QZKindError, kIDInUse.arg(UsedIDs()));
        EdID->clear();
    }
}

bool TFrmInsertFigureCaption::eventFilter(QObject* AWatched, QEvent* AEvent)
{
    // FCheckingID stops re-entry while EdIDExit's message box moves focus, and isVisible skips
    // focus changes while the dialog is not shown.
    if (AEvent->type() == QEvent::FocusOut && (AWatched == EdID || AWatched == edLabel) && !FCheckingID &&
        isVisible()) {
        // Only the focus moving inside the dialog leaves the field; a message box over it does not.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(AEvent)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
            FCheckingID = true;
            EdIDExit(static_cast<QWidget*>(AWatched));
            FCheckingID = false;
        }
    }
    // The base filter always sees the event; this filter never consumes it.
    return TQZObjectDialogForm::eventFilter(AWatched, AEvent);
}

bool TFrmInsertFigureCaption::CanClose()
{
    const QString id = EdID->text();
    if (id.trimmed().isEmpty()) {
        DoShowMessage(this, QZKindInformation,
                      QStringLiteral("The anchor ID is missing. Please enter a unique ID for this anchor!"));
        return false;
    }
    // Non-variable IDs must equal their sanitized form; a mismatch lists the allowed characters
    // and puts the reduced ID in the field.
    if (!isVariableID(id)) {
        const QString reduced = SanitizeIdentifier(id);
        if (reduced != id) {
            DoShowMessage(
                this, QZKindInformation,
                kInvalidIDCharacters + QStringLiteral("\r\n") +
                    QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz01234567890-_."));
            EdID->setText(reduced);
            return false;
        }
    }
    // Any ID containing "%>" skips the uniqueness check.
    if (IsTakenByOther(id) && !id.contains(u"%>")) {
        CheckControl(EdID, false);
        DoShowMessage(this, QZKindError, kIDInUse.arg(UsedIDs()));
        return false;
    }
    return true;
}

void TFrmInsertFigureCaption::ApplyToLink(TQZLink& ALink)
{
    const int type = cbType->currentIndex();
    ALink.SetObjectType(otFigureLabel);
    ALink.SetObjectDisplay(odCustomDraw);
    // Old data is cleared first, so an unchecked table-of-figures box leaves no FIGURELISTINCLUDE
    // behind.
    ALink.Data.Clear();
    ALink.SetID(EdID->text());
    // An empty label is replaced by the default, in the field as well as in the link.
    if (edLabel->text().trimmed().isEmpty())
        edLabel->setText(GetDefaultLabel(type));
    ALink.Text = edLabel->text();
    ALink.SetDataValue(QStringLiteral("type"), QString::number(type));
    if (cbFigureList->isChecked())
        ALink.SetDataValue(QStringLiteral("FIGURELISTINCLUDE"), QStringLiteral("1"));
    GFigureCaptionLastType = type;
    if (!UserSettings)
        return;
    QString* last[] = {&UserSettings->LastFigureLabel, &UserSettings->LastTableLabel,
                       &UserSettings->LastUserLabel};
    // Indexes 0 to 2 match the combo's kinds; the bounds check skips -1 when nothing is chosen.
    if (type >= 0 && type < 3)
        *last[type] = ALink.Text;
}

void TFrmInsertFigureCaption::SetCaption(const QString& ACaption)
{
    setWindowTitle(ACaption);
}

int TFrmInsertFigureCaption::ShowModal()
{
    // Accepted maps to qzmrOk, and anything else returns 0.
    return exec() == QDialog::Accepted ? qzmrOk : 0;
}

void TFrmInsertFigureCaption::Init(TQZLink& ALink, const QString& AText, bool AReadOnly)
{
    Init(&ALink, AText, AReadOnly);
}

void TFrmInsertFigureCaption::SetObjectIDList(std::unique_ptr<TQZStringList> AList)
{
    ObjectIDList = std::move(AList);
}

QString TFrmInsertFigureCaption::CaptionText() const
{
    return MeCaption->text();
}
