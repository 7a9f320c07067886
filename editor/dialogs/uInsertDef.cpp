/*
 * Edits a text-condition object: IF or IFNOT with a set of builds, or a bare ELSE or ENDIF. Init
 * fills the include list with the standard builds followed by the project's own builds, then
 * parses the link's stored condition to pick a radio button and preselect builds. ApplyToLink
 * stores the kind and the builds as two data strings and their joined form as the text. TypeRule
 * runs on every type click and list check, and keeps the list and the OK button consistent with
 * the chosen type.
 */
#include "editor/dialogs/uInsertDef.h"

#include "controls/trees/TQZIncludeList.h"
#include "project/model/QZProjectDescriptor.h"
#include "project/store/QZDataAbstractionLayer.h"
#include "topic/QZLink.h"

#include <QBoxLayout>
#include <QButtonGroup>
#include <QEvent>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>

namespace {

constexpr int kDefHelpContext = -1070;
// Longest build list, in characters, taken from a stored condition.
constexpr int kConditionBuildsLimit = 255;
// One "KEY=caption" per line, each ending in CRLF, so custom builds can be appended straight after
// it.
const QString kStandardBuilds = QStringLiteral("CHM=HTML Help (.CHM)\r\nHTML=Webhelp\r\nPDF=Adobe PDF\r\n"
                                               "HXS=VStudio Help\r\nPRINT=Print Manual\r\nEBOOK=e-Book\r\n");

} // namespace

TFrmInsertDef::TFrmInsertDef(const TQZObjectDialogContext& AContext, QWidget* AParent)
    : TQZObjectDialogForm(QStringLiteral("FrmInsertDef"), QStringLiteral("Insert Text Condition"),
                          kDefHelpContext, AParent),
      FDAL(AContext.DAL)
{
    auto* layout = new QVBoxLayout(this);
    auto* type = new QGroupBox(QStringLiteral("Type"), this);
    auto* typeRow = new QHBoxLayout(type);
    auto* group = new QButtonGroup(this);
    // All buttons share one group, so exactly one type is checked; each click reruns TypeRule.
    const auto radio = [&](const QString& AName, const QString& ACaption) {
        auto* button = new QRadioButton(ACaption, type);
        button->setObjectName(AName);
        group->addButton(button);
        typeRow->addWidget(button);
        connect(button, &QRadioButton::clicked, this, [this] { TypeRule(); });
        return button;
    };
    rbIf = radio(QStringLiteral("rbIf"), QStringLiteral("IF"));
    rbIfnot = radio(QStringLiteral("rbIfnot"), QStringLiteral("IFNOT"));
    rbElse = radio(QStringLiteral("rbElse"), QStringLiteral("ELSE"));
    rbEndif = radio(QStringLiteral("rbEndif"), QStringLiteral("ENDIF"));
    layout->addWidget(type);
    LbInclude = new TQZIncludeList(this);
    LbInclude->setObjectName(QStringLiteral("LbInclude"));
    LbInclude->SetOnClickCheck([this](QObject*) { TypeRule(); });
    LbInclude->installEventFilter(this);
    layout->addWidget(LbInclude, 1);
    BtnEditBuilds = new QPushButton(QStringLiteral("Edit Builds"), this);
    BtnEditBuilds->setObjectName(QStringLiteral("BtnEditBuilds"));
    // Ends the modal loop so that ShowModal returns qzmrConfigure instead of an OK or Cancel
    // result.
    connect(BtnEditBuilds, &QPushButton::clicked, this, [this] { done(qzmrConfigure); });
    ButtonRow()->insertWidget(1, BtnEditBuilds);
    layout->addLayout(ButtonRow());
    ButtonsLastInTabOrder();
    setMinimumSize(sizeHint());
}

void TFrmInsertDef::Init(TQZLink& ALink, const QString&, bool AReadOnly)
{
    SetReadOnly(AReadOnly);
    QString items = kStandardBuilds;
    // With no store, only the standard builds are offered.
    if (FDAL) {
        // Splits on LF or CRLF and drops empty lines; sorting keeps the list order independent of
        // the stored order.
        QStringList custom = FDAL->Project().GetCustomBuilds().split(
            QRegularExpression(QStringLiteral("\r?\n")), Qt::SkipEmptyParts);
        custom.sort();
        // Because the standard block already ends in CRLF, joining continues the list without a
        // blank line.
        items += custom.join(QStringLiteral("\r\n"));
    }
    LbInclude->SetItems(items);
    QString condition;
    // The two data strings are joined with a blank: {"IF", "CHM PDF"} gives "IF CHM PDF".
    if (ALink.ObjectType() == otIfdef && ALink.Data.Count() > 0) {
        condition = ALink.Data.Strings(0);
        if (ALink.Data.Count() > 1)
            condition += QLatin1Char(' ') + ALink.Data.Strings(1);
    }
    // "IF " needs its blank so that "IFNOT..." does not match here. An empty or unrecognised
    // condition falls back to IF, and "END" matches what Kind stores for ENDIF.
    if (condition.startsWith(QLatin1String("IF ")) || condition.isEmpty())
        rbIf->setChecked(true);
    else if (condition.startsWith(QLatin1String("IFNOT")))
        rbIfnot->setChecked(true);
    else if (condition.startsWith(QLatin1String("ELSE")))
        rbElse->setChecked(true);
    else if (condition.startsWith(QLatin1String("END")))
        rbEndif->setChecked(true);
    else
        rbIf->setChecked(true);
    // Builds are everything after the first blank, capped at the limit; "ELSE" has no blank and
    // selects nothing.
    const int blank = condition.indexOf(QLatin1Char(' '));
    LbInclude->SetSelected(blank < 0 ? QString() : condition.mid(blank + 1, kConditionBuildsLimit));
    // Runs last, so the list state and OK reflect the loaded selection.
    TypeRule();
}

QString TFrmInsertDef::Kind() const
{
    if (rbIfnot->isChecked())
        return QStringLiteral("IFNOT");
    if (rbElse->isChecked())
        return QStringLiteral("ELSE");
    // ENDIF is stored as "END", the prefix Init tests for.
    if (rbEndif->isChecked())
        return QStringLiteral("END");
    return QStringLiteral("IF");
}

void TFrmInsertDef::TypeRule()
{
    const bool namesBuilds = rbIf->isChecked() || rbIfnot->isChecked();
    if (!namesBuilds)
        LbInclude->SetSelected(QString());
    LbInclude->setEnabled(namesBuilds);
    // IF with nothing checked disables OK; ELSE and ENDIF always allow it.
    SetOKEnabled(!namesBuilds || !LbInclude->Selected().isEmpty());
}

void TFrmInsertDef::ApplyToLink(TQZLink& ALink)
{
    ALink.SetObjectType(otIfdef);
    ALink.SetObjectDisplay(odCustomDraw);
    ALink.Data.Clear();
    const QString builds = LbInclude->Selected();
    ALink.Data.Add(Kind());
    // The builds string is added even when empty, so the data always holds two strings.
    ALink.Data.Add(builds);
    // Trimming drops the trailing blank when there are no builds: ELSE gives "ELSE", while IF with
    // CHM gives "IF CHM".
    ALink.Text = (Kind() + QLatin1Char(' ') + builds).trimmed();
}

bool TFrmInsertDef::eventFilter(QObject* AWatched, QEvent* AEvent)
{
    // The list shows no item focus once the user has left it.
    if (AWatched == LbInclude && AEvent->type() == QEvent::FocusOut)
        LbInclude->setCurrentItem(nullptr, QItemSelectionModel::NoUpdate);
    return TQZObjectDialogForm::eventFilter(AWatched, AEvent);
}
