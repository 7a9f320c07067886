/*
 * Edits a comment or bookmark object held in a TQZLink. Init loads the text, the icon flag and the
 * existing ID from a link that is already a comment, and titles the window with its stored date
 * when it has one. ApplyToLink writes the text back, stamps the current time and user name, and
 * either keeps the loaded ID or draws a new one. A new ID is "ANNOT" plus six upper-case hex
 * digits from FRandomDraw, drawn again while it appears in the list handed over by
 * SetObjectIDList.
 */
#include "editor/dialogs/uInsertComment.h"

#include "core/QZStringList.h"
#include "core/QZSystemHelpers.h"
#include "core/delphi/DateTime.h"
#include "topic/QZLink.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QLocale>
#include <QPlainTextEdit>
#include <QRandomGenerator>
#include <QVBoxLayout>

namespace {

constexpr int kCommentHelpContext = -1060;
// Exclusive upper bound of a draw; every draw is below it, so it always fits the six hex digits
// NewCommentID pads to.
constexpr quint32 kCommentIDRange = 16777215;

} // namespace

TFrmInsertComment::TFrmInsertComment(const TQZObjectDialogContext&, QWidget* AParent)
    : TQZObjectDialogForm(QStringLiteral("FrmInsertComment"), QStringLiteral("Insert Comment"),
                          kCommentHelpContext, AParent),
      FRandomDraw([] { return QRandomGenerator::global()->bounded(kCommentIDRange); })
{
    auto* layout = new QVBoxLayout(this);
    MeComment = new QPlainTextEdit(this);
    MeComment->setObjectName(QStringLiteral("MeComment"));
    // Tab is typed into the comment instead of moving focus.
    MeComment->setTabChangesFocus(false);
    // Lets eventFilter catch Escape inside the memo.
    MeComment->installEventFilter(this);
    layout->addWidget(MeComment, 1);
    cbShowIcon = new QCheckBox(QStringLiteral("Show comment as icon only"), this);
    cbShowIcon->setObjectName(QStringLiteral("cbShowIcon"));
    layout->addWidget(cbShowIcon);
    layout->addLayout(ButtonRow());
    ButtonsLastInTabOrder();
    resize(360, 240);
    setMinimumSize(280, 180);
}

TFrmInsertComment::~TFrmInsertComment() = default;

void TFrmInsertComment::SetObjectIDList(std::unique_ptr<TQZStringList> AList)
{
    FObjectIDList = std::move(AList);
}

void TFrmInsertComment::Init(TQZLink& ALink, const QString&, bool AReadOnly)
{
    SetReadOnly(AReadOnly);
    // A link of another type leaves CommentID empty, so ApplyToLink draws a fresh ID.
    if (ALink.ObjectType() != otComment)
        return;
    // A date of zero or below counts as none, and the caption stays as set.
    if (ALink.DataExtD > 0) {
        const QDateTime dated = delphi::ToQDateTime(ALink.DataExtD);
        setWindowTitle(QStringLiteral("Comment/Bookmark, dated ") +
                       QLocale().toString(dated, QLocale::ShortFormat));
    }
    MeComment->setPlainText(ALink.Text);
    CommentID = ALink.ID();
    cbShowIcon->setChecked(ALink.PictureIsIcon);
}

QString TFrmInsertComment::NewCommentID() const
{
    QString id;
    // Without an ID list the first draw is taken. A draw of 42 gives "ANNOT00002A".
    do {
        id = QStringLiteral("ANNOT") +
             QStringLiteral("%1").arg(FRandomDraw(), 6, 16, QLatin1Char('0')).toUpper();
    } while (FObjectIDList && FObjectIDList->IndexOf(id) >= 0);
    return id;
}

void TFrmInsertComment::ApplyToLink(TQZLink& ALink)
{
    ALink.SetObjectType(otComment);
    ALink.SetObjectDisplay(odCustomDraw);
    ALink.Data.Clear();
    ALink.Text = MeComment->toPlainText();
    ALink.DataExtD = delphi::Now();
    ALink.PictureIsIcon = cbShowIcon->isChecked();
    // Keeping the loaded ID means a re-edited comment keeps its identity.
    ALink.SetID(CommentID.isEmpty() ? NewCommentID() : CommentID);
    ALink.SetTitle(GetWindowsUserName());
}

bool TFrmInsertComment::eventFilter(QObject* AWatched, QEvent* AEvent)
{
    if (AWatched == MeComment && AEvent->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(AEvent)->key() == Qt::Key_Escape) {
        // Escape in the memo cancels the dialog the same way the Cancel button does.
        reject();
        return true;
    }
    return TQZObjectDialogForm::eventFilter(AWatched, AEvent);
}
