/*
 * Lets the user pick how time stamps of TOC items and topics are reset: copy them from the left
 * pane, or set a fixed date and time, optionally keeping stamps that are already older. The
 * constructor builds a small picture of the columns, and ShowColumns switches it between the two-
 * and three-column forms. Init targets the session's last column and allows OK only if that
 * project can be changed. Options reads the controls at the moment it is called and turns them
 * into TResetTimestampOptions.
 */
#include "app/uResetTimestamp.h"

#include "app/ColumnPictures.h"
#include "app/uSession.h"
#include "core/delphi/DateTime.h"
#include "project/store/QZDataAbstractionLayer.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTimeEdit>
#include <QVBoxLayout>

TFrmResetTimestamp::TFrmResetTimestamp(QWidget* AParent) : QDialog(AParent)
{
    setWindowTitle(QStringLiteral("Reset Timestamps"));
    setObjectName(QStringLiteral("FrmResetTimestamp"));
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    auto* picture = new QGridLayout;
    // There is one coloured picture per column kind and two arrows. Which of them show depends on
    // the column count (see ShowColumns).
    imgGreen = ColumnPicture(kMasterColumnColour);
    imgThreeCols = ColumnPicture(kOlderColumnColour);
    imgBlack = ColumnPicture(kTranslationColumnColour);
    imgArrowShort = ArrowPicture(QStringLiteral("🡺"));
    imgArrowLong = ArrowPicture(QStringLiteral("⟶⟶"));
    picture->addWidget(imgGreen, 0, 0);
    picture->addWidget(imgArrowShort, 0, 1);
    // imgArrowShort and imgThreeCols share cell (0,1). ShowColumns always shows exactly one of
    // them: the middle column for three columns, otherwise the short arrow.
    picture->addWidget(imgThreeCols, 0, 1);
    picture->addWidget(imgBlack, 0, 2);
    // The long arrow spans all three cells of the second row and is visible only with three
    // columns.
    picture->addWidget(imgArrowLong, 1, 0, 1, 3);
    top->addLayout(picture);
    lbExplanation = new QLabel(
        QStringLiteral("Reset time stamps of all TOC entries and all topics. This function can be useful for "
                       "easier comparison of a language sibling that needs to be synchronized with a newer "
                       "version of the master project."));
    lbExplanation->setWordWrap(true);
    top->addWidget(lbExplanation, 1);
    layout->addLayout(top);

    rbSyncLeftColumn = new QRadioButton(QStringLiteral("Copy time stamp from left pane"));
    rbSyncFixedDate = new QRadioButton(QStringLiteral("Set time stamp to a fixed value:"));
    // The fixed stamp defaults to today at 00:00:00.
    edTimestamp = new QDateEdit(QDate::currentDate());
    edTimestamp->setCalendarPopup(true);
    edTime = new QTimeEdit(QTime(0, 0));
    edTime->setDisplayFormat(QStringLiteral("HH:mm:ss"));
    auto* fixed = new QHBoxLayout;
    fixed->addWidget(rbSyncFixedDate);
    fixed->addWidget(edTimestamp);
    fixed->addWidget(edTime);
    fixed->addStretch(1);
    layout->addWidget(rbSyncLeftColumn);
    layout->addLayout(fixed);
    cbKeepTimestampOlder = new QCheckBox(QStringLiteral("Keep current time stamp, if older than new value"));
    layout->addWidget(cbKeepTimestampOlder);
    layout->addStretch(1);
    auto* buttons = new QDialogButtonBox;
    BtnOK = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    BtnCancel = buttons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole);
    BtnOK->setDefault(true);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Both radios are connected because each one fires toggled. The handler reads the current
    // state, so it does not matter which radio fired.
    for (QRadioButton* radio : {rbSyncLeftColumn, rbSyncFixedDate})
        connect(radio, &QRadioButton::toggled, this, [this] { rbSyncLeftColumnClick(); });

    // This must come after the connections. Checking the left-column radio fires toggled, and the
    // handler then disables the date and time editors.
    rbSyncLeftColumn->setChecked(true);
    cbKeepTimestampOlder->setChecked(true);
    // The dialog starts with the two-column picture and OK enabled, until Init supplies the real
    // column count and store.
    ShowColumns(2, true);
}

void TFrmResetTimestamp::Init(TFrmSession& ASession)
{
    // With three columns the target is side 2, and with two columns it is side 1.
    const int target = ASession.ColumnCount() - 1;
    ASession.SetCurrentSide(target);
    const TQZDataAbstractionLayer* store = ASession.GetDAL(target);
    // OK stays disabled when the target side has no store or its project cannot be modified.
    ShowColumns(ASession.ColumnCount(), store && store->ProjectCanModify());
}

void TFrmResetTimestamp::ShowColumns(int AColumnCount, bool ACanModify)
{
    const bool three = AColumnCount == 3;
    imgThreeCols->setVisible(three);
    imgArrowShort->setVisible(!three);
    imgArrowLong->setVisible(three);
    BtnOK->setEnabled(ACanModify);
}

void TFrmResetTimestamp::rbSyncLeftColumnClick()
{
    const bool fixed = rbSyncFixedDate->isChecked();
    edTimestamp->setEnabled(fixed);
    edTime->setEnabled(fixed);
}

TResetTimestampOptions TFrmResetTimestamp::Options() const
{
    TResetTimestampOptions options;
    // An unchecked box means every stamp is overwritten, including stamps older than the new
    // value.
    options.Always = !cbKeepTimestampOlder->isChecked();
    // FixedStamp is set only in fixed mode. Otherwise it keeps its default, which stands for
    // copying from the left pane.
    if (rbSyncFixedDate->isChecked())
        options.FixedStamp = delphi::FromQDateTime(QDateTime(edTimestamp->date(), edTime->time()));
    return options;
}
