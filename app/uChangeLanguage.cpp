/*
 * Builds the language dialog: a list of languages, with each item carrying its LCID in
 * Qt::UserRole, and a combo box of character sets filled by FillCharsetList. Picking a language
 * moves the character set to the one SelectLanguageCharset chooses for it. The Select methods
 * preset both values without that link, and the Selected methods read the choice back.
 */
#include "app/uChangeLanguage.h"

#include "app/CharsetList.h"
#include "core/QZLanguages.h"
#include "core/delphi/StringList.h"
#include "shell/QZFormHelpers.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStyle>

TFrmChangeLanguage::TFrmChangeLanguage(QWidget* AParent) : QDialog(AParent)
{
    setWindowTitle(QStringLiteral("Change Project Language"));
    setObjectName(QStringLiteral("FrmChangeLanguage"));
    setFixedSize(ScaleSizeToScreen(372), ScaleSizeToScreen(372));
    auto* layout = new QGridLayout(this);
    auto* picture = new QLabel;
    picture->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxQuestion).pixmap(48, 48));
    picture->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    layout->addWidget(picture, 0, 0, 5, 1);
    Label1 = new QLabel(QStringLiteral("Project Language:"));
    cbLanguage = new QListWidget;
    Label2 = new QLabel(QStringLiteral("Charset:"));
    cbCharset = new QComboBox;
    layout->addWidget(Label1, 0, 1);
    layout->addWidget(cbLanguage, 1, 1);
    layout->addWidget(Label2, 2, 1);
    layout->addWidget(cbCharset, 3, 1);
    layout->setRowStretch(1, 1);
    auto* buttons = new QDialogButtonBox;
    BtnOK = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    BtnCancel = buttons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole);
    BtnOK->setDefault(true);
    layout->addWidget(buttons, 4, 1);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // The lists are filled before the signal is connected, so building them causes no character
    // set change.
    FormCreate();
    connect(cbLanguage, &QListWidget::currentRowChanged, this, &TFrmChangeLanguage::cbLanguageChange);
}

void TFrmChangeLanguage::FormCreate()
{
    delphi::TStringList languages;
    FillLanguageList(languages);
    for (int index = 0; index < languages.Count(); ++index) {
        auto* item = new QListWidgetItem(languages[index], cbLanguage);
        // Item i gets the LCID at index i of LanguageTable, so FillLanguageList must list the
        // languages in the table's order.
        item->setData(Qt::UserRole, LanguageTable().LCID(index));
    }
    FillCharsetList(*cbCharset);
}

void TFrmChangeLanguage::SelectLanguage(quint32 ALCID)
{
    // Blocking signals keeps this preset from overwriting the character set, which the caller sets
    // on its own.
    const QSignalBlocker blocker(cbLanguage);
    for (int row = 0; row < cbLanguage->count(); ++row) {
        if (cbLanguage->item(row)->data(Qt::UserRole).toUInt() == ALCID) {
            cbLanguage->setCurrentRow(row);
            cbLanguage->scrollToItem(cbLanguage->item(row), QAbstractItemView::PositionAtCenter);
            return;
        }
    }
    // An unknown LCID leaves no language selected, and SelectedLCID then returns 0.
    cbLanguage->setCurrentRow(-1);
}

void TFrmChangeLanguage::SelectCharset(int ACharset)
{
    // findData returns -1 for a missing character set, which clears the combo box's selection.
    cbCharset->setCurrentIndex(cbCharset->findData(ACharset));
}

quint32 TFrmChangeLanguage::SelectedLCID() const
{
    const QListWidgetItem* item = cbLanguage->currentItem();
    return item ? item->data(Qt::UserRole).toUInt() : 0;
}

int TFrmChangeLanguage::SelectedCharset() const
{
    return cbCharset->currentIndex() < 0 ? -1 : cbCharset->currentData().toInt();
}

void TFrmChangeLanguage::cbLanguageChange()
{
    // With no current item there is no LCID to derive a character set from.
    if (cbLanguage->currentItem())
        SelectLanguageCharset(*cbCharset, SelectedLCID());
}
