/*
 * Builds the single modeless find window and turns its controls into a search request. A session
 * gets the window through CreateInstance, sets FOnFind, and reads Request when it searches. The
 * Find Next button sets FOptions before it calls FOnFind, and adds the repeat flag once the
 * handler returns. The three radio buttons decide whether the text, case and column controls take
 * part at all.
 */
#include "app/uFind.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// A guarded pointer turns null by itself once the window is deleted, for instance together with
// the window that owns it. After that, Instance returns null and CreateInstance builds a new
// dialog.
QPointer<TFrmFind> dlgFind;

} // namespace

TFrmFind::TFrmFind(QWidget* AParent) : QDialog(AParent, Qt::Tool | Qt::WindowStaysOnTopHint)
{
    setWindowTitle(QStringLiteral("Find"));
    setObjectName(QStringLiteral("FrmFind"));
    setModal(false);
    auto* layout = new QVBoxLayout(this);
    auto* what = new QFormLayout;
    edFindText = new QLineEdit;
    what->addRow(new QLabel(QStringLiteral("Find What:")), edFindText);
    layout->addLayout(what);
    rbFindText = new QRadioButton(QStringLiteral("Find Text"));
    rbFindTranslate = new QRadioButton(QStringLiteral("Find Next Entry with \"T\"ranslate Flag"));
    rbFindNotEqual = new QRadioButton(QStringLiteral("Find Next Entry with a Difference"));
    cbFindTextCase = new QCheckBox(QStringLiteral("Text is case-sensitive"));
    cbSearchAllColumns = new QCheckBox(QStringLiteral("Search in all columns"));
    for (QWidget* control : std::initializer_list<QWidget*>{rbFindText, rbFindTranslate, rbFindNotEqual,
                                                            cbFindTextCase, cbSearchAllColumns})
        layout->addWidget(control);
    auto* buttons = new QDialogButtonBox;
    BtnOK = buttons->addButton(QStringLiteral("Find Next"), QDialogButtonBox::ActionRole);
    BtnCancel = buttons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole);
    BtnOK->setDefault(true);
    layout->addWidget(buttons);
    connect(BtnOK, &QPushButton::clicked, this, &TFrmFind::BtnOKClick);
    connect(BtnCancel, &QPushButton::clicked, this, &TFrmFind::BtnCancelClick);
    for (QRadioButton* radio : {rbFindText, rbFindTranslate, rbFindNotEqual})
        connect(radio, &QRadioButton::toggled, this, &TFrmFind::rbFindWhatClick);
    // The first radio goes from unchecked to checked here, so its toggled signal already runs
    // rbFindWhatClick and the text controls start enabled.
    rbFindText->setChecked(true);
    cbSearchAllColumns->setChecked(true);
}

TFrmFind* TFrmFind::Instance()
{
    return dlgFind;
}

TFrmFind& TFrmFind::CreateInstance(QWidget* AOwner)
{
    // The parent is AOwner's top-level window rather than AOwner itself, so the dialog lives as
    // long as that window. With no owner the dialog has no parent.
    if (!dlgFind)
        dlgFind = new TFrmFind(AOwner ? AOwner->window() : nullptr);
    return *dlgFind;
}

TFindRequest TFrmFind::Request(int ACurrentSide) const
{
    TFindRequest request;
    request.What = rbFindTranslate->isChecked()  ? fwTranslate
                   : rbFindNotEqual->isChecked() ? fwNotEqual
                                                 : fwText;
    // The text is trimmed, so "  abc " searches for "abc". Match case comes from FOptions, as set
    // at the last Find Next, not from the checkbox's state at this moment.
    request.Text = edFindText->text().trimmed();
    if (FOptions.Contains(frMatchCase))
        request.Options.Include(frMatchCase);
    request.AllColumns = cbSearchAllColumns->isChecked();
    request.CurrentSide = ACurrentSide;
    return request;
}

void TFrmFind::BtnOKClick()
{
    // Each click starts again from frDown alone, so FOnFind runs without frFindNext. The flag is
    // added only after the handler returns, for whoever reads FOptions later.
    FOptions = TFindOptions{frDown};
    if (cbFindTextCase->isChecked())
        FOptions.Include(frMatchCase);
    if (FOnFind)
        FOnFind();
    FOptions.Include(frFindNext);
}

void TFrmFind::BtnCancelClick()
{
    close();
}

void TFrmFind::rbFindWhatClick()
{
    const bool text = rbFindText->isChecked();
    edFindText->setEnabled(text);
    cbFindTextCase->setEnabled(text);
    cbSearchAllColumns->setEnabled(text);
    // Only a text search uses the text, case and column controls. The other two modes clear the
    // text, so their Request carries an empty Text.
    if (!text)
        edFindText->clear();
}
