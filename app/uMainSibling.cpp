/*
 * Drives the New Language Sibling form of the start page. InstallNewSiblingPage adds the
 * XML-structure warning and wires the handlers. Leaving the master field reads the master's
 * language into both language lists and proposes a sibling file. Changing the target language
 * renames that proposal unless another name was typed. The create button makes the sibling, then
 * opens and remembers a session on master and sibling. The target list's Tag property holds the
 * index of the language the current proposal was made for.
 */
#include "app/CharsetList.h"
#include "app/SessionsListModel.h"
#include "app/uMain.h"
#include "app/uSession.h"
#include "core/QZLanguages.h"
#include "core/QZStrUtils.h"
#include "core/delphi/DateTime.h"
#include "session/SessionSibling.h"
#include "shell/HtmlPanel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

const QString kWarning = QStringLiteral(
    "<h3 style=\"color:#c00000\">XML Structure Outdated</h3>"
    "<p style=\"color:#c00000\">The XML structure of your master project is too old! Please open the project "
    "in "
    "the help-authoring program first and switch its XML topic structure to translation-friendly XML.</p>"
    "<p><a href=\"!url:https://lingrove.example/help/translation-friendly-xml\">Click here to learn "
    "more</a></p>");

// The LCID kept as the chosen item's data, or 0 when nothing is chosen.
quint32 SelectedLCID(const QComboBox& AList)
{
    return AList.currentIndex() < 0 ? 0 : AList.currentData().toUInt();
}

} // namespace

void TFrmMain::edNewSiblingSourceExit()
{
    const QString master = edNewSiblingSource->text();
    const TSiblingMaster read = ReadSiblingMaster(master);
    // A master that cannot be read gives index -1, which empties both language lists.
    const int index = read.Opened ? cbNewSiblingSourceLang->findData(read.LCID) : -1;
    cbNewSiblingSourceLang->setCurrentIndex(index);
    cbNewSiblingTargetLang->setCurrentIndex(index);
    // Tag records the language the proposal below is made for, which TargetLanguageChanged
    // compares against.
    cbNewSiblingTargetLang->setProperty("Tag", index);
    // The proposal carries the master's language, so that choosing the sibling's one
    // follows it.
    if (index >= 0)
        edNewSiblingTarget->setText(SiblingTargetFile(master, LCIDToLanguageCode(read.LCID)));
    pnlWarnXMLStructure->setVisible(read.Opened && read.OutdatedXmlStructure);
    UpdateMainControls();
}

void TFrmMain::TargetLanguageChanged()
{
    QComboBox& list = *cbNewSiblingTargetLang;
    const int previous = list.property("Tag").toInt();
    const QString master = edNewSiblingSource->text();
    const QString target = edNewSiblingTarget->text();
    // The name is replaced only when it still equals the master or the proposal for the previous
    // language, so a name the user typed stays. For example, a proposal made for the first
    // language becomes the proposal for the newly chosen one.
    if (previous >= 0 && list.currentIndex() >= 0) {
        const QString followed =
            SiblingTargetFile(master, LCIDToLanguageCode(list.itemData(previous).toUInt()));
        if (target.compare(master, Qt::CaseInsensitive) == 0 ||
            target.compare(followed, Qt::CaseInsensitive) == 0)
            edNewSiblingTarget->setText(SiblingTargetFile(master, LCIDToLanguageCode(SelectedLCID(list))));
    }
    list.setProperty("Tag", list.currentIndex());
    // The charset list follows the chosen target language.
    if (list.currentIndex() >= 0)
        SelectLanguageCharset(*cbNewSiblingTargetCharset, SelectedLCID(list));
    UpdateMainControls();
}

void TFrmMain::CreateLanguageSiblingClick()
{
    const QString master = edNewSiblingSource->text();
    const QString target = edNewSiblingTarget->text();
    // Gets the LCIDs (0 for an empty list), the charset from the item data, and whether everything
    // is copied. On failure, no session is opened.
    if (!CreateLanguageSibling(
            master, target, SelectedLCID(*cbNewSiblingSourceLang), SelectedLCID(*cbNewSiblingTargetLang),
            cbNewSiblingTargetCharset->currentData().toInt(), rbNewSiblingCopyAll->isChecked(), this))
        return;
    const QString title = QStringLiteral("Translate ") + ExtractFileNameEx(target);
    const QStringList files = {master, target};
    const QList<bool> readOnly = {cbNewSiblingSourceReadonly->isChecked(), false};
    // The session opens on master and sibling, with the master read-only when its box is ticked.
    // The session is entered at the top of group 2 of the recent list, and the list is stored at
    // once.
    CreateAndGotoSession(title, files, readOnly, QString());
    RememberSession(FSessionsModel->List().GetGroupNode(2), title, files, readOnly, DefaultSessionOptions);
    SaveSessionsList();
    // CurrentSession is empty unless exactly one session is open; then the plug-ins are not told
    // and no flags are set.
    TFrmSession* session = CurrentSession();
    if (!session)
        return;
    NotifyConfigActive();
    // With the box ticked, the new session's model gets SetTranslateFlag for all node types before
    // the controls are refreshed.
    if (cbNewSiblingStatusTranslate->isChecked())
        session->Model().SetTranslateFlag(true, true, 1, AllNodeTypes(), nullptr, false);
    session->UpdateControls(true, true);
}

void TFrmMain::InstallNewSiblingPage()
{
    auto* warning = pnlWarnXMLStructure = new HtmlPanel(tabSessionNewSibling);
    warning->setObjectName(QStringLiteral("pnlWarnXMLStructure"));
    warning->setStyleSheet(QStringLiteral("background:white;"));
    warning->setHtml(kWarning);
    warning->setMaximumHeight(120);
    warning->hide();
    // The page's layout is cast to QVBoxLayout so the warning sits at its top.
    static_cast<QVBoxLayout*>(tabSessionNewSibling->layout())->insertWidget(0, warning);
    connect(warning, &HtmlPanel::LinkClicked, this, &TFrmMain::RunLinkCommand);
    // The master is read on editingFinished, so only on leaving or confirming the field. Edits to
    // the target field only refresh the controls.
    connect(edNewSiblingSource, &QLineEdit::editingFinished, this, &TFrmMain::edNewSiblingSourceExit);
    connect(cbNewSiblingTargetLang, &QComboBox::currentIndexChanged, this, &TFrmMain::TargetLanguageChanged);
    connect(edNewSiblingTarget, &QLineEdit::textChanged, this, &TFrmMain::UpdateMainControls);
    connect(btnCreateLanguageSibling, &QPushButton::clicked, this, &TFrmMain::CreateLanguageSiblingClick);
}
