/*
 * Shows the settings of a link-list placeholder and moves them between the dialog's controls and a
 * TQZLink. Each setting is stored as a text value under a key in the link's data, such as TYPE,
 * VALUE, VALUE_FROM, DATEFORMAT and INLINE. Init reads those values into the controls, and
 * ApplyToLink writes them back. In between, every toggle of a radio button or check box runs
 * UpdateControls, which enables the controls that fit the chosen kind of list and forces some of
 * them on or off. IsUpdating stops UpdateControls from running while Init loads values or while
 * UpdateControls itself changes boxes.
 */
#include "editor/dialogs/UInsertLinklist.h"

#include "controls/FormLoaded.h"
#include "shell/QZFormHelpers.h"
#include "topic/QZLink.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

constexpr int kLinklistHelpContext = 12209;
// Used as the default "recent" count and as the span of the default "between" range, which runs
// from today minus 14 days to today.
constexpr int kDefaultDays = 14;
// Whole day numbers count from this day, as the stored lists hold them.
const QDate kLinklistDayZero(1899, 12, 30);

// Each value is the number stored under TYPE, the button's id in the group and its grid row. It is
// also the index into the button arrays in ListType and CheckListType, so the order of those
// arrays must match.
enum TLinklistType
{
    ltSiblings = 0,
    ltChildren = 1,
    ltAnchors = 2,
    ltRecent = 3,
    ltBetween = 4
};

// Counts whole days from day zero, so 1900-01-01 gives "2" and a date before day zero gives a
// negative number.
QString linklistDayNumber(const QDate& ADate)
{
    return QString::number(kLinklistDayZero.daysTo(ADate));
}

// Anything that is not a whole number, including an empty string for a missing key, gives
// ADefault. For example, "2" gives 1900-01-01.
QDate linklistDate(const QString& AValue, const QDate& ADefault)
{
    bool ok = false;
    const qint64 days = AValue.toLongLong(&ok);
    return ok ? kLinklistDayZero.addDays(days) : ADefault;
}

// An empty or non-numeric value, which is what a key missing from the link gives, falls back to
// ADefault.
int linklistNumber(const QString& AValue, int ADefault)
{
    bool ok = false;
    const int value = AValue.toInt(&ok);
    return ok ? value : ADefault;
}

// The visible caption also serves as the button's object name.
QRadioButton* linklistRadio(const QString& ACaption, QWidget* AParent)
{
    auto* button = new QRadioButton(ACaption, AParent);
    button->setObjectName(ACaption);
    return button;
}

QCheckBox* linklistBox(const QString& ACaption, QWidget* AParent)
{
    auto* box = new QCheckBox(ACaption, AParent);
    box->setObjectName(ACaption);
    return box;
}

} // namespace

// The context is not used here; this constructor only delegates.
TFrmInsertLinklist::TFrmInsertLinklist(const TQZObjectDialogContext&, QWidget* AParent)
    : TFrmInsertLinklist(AParent)
{}

TFrmInsertLinklist::TFrmInsertLinklist(QWidget* AParent)
    : TQZObjectDialogForm(QStringLiteral("FrmInsertLinklist"), QStringLiteral("Insert Link List"),
                          kLinklistHelpContext, AParent)
{
    CreateControls();
    // Called once every control exists; the minimum size is then taken from the filled layout.
    FormLoaded(this);
    setMinimumSize(sizeHint());
}

TFrmInsertLinklist::~TFrmInsertLinklist() = default;

void TFrmInsertLinklist::CreateControls()
{
    auto* layout = new QVBoxLayout(this);
    auto* kind = new QGroupBox(QStringLiteral("Link List"), this);
    auto* kindGrid = new QGridLayout(kind);
    // Button ids are the grid row numbers, which equal the TLinklistType values.
    auto* kinds = new QButtonGroup(this);
    rbSiblings = linklistRadio(QStringLiteral("All sibling topics in this chapter"), kind);
    rbChildren = linklistRadio(QStringLiteral("Child topics of this chapter"), kind);
    rbAnchors = linklistRadio(QStringLiteral("All anchors in this topic"), kind);
    rbRecent = linklistRadio(QStringLiteral("Topics modified within last"), kind);
    rbBetween = linklistRadio(QStringLiteral("Topics modified between"), kind);
    edLevel = new QSpinBox(kind);
    edLevel->setObjectName(QStringLiteral("edLevel"));
    // Levels are limited to 1 through 10; a stored VALUE outside that range is clamped by the spin
    // box.
    edLevel->setRange(1, 10);
    edLevel->setValue(1);
    edLevel->setSuffix(QStringLiteral(" levels"));
    edValue = new QSpinBox(kind);
    edValue->setObjectName(QStringLiteral("edValue"));
    edValue->setRange(0, 99999);
    edValue->setSuffix(QStringLiteral(" days"));
    edValue1 = new QDateEdit(kind);
    edValue1->setObjectName(QStringLiteral("edValue1"));
    edValue1->setCalendarPopup(true);
    edValue2 = new QDateEdit(kind);
    edValue2->setObjectName(QStringLiteral("edValue2"));
    edValue2->setCalendarPopup(true);
    int row = 0;
    for (QRadioButton* button : {rbSiblings, rbChildren, rbAnchors, rbRecent, rbBetween}) {
        kinds->addButton(button, row);
        kindGrid->addWidget(button, row++, 0);
    }
    // Each value editor sits in column 1 beside its radio button: levels in row 1 (children), days
    // in row 3 (recent) and the dates in row 4 (between).
    kindGrid->addWidget(edLevel, 1, 1);
    kindGrid->addWidget(edValue, 3, 1);
    auto* dates = new QHBoxLayout;
    dates->addWidget(edValue1);
    dates->addWidget(new QLabel(QStringLiteral("and"), kind));
    dates->addWidget(edValue2);
    kindGrid->addLayout(dates, 4, 1);
    cbExcludeSelf = linklistBox(QStringLiteral("Exclude this topic from list"), kind);
    kindGrid->addWidget(cbExcludeSelf, 5, 0, 1, 2);
    layout->addWidget(kind);

    auto* format = new QGroupBox(QStringLiteral("Format"), this);
    auto* formatGrid = new QGridLayout(format);
    cbBullets = linklistBox(QStringLiteral("Display as Bullet List"), format);
    cbAddDate = linklistBox(QStringLiteral("Add Changed Date"), format);
    // These two radios share the Format box as parent, so they are exclusive with each other and
    // not with the list kinds.
    rbShortDate = linklistRadio(QStringLiteral("Short Date"), format);
    rbLongDate = linklistRadio(QStringLiteral("Long Date"), format);
    rbShortDate->setChecked(true);
    cbInline = linklistBox(QStringLiteral("Display Inline (comma separated floating text)"), format);
    cbAddDescription = linklistBox(
        QStringLiteral("Add Topic Description (enable bullet list for proper indentation)"), format);
    formatGrid->addWidget(cbBullets, 0, 0, 1, 3);
    formatGrid->addWidget(cbAddDate, 1, 0);
    formatGrid->addWidget(rbShortDate, 1, 1);
    formatGrid->addWidget(rbLongDate, 1, 2);
    formatGrid->addWidget(cbInline, 2, 0, 1, 3);
    formatGrid->addWidget(cbAddDescription, 3, 0, 1, 3);
    auto* fallbackLabel = new QLabel(QStringLiteral("Fallback text for empty lists:"), format);
    edFallback = new QLineEdit(format);
    // The fallback edit takes the label's text as its object name.
    edFallback->setObjectName(fallbackLabel->text());
    fallbackLabel->setBuddy(edFallback);
    formatGrid->addWidget(fallbackLabel, 4, 0);
    formatGrid->addWidget(edFallback, 4, 1, 1, 2);
    layout->addWidget(format);
    auto* note = new QLabel(
        QStringLiteral(
            "Text and paragraph style is determined by the text format of the link list placeholder."),
        this);
    note->setWordWrap(true);
    layout->addWidget(note);

    layout->addLayout(ButtonRow());
    ButtonsLastInTabOrder();

    // Any change of a box or button, clicked or set, brings the dependent controls in line.
    for (QAbstractButton* button : findChildren<QAbstractButton*>()) {
        // The OK, Cancel and Help buttons from ButtonRow are left out; every other check box and
        // radio button reruns UpdateControls.
        if (button != BtnHelp && button != BtnOK && button != BtnCancel)
            connect(button, &QAbstractButton::toggled, this, [this] { UpdateControls(); });
    }
}

int TFrmInsertLinklist::ListType() const
{
    // The array order must follow TLinklistType so that the loop index is the returned type.
    const QRadioButton* buttons[] = {rbSiblings, rbChildren, rbAnchors, rbRecent, rbBetween};
    for (int type = ltSiblings; type <= ltBetween; ++type) {
        if (buttons[type]->isChecked())
            return type;
    }
    return -1;
}

void TFrmInsertLinklist::CheckListType(int AType)
{
    QRadioButton* buttons[] = {rbSiblings, rbChildren, rbAnchors, rbRecent, rbBetween};
    QButtonGroup* group = rbSiblings->group();
    // An exclusive group refuses to uncheck its checked button, so exclusivity is lifted while all
    // five are set. With AType outside 0 to 4, none stays checked and ListType then returns -1.
    group->setExclusive(false);
    for (int type = ltSiblings; type <= ltBetween; ++type)
        buttons[type]->setChecked(type == AType);
    group->setExclusive(true);
}

void TFrmInsertLinklist::Init(const TQZLink* ALink, bool AParaBullets, bool AReadOnly)
{
    // Stops the toggled signals raised by the loading below from running UpdateControls halfway
    // through.
    IsUpdating = true;
    const QDate today = QDate::currentDate();
    // The defaults are set first, so a kind of list that stores no dates or day count still shows
    // sensible values.
    edValue->setValue(kDefaultDays);
    edValue1->setDate(today.addDays(-kDefaultDays));
    edValue2->setDate(today);
    if (ALink) {
        const int type = linklistNumber(ALink->DataValue(QStringLiteral("TYPE")), ltSiblings);
        CheckListType(type);
        const QString value = ALink->DataValue(QStringLiteral("VALUE"));
        if (type == ltChildren)
            edLevel->setValue(linklistNumber(value, 1));
        else if (type == ltRecent)
            edValue->setValue(linklistNumber(value, kDefaultDays));
        else if (type == ltBetween) {
            // A missing or invalid VALUE_FROM keeps the default just set, today minus 14 days.
            edValue1->setDate(linklistDate(ALink->DataValue(QStringLiteral("VALUE_FROM")), edValue1->date()));
            edValue2->setDate(linklistDate(ALink->DataValue(QStringLiteral("VALUE_TO")), today));
        }
        // Only the exact text "1" counts as set; any other value, or a missing key, leaves the box
        // unchecked.
        cbInline->setChecked(ALink->DataValue(QStringLiteral("INLINE")) == u"1");
        cbExcludeSelf->setChecked(ALink->DataValue(QStringLiteral("EXCLUDESELF")) == u"1");
        const QString dateFormat = ALink->DataValue(QStringLiteral("DATEFORMAT"));
        // An empty DATEFORMAT leaves the date boxes as they are, so short date stays the choice.
        if (!dateFormat.isEmpty()) {
            cbAddDate->setChecked(true);
            rbShortDate->setChecked(dateFormat == u"1");
            rbLongDate->setChecked(dateFormat == u"2");
        }
        cbAddDescription->setChecked(
            ALink->DataValue(QStringLiteral("ADDINFO")).compare(u"description", Qt::CaseInsensitive) == 0);
        edFallback->setText(ALink->Text);
    } else {
        CheckListType(ltSiblings);
    }
    FParaHasBullets = AParaBullets;
    cbBullets->setChecked(AParaBullets);
    IsUpdating = false;
    // Runs once, after all values are loaded, to enable the controls that match the loaded kind.
    UpdateControls();
    SetReadOnly(AReadOnly);
    SetOKEnabled(true);
}

void TFrmInsertLinklist::UpdateControls()
{
    // Re-entry guard: the setChecked calls below raise toggled, which calls back here and returns
    // at once.
    if (IsUpdating)
        return;
    IsUpdating = true;
    const int type = ListType();
    edLevel->setEnabled(type == ltChildren);
    edValue->setEnabled(type == ltRecent);
    edValue1->setEnabled(type == ltBetween);
    edValue2->setEnabled(type == ltBetween);
    // These two boxes follow the kind of list. Any click on them reruns UpdateControls, which sets
    // them back, so for anchors, "exclude self" is always off and "add date" is always on only for
    // recent or between.
    cbExcludeSelf->setChecked(type != ltAnchors);
    cbAddDate->setEnabled(type != ltAnchors);
    cbAddDate->setChecked(type == ltRecent || type == ltBetween);
    rbShortDate->setEnabled(cbAddDate->isChecked());
    rbLongDate->setEnabled(cbAddDate->isChecked());
    // The description is possible only for a non-inline list that is not of anchors. For child
    // topics it also needs bullets, so children without bullets disable and clear it.
    const bool description =
        !cbInline->isChecked() && type != ltAnchors && !(type == ltChildren && !cbBullets->isChecked());
    cbAddDescription->setEnabled(description);
    if (!description)
        cbAddDescription->setChecked(false);
    IsUpdating = false;
}

void TFrmInsertLinklist::ApplyToLink(TQZLink& ALink)
{
    ALink.SetObjectType(otLinklist);
    ALink.SetObjectDisplay(odCustomDraw);
    ALink.VAlign = rv::rvvaAbsTop;
    // All old keys are dropped first, so a value such as VALUE_FROM from an earlier kind of list
    // does not remain.
    ALink.Data.Clear();
    if (cbInline->isChecked()) {
        ALink.FlexWidth = 0;
        ALink.SetDataValue(QStringLiteral("INLINE"), QStringLiteral("1"));
    } else {
        ALink.FlexWidth = 100;
    }
    // Siblings, and the -1 that means no kind is checked, are both written as TYPE 0.
    switch (ListType()) {
    case ltChildren:
        ALink.SetDataValue(QStringLiteral("TYPE"), QStringLiteral("1"));
        ALink.SetDataValue(QStringLiteral("VALUE"), QString::number(edLevel->value()));
        break;
    case ltAnchors:
        ALink.SetDataValue(QStringLiteral("TYPE"), QStringLiteral("2"));
        break;
    case ltRecent:
        ALink.SetDataValue(QStringLiteral("TYPE"), QStringLiteral("3"));
        ALink.SetDataValue(QStringLiteral("VALUE"), QString::number(edValue->value()));
        break;
    case ltBetween:
        ALink.SetDataValue(QStringLiteral("TYPE"), QStringLiteral("4"));
        ALink.SetDataValue(QStringLiteral("VALUE_FROM"), linklistDayNumber(edValue1->date()));
        ALink.SetDataValue(QStringLiteral("VALUE_TO"), linklistDayNumber(edValue2->date()));
        break;
    default:
        ALink.SetDataValue(QStringLiteral("TYPE"), QStringLiteral("0"));
        break;
    }
    ALink.SetDataValue(QStringLiteral("EXCLUDESELF"),
                       cbExcludeSelf->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
    // DATEFORMAT is left out when no date is wanted; Init reads the missing key as empty and
    // leaves the date boxes alone.
    if (cbAddDate->isChecked())
        ALink.SetDataValue(QStringLiteral("DATEFORMAT"),
                           rbLongDate->isChecked() ? QStringLiteral("2") : QStringLiteral("1"));
    if (cbAddDescription->isChecked())
        ALink.SetDataValue(QStringLiteral("ADDINFO"), QStringLiteral("description"));
    // The fallback text is kept as the link's own Text, which Init loads back into edFallback.
    ALink.Text = edFallback->text();
}

bool TFrmInsertLinklist::GetApplyBullets() const
{
    return cbBullets->isChecked();
}

void TFrmInsertLinklist::SetCaption(const QString& ACaption)
{
    setWindowTitle(ACaption);
}

int TFrmInsertLinklist::ShowModal()
{
    // Any result other than acceptance, such as Cancel or closing the window, gives 0.
    return exec() == QDialog::Accepted ? qzmrOk : 0;
}

void TFrmInsertLinklist::Init(TQZLink& ALink, const QString&, bool AReadOnly)
{
    // The bullets flag comes from an earlier SetParaBullets call, so that call must come before
    // this Init for cbBullets to show the paragraph's state.
    Init(&ALink, FParaHasBullets, AReadOnly);
    // The topic editor's command leaves the paragraph's bullets as they are, so the box only
    // shows them.
    cbBullets->setEnabled(false);
}

void TFrmInsertLinklist::SetParaBullets(bool AParaBullets)
{
    // Only stored here; it takes effect at the next Init.
    FParaHasBullets = AParaBullets;
}
