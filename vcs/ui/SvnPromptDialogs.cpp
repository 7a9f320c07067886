/*
 * Builds the dialogs Subversion's authentication callbacks show on a shared base: a caption, an
 * intro line, the realm in bold, a form layout the derived dialogs fill, and a button box. Each
 * derived dialog seeds its widgets from a prompt record, and its Answer copies the edited values
 * back into that record. ExecutePrompt runs a dialog modally and calls Answer only when the dialog
 * was accepted, so after Cancel or a close the record still holds the caller's values. The
 * server-trust dialog swaps OK and Cancel for three buttons and remembers which of the two accept
 * buttons ended it.
 */
#include "vcs/ui/SvnPromptDialogs.h"

#include "gfx/ScreenDPI.h"
#include "shell/QZFormHelpers.h"
#include "shell/QZWindowConventions.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// libsvn's SVN_AUTH_SSL_* bits.
constexpr quint32 kSslNotYetValid = 0x00000001;
constexpr quint32 kSslExpired = 0x00000002;
constexpr quint32 kSslHostMismatch = 0x00000004;
constexpr quint32 kSslUnknownAuthority = 0x00000008;
constexpr quint32 kSslOther = 0x40000000;

// Values stay on one line each, so the dialog grows to show them whole.
QLabel* NewValueLabel(const QString& AText, QWidget* AParent)
{
    // Plain text, so a realm or certificate field that contains '<' or '&' shows literally instead
    // of being read as markup. Being selectable lets the user copy it.
    auto* label = new QLabel(AText, AParent);
    label->setTextFormat(Qt::PlainText);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

// Ten bytes a line: a whole fingerprint on one line would make the dialog too wide.
QString FingerprintLines(const QString& AFingerprint)
{
    // The split drops the colons, and the join puts them back; ":\n" keeps the colon at the end of
    // each broken line. With 25 bytes, i takes 0, 10 and 20, which gives lines of 10, 10 and 5
    // bytes. An empty fingerprint gives one empty line.
    const QStringList bytes = AFingerprint.split(QLatin1Char(':'));
    QStringList lines;
    for (qsizetype i = 0; i < bytes.size(); i += 10)
        lines << bytes.mid(i, 10).join(QLatin1Char(':'));
    return lines.join(QStringLiteral(":\n"));
}

} // namespace

// Without a parent the dialog is parented to the application's main form, so it opens over it.
TSvnPromptDialog::TSvnPromptDialog(const QString& ACaption, const QString& AIntro, const QString& ARealm,
                                   QWidget* AParent)
    : QDialog(AParent ? AParent : ApplicationMainForm())
{
    setWindowTitle(ACaption);
    setFont(ProgramUIFont());
    setMinimumWidth(ScaleToScreenDPI(420));

    auto* intro = new QLabel(AIntro, this);
    intro->setWordWrap(true);
    lblRealm = NewValueLabel(ARealm, this);
    // The realm may be long, so unlike the other value labels it wraps instead of widening the
    // dialog.
    lblRealm->setWordWrap(true);
    QFont bold = lblRealm->font();
    bold.setBold(true);
    lblRealm->setFont(bold);
    FFields = new QFormLayout;
    // Fields widen with the dialog instead of keeping their size hint.
    FFields->setFieldGrowthPolicy(QFormLayout::ExpandingFieldsGrow);
    btnsAnswer = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    // These connections stay in effect when a derived dialog replaces the buttons. Any button
    // added with AcceptRole or RejectRole still accepts or rejects the dialog.
    connect(btnsAnswer, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(btnsAnswer, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(intro);
    layout->addWidget(lblRealm);
    layout->addSpacing(ScaleToScreenDPI(6));
    layout->addLayout(FFields);
    // The stretch keeps the buttons at the bottom when the dialog is taller than its contents.
    layout->addStretch();
    layout->addWidget(btnsAnswer);
}

TSvnLoginDialog::TSvnLoginDialog(const TSvnLoginPrompt& APrompt, QWidget* AParent)
    : TSvnPromptDialog(QStringLiteral("Subversion Login"),
                       APrompt.UserNameOnly ? QStringLiteral("Enter your user name for")
                                            : QStringLiteral("Enter your user name and password for"),
                       APrompt.Realm, AParent)
{
    edUserName = new QLineEdit(APrompt.UserName, this);
    Fields()->addRow(QStringLiteral("&User name:"), edUserName);
    // With UserNameOnly the password edit is never created and edPassword stays null. Answer and
    // the focus check below test for that.
    if (!APrompt.UserNameOnly) {
        edPassword = new QLineEdit(APrompt.Password, this);
        edPassword->setEchoMode(QLineEdit::Password);
        Fields()->addRow(QStringLiteral("&Password:"), edPassword);
    }
    cbSave = new QCheckBox(QStringLiteral("Save"), this);
    cbSave->setChecked(APrompt.Save);
    Fields()->addRow(QString(), cbSave);
    // When a user name is already known, the cursor starts in the password field.
    if (!APrompt.UserName.isEmpty() && edPassword)
        edPassword->setFocus();
}

void TSvnLoginDialog::Answer(TSvnLoginPrompt& APrompt) const
{
    APrompt.UserName = edUserName->text();
    APrompt.Password = edPassword ? edPassword->text() : QString();
    APrompt.Save = cbSave->isChecked();
}

// Each set bit adds one line, always in this order. Bits outside the five listed are ignored. For
// example, expired plus host mismatch gives two lines, with the expiry line first. Zero gives an
// empty list, which leaves the Problems row blank.
QStringList TSvnServerTrustDialog::FailureTexts(quint32 AFailures)
{
    QStringList texts;
    if (AFailures & kSslNotYetValid)
        texts << QStringLiteral("The certificate is not yet valid.");
    if (AFailures & kSslExpired)
        texts << QStringLiteral("The certificate has expired.");
    if (AFailures & kSslHostMismatch)
        texts << QStringLiteral("The certificate's host name does not match the server's.");
    if (AFailures & kSslUnknownAuthority)
        texts << QStringLiteral("The certificate is not issued by a trusted authority.");
    if (AFailures & kSslOther)
        texts << QStringLiteral("The certificate failed for another reason.");
    return texts;
}

TSvnServerTrustDialog::TSvnServerTrustDialog(const TSvnServerTrustPrompt& APrompt, QWidget* AParent)
    : TSvnPromptDialog(QStringLiteral("Server Certificate"),
                       QStringLiteral("The server's certificate could not be trusted:"), APrompt.Realm,
                       AParent)
{
    const TSvnCertInfo& info = APrompt.CertInfo;
    Fields()->addRow(QStringLiteral("Host name:"), NewValueLabel(info.Hostname, this));
    Fields()->addRow(QStringLiteral("Fingerprint:"), NewValueLabel(FingerprintLines(info.Fingerprint), this));
    Fields()->addRow(QStringLiteral("Valid from:"), NewValueLabel(info.ValidFrom, this));
    Fields()->addRow(QStringLiteral("Valid until:"), NewValueLabel(info.ValidUntil, this));
    Fields()->addRow(QStringLiteral("Issuer:"), NewValueLabel(info.IssuerName, this));
    lblFailures = NewValueLabel(FailureTexts(APrompt.Failures).join(QLatin1Char('\n')), this);
    // The failures are shown in red to set them apart from the certificate's details.
    lblFailures->setStyleSheet(QStringLiteral("color: #A00000"));
    Fields()->addRow(QStringLiteral("Problems:"), lblFailures);

    // Clears the inherited OK and Cancel before the three answer buttons are added.
    btnsAnswer->setStandardButtons(QDialogButtonBox::NoButton);
    btnAcceptOnce = btnsAnswer->addButton(QStringLiteral("Accept &once"), QDialogButtonBox::AcceptRole);
    btnAcceptPermanently =
        btnsAnswer->addButton(QStringLiteral("Accept &permanently"), QDialogButtonBox::AcceptRole);
    btnReject = btnsAnswer->addButton(QStringLiteral("&Reject"), QDialogButtonBox::RejectRole);
    // Reject is the default and has the focus, so pressing Enter rejects the certificate.
    btnReject->setDefault(true);
    btnReject->setFocus();
    // The clicked handlers run before exec returns, so FPermanent names the accept button that
    // closed the dialog. It starts false, and after Reject it is never read because Answer is not
    // called.
    connect(btnAcceptPermanently, &QPushButton::clicked, this, [this] { FPermanent = true; });
    connect(btnAcceptOnce, &QPushButton::clicked, this, [this] { FPermanent = false; });
}

TSvnClientCertDialog::TSvnClientCertDialog(const TSvnClientCertPrompt& APrompt, QWidget* AParent)
    : TSvnPromptDialog(QStringLiteral("Client Certificate"),
                       QStringLiteral("Choose the file of your client certificate for"), APrompt.Realm,
                       AParent)
{
    edCertFile = new QLineEdit(APrompt.CertFileName, this);
    btnBrowse = new QPushButton(QStringLiteral("&Browse..."), this);
    auto* fileRow = new QHBoxLayout;
    // Stretch factor 1 gives the spare width to the edit, not the Browse button.
    fileRow->addWidget(edCertFile, 1);
    fileRow->addWidget(btnBrowse);
    Fields()->addRow(QStringLiteral("Certificate &file:"), fileRow);
    cbSave = new QCheckBox(QStringLiteral("Save"), this);
    cbSave->setChecked(APrompt.Save);
    Fields()->addRow(QString(), cbSave);
    connect(btnBrowse, &QPushButton::clicked, this, [this] { BrowseClick(); });
}

void TSvnClientCertDialog::BrowseClick()
{
    // The file dialog opens at the current entry. Cancelling returns an empty name, and the check
    // below then keeps the old text.
    const QString fileName =
        QFileDialog::getOpenFileName(this, QStringLiteral("Client Certificate"), edCertFile->text(),
                                     QStringLiteral("Certificates (*.p12 *.pfx);;All files (*)"));
    if (!fileName.isEmpty())
        edCertFile->setText(fileName);
}

void TSvnClientCertDialog::Answer(TSvnClientCertPrompt& APrompt) const
{
    APrompt.CertFileName = edCertFile->text();
    APrompt.Save = cbSave->isChecked();
}

TSvnClientPasswordDialog::TSvnClientPasswordDialog(const TSvnClientPasswordPrompt& APrompt, QWidget* AParent)
    : TSvnPromptDialog(QStringLiteral("Client Certificate Password"),
                       QStringLiteral("Enter the password of your client certificate for"), APrompt.Realm,
                       AParent)
{
    edPassword = new QLineEdit(APrompt.Password, this);
    edPassword->setEchoMode(QLineEdit::Password);
    Fields()->addRow(QStringLiteral("&Password:"), edPassword);
    cbSave = new QCheckBox(QStringLiteral("Save"), this);
    cbSave->setChecked(APrompt.Save);
    Fields()->addRow(QString(), cbSave);
}

void TSvnClientPasswordDialog::Answer(TSvnClientPasswordPrompt& APrompt) const
{
    APrompt.Password = edPassword->text();
    APrompt.Save = cbSave->isChecked();
}

namespace {

// Shows a prompt's dialog; on OK the answers go back into the prompt.
template <class TDialog, class TPrompt> bool ExecutePrompt(TPrompt& APrompt)
{
    // The dialog lives on the stack and gets no parent, so the base constructor puts it over the
    // main form. It is destroyed when the function returns.
    TDialog dialog(APrompt);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    dialog.Answer(APrompt);
    return true;
}

} // namespace

// The four entry points differ only in the dialog type, and the prompt type is deduced from the
// argument.
bool ExecuteSvnLoginPrompt(TSvnLoginPrompt& APrompt)
{
    return ExecutePrompt<TSvnLoginDialog>(APrompt);
}

bool ExecuteSvnServerTrustPrompt(TSvnServerTrustPrompt& APrompt)
{
    return ExecutePrompt<TSvnServerTrustDialog>(APrompt);
}

bool ExecuteSvnClientCertPrompt(TSvnClientCertPrompt& APrompt)
{
    return ExecutePrompt<TSvnClientCertDialog>(APrompt);
}

bool ExecuteSvnClientPasswordPrompt(TSvnClientPasswordPrompt& APrompt)
{
    return ExecutePrompt<TSvnClientPasswordDialog>(APrompt);
}
