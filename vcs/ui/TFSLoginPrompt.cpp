/*
 * Builds a login dialog with a blue header, a realm area that shows name and value rows as an HTML
 * table, user name and password edits, and a save checkbox. ExecuteTFSLoginPrompt configures and
 * runs it, and InstallTFSLoginPrompt hands that function to SetTFSLoginDialog. The options decide
 * which edits are visible and whether OK needs a user name. EditChange recomputes the OK button
 * after every options or text change. On OK only the values that were asked for are written back,
 * while Save is always written.
 */
#include "vcs/ui/TFSLoginPrompt.h"

#include "gfx/ScreenDPI.h"
#include "shell/QZFormHelpers.h"
#include "shell/QZWindowConventions.h"

#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QVBoxLayout>

namespace {

// This header is used when the realm is empty or arrives as name=value rows.
const QString kTFSHeader = QStringLiteral("Please login to Team Foundation Server.");
// The header panel's blue.
const QColor kTFSHeaderColor(0x7B, 0xA4, 0xD6);
// These sizes are in unscaled pixels and each passes through ScaleToScreenDPI before use.
constexpr int kTFSDesignedWidth = 471;
constexpr int kTFSDesignedHeight = 281;
constexpr int kTFSNameColumnWidth = 90;
constexpr int kTFSEditWidth = 235;

QFrame* NewTFSLine(QWidget* AParent)
{
    auto* line = new QFrame(AParent);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    return line;
}

} // namespace

TTFSLoginPrompt::TTFSLoginPrompt(QWidget* AOwner)
    : QDialog(AOwner), FOptions(TLoginPromptOptions(lpoUserName | lpoPassword))
{
    setWindowTitle(QStringLiteral("Quorvel Login"));
    // Asks for a dialog frame with a title and only a close button among the window hints.
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFont(ProgramUIFont());
    // The white palette shows only because the background is auto-filled; the header panel does
    // the same for its blue.
    setAutoFillBackground(true);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);

    PnlHeader = new QWidget(this);
    PnlHeader->setAutoFillBackground(true);
    QPalette blue = PnlHeader->palette();
    blue.setColor(QPalette::Window, kTFSHeaderColor);
    PnlHeader->setPalette(blue);
    PnlHeader->setMinimumHeight(ScaleToScreenDPI(41));
    LbTask = new QLabel(QStringLiteral("Please log in to %s:"), PnlHeader);
    LbTask->setTextFormat(Qt::PlainText);
    QFont bold = LbTask->font();
    bold.setBold(true);
    LbTask->setFont(bold);
    QPalette whiteText = LbTask->palette();
    whiteText.setColor(QPalette::WindowText, Qt::white);
    LbTask->setPalette(whiteText);
    auto* headerLayout = new QHBoxLayout(PnlHeader);
    headerLayout->setContentsMargins(ScaleToScreenDPI(10), ScaleToScreenDPI(4), ScaleToScreenDPI(10),
                                     ScaleToScreenDPI(4));
    headerLayout->addWidget(LbTask);

    lblRealm = new QLabel(this);
    // Rich text, because RefreshRealm writes a table. The names and values are HTML-escaped there,
    // so their own text cannot add markup.
    lblRealm->setTextFormat(Qt::RichText);
    lblRealm->setTextInteractionFlags(Qt::TextSelectableByMouse);
    lblRealm->setMinimumHeight(ScaleToScreenDPI(52));
    lblRealm->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    LabelUserName = new QLabel(QStringLiteral("&User name:"), this);
    EditUserName = new QLineEdit(this);
    EditUserName->setFixedWidth(ScaleToScreenDPI(kTFSEditWidth));
    // The buddy makes the label's & shortcut move focus into the edit.
    LabelUserName->setBuddy(EditUserName);
    LabelPassword = new QLabel(QStringLiteral("&Password:"), this);
    EditPassword = new QLineEdit(this);
    EditPassword->setEchoMode(QLineEdit::Password);
    EditPassword->setFixedWidth(ScaleToScreenDPI(kTFSEditWidth));
    LabelPassword->setBuddy(EditPassword);
    CheckBoxSave = new QCheckBox(QStringLiteral("&Save authentication"), this);

    ButtonOK = new QPushButton(QStringLiteral("OK"), this);
    ButtonOK->setDefault(true);
    ButtonCancel = new QPushButton(QStringLiteral("Cancel"), this);
    connect(ButtonOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(ButtonCancel, &QPushButton::clicked, this, &QDialog::reject);
    // Any edit refreshes OK. Only the user name decides it, but both edits are connected.
    connect(EditUserName, &QLineEdit::textChanged, this, [this] { EditChange(); });
    connect(EditPassword, &QLineEdit::textChanged, this, [this] { EditChange(); });

    auto* body = new QVBoxLayout;
    body->setContentsMargins(ScaleToScreenDPI(10), ScaleToScreenDPI(5), ScaleToScreenDPI(8),
                             ScaleToScreenDPI(8));
    body->setSpacing(ScaleToScreenDPI(3));
    body->addWidget(lblRealm);
    body->addWidget(NewTFSLine(this));
    body->addWidget(LabelUserName);
    body->addWidget(EditUserName);
    body->addSpacing(ScaleToScreenDPI(6));
    body->addWidget(LabelPassword);
    body->addWidget(EditPassword);
    body->addSpacing(ScaleToScreenDPI(12));
    body->addWidget(CheckBoxSave);
    body->addStretch();

    auto* buttons = new QHBoxLayout;
    buttons->setContentsMargins(ScaleToScreenDPI(8), ScaleToScreenDPI(8), ScaleToScreenDPI(8),
                                ScaleToScreenDPI(8));
    buttons->addStretch();
    buttons->addWidget(ButtonOK);
    buttons->addWidget(ButtonCancel);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(PnlHeader);
    // Stretch factor 1 lets the body take any extra height, so the header and the button row keep
    // their size.
    layout->addLayout(body, 1);
    layout->addWidget(NewTFSLine(this));
    layout->addLayout(buttons);

    // The designed size is the least the form shows.
    setMinimumSize(ScaleToScreenDPI(kTFSDesignedWidth), ScaleToScreenDPI(kTFSDesignedHeight));
    // The rows are still empty here, which gives an empty table. OK starts disabled because the
    // default options ask for a user name and the edit is empty.
    RefreshRealm();
    EditChange();
}

void TTFSLoginPrompt::AddInfo(const QString& AName, const QString& AValue)
{
    // Stored in the same form AddInfos parses, so for example AddInfo("Server", "alpha") adds the
    // row "Server: alpha".
    FVariables << AName + u'=' + AValue;
    RefreshRealm();
}

void TTFSLoginPrompt::AddInfos(const QString& AValues)
{
    // Any line break style splits the text, and SkipEmptyParts drops blank lines, so they add no
    // rows.
    FVariables = AValues.split(QRegularExpression(QStringLiteral("\r\n|\n|\r")), Qt::SkipEmptyParts);
    RefreshRealm();
}

void TTFSLoginPrompt::SetOptions(TLoginPromptOptions Value)
{
    FOptions = Value;
    EditChange();
}

void TTFSLoginPrompt::EditChange()
{
    // OK is enabled when no user name is asked for, or when the user name edit holds text. The
    // password never affects OK.
    ButtonOK->setEnabled(!(FOptions & lpoUserName) || !EditUserName->text().isEmpty());
}

void TTFSLoginPrompt::RefreshRealm()
{
    QString rows;
    for (const QString& line : FVariables) {
        // Only the first '=' splits a line: "a=b=c" gives name "a" and value "b=c". A line without
        // '=' becomes a name with an empty value.
        const qsizetype equals = line.indexOf(u'=');
        const QString name = equals < 0 ? line : line.left(equals);
        const QString value = equals < 0 ? QString() : line.mid(equals + 1);
        // The scaled width fills %1 first, and the two-argument arg then fills %2 and %3 in one
        // pass. As a result, a '%' inside a name cannot be taken as a later placeholder.
        rows += QStringLiteral("<tr><td width=\"%1\">%2:</td><td>%3</td></tr>")
                    .arg(ScaleToScreenDPI(kTFSNameColumnWidth))
                    .arg(name.toHtmlEscaped(), value.toHtmlEscaped());
    }
    lblRealm->setText(QStringLiteral("<table cellspacing=\"0\" cellpadding=\"1\">") + rows +
                      QStringLiteral("</table>"));
}

bool ExecuteTFSLoginPrompt(const QString& Realm, QString& UserName, QString& Password, bool& Save,
                           TLoginPromptOptions Options)
{
    // Zero options would show neither edit, so they fall back to asking for both.
    if (!Options)
        Options = TLoginPromptOptions(lpoUserName | lpoPassword);
    TTFSLoginPrompt form(ApplicationMainForm());
    form.SetOptions(Options);
    // The realm chooses the header. An empty realm gives the plain header, a realm containing '='
    // is shown as rows under that header, and any other realm is appended to the header on its own
    // line.
    if (Realm.isEmpty()) {
        form.LbTask->setText(kTFSHeader);
    } else if (Realm.contains(u'=')) {
        form.LbTask->setText(kTFSHeader);
        form.AddInfos(Realm);
    } else {
        form.LbTask->setText(QStringLiteral("Please login to Team Foundation Server:\n") + Realm);
    }
    const bool askUser = Options.testFlag(lpoUserName);
    const bool askPassword = Options.testFlag(lpoPassword);
    form.LabelUserName->setVisible(askUser);
    form.EditUserName->setVisible(askUser);
    form.LabelPassword->setVisible(askPassword);
    form.EditPassword->setVisible(askPassword);
    if (askUser)
        form.EditUserName->setText(UserName);
    if (askPassword)
        form.EditPassword->setText(Password);
    // Recomputes OK once the options and edit texts are all in place.
    form.EditChange();
    form.CheckBoxSave->setChecked(Save);

    // With both edits visible, the focus goes to the first empty one, or to OK when both are
    // filled. For example, a known user name with an empty password starts in the password edit.
    QWidget* focus = form.EditUserName;
    if (askUser && askPassword)
        focus = !UserName.isEmpty()
                    ? (!Password.isEmpty() ? static_cast<QWidget*>(form.ButtonOK) : form.EditPassword)
                    : form.EditUserName;
    else if (askUser)
        focus = UserName.isEmpty() ? static_cast<QWidget*>(form.EditUserName) : form.ButtonOK;
    else
        focus = Password.isEmpty() ? static_cast<QWidget*>(form.EditPassword) : form.ButtonOK;
    focus->setFocus();

    if (form.exec() != QDialog::Accepted)
        return false;
    // A value that was not asked for is the caller's and stays.
    if (askUser)
        UserName = form.EditUserName->text();
    // Save is written on every OK, even though it is never hidden.
    Save = form.CheckBoxSave->isChecked();
    if (askPassword)
        Password = form.EditPassword->text();
    return true;
}

void InstallTFSLoginPrompt()
{
    // Registers ExecuteTFSLoginPrompt as the login dialog through SetTFSLoginDialog.
    SetTFSLoginDialog(ExecuteTFSLoginPrompt);
}
