/*
 * Uses the insert-link dialog against a temporary copy of a project to print what the dialog would
 * offer. Each command opens a TObjectEditSession, builds the dialog from the session's topic frame
 * through LinkDialogOf, fills fields the way a user would, and calls the dialog's own methods. It
 * then prints the dialog's list entries, followed by any messages the TModalDialogDriver recorded.
 */
#include "tools/objedit/LinkTargetCommands.h"

#include "controls/TElipsisEdit.h"
#include "editor/dialogs/UInsertLink.h"
#include "editor/topic/uTopicEditorFrame.h"
#include "tests/support/TModalDialogDriver.h"
#include "tools/objedit/ObjectEditSession.h"
#include "tools/objedit/ObjectItemDump.h"

#include <QLineEdit>
#include <QListWidget>
#include <QTabWidget>
#include <QTextStream>

namespace {

// The link dialog as the topic editor would make it for the session's topic.
std::unique_ptr<TFrmInsertLink> LinkDialogOf(TObjectEditSession& ASession, const QString& ATopicID)
{
    TframeTopicEdit& frame = ASession.Frame();
    // Built from the frame's DAL, topic title, header view and text view, with no parent widget.
    std::unique_ptr<TFrmInsertLink> dialog = TFrmInsertLink::CreateWithDAL(
        nullptr, frame.DAL, ATopicID, frame.edTopicTitle->text(), frame.HEADER, frame.TEXT);
    dialog->Init(nullptr, QString(), false);
    return dialog;
}

void PrintMessages(const TModalDialogDriver& ADriver, QTextStream& AOut)
{
    // The text is quoted so that a message with line breaks still takes a single output line.
    for (const TModalDialogDriver::TMessage& message : ADriver.Messages())
        AOut << "message " << message.KindName() << " " << QuotedVisibleText(message.Text) << "\n";
}

} // namespace

int RunLinkTargets(const QStringList& AArguments, QTextStream& AOut, QTextStream& AErr)
{
    if (AArguments.size() != 2) {
        AErr << "usage: objedit targets <project.qzxp> <help-file>\n";
        return 2;
    }
    // Declared before the session and the dialog, so it outlives both.
    TModalDialogDriver messages;
    TObjectEditSession session;
    QString error;
    // With an empty topic ID, the session loads the first topic.
    if (!session.Open(AArguments[0], QString(), error)) {
        AErr << error << "\n";
        return 1;
    }
    std::unique_ptr<TFrmInsertLink> dialog = LinkDialogOf(session, QString());
    dialog->EdHelpFile->setText(AArguments[1]);
    dialog->CheckHelpFile();
    // Prints the field as CheckHelpFile left it, not as it was typed.
    AOut << dialog->EdHelpFile->text() << "\n";
    for (int row = 0; row < dialog->LbTopicID->count(); ++row)
        AOut << dialog->LbTopicID->item(row)->text() << "\n";
    PrintMessages(messages, AOut);
    return 0;
}

int RunLinkAnchors(const QStringList& AArguments, QTextStream& AOut, QTextStream& AErr)
{
    // --figures is accepted only as the fourth argument.
    const bool figures = AArguments.size() == 4 && AArguments[3] == QLatin1String("--figures");
    if (AArguments.size() != 3 && !figures) {
        AErr << "usage: objedit anchors <project.qzxp> <topic-id> <target-id> [--figures]\n";
        return 2;
    }
    TModalDialogDriver messages;
    TObjectEditSession session;
    QString error;
    if (!session.Open(AArguments[0], AArguments[1], error)) {
        AErr << error << "\n";
        return 1;
    }
    std::unique_ptr<TFrmInsertLink> dialog = LinkDialogOf(session, AArguments[1]);
    // Page 2 is chosen for figures and page 0 otherwise; that page decides which list LoadAnchors
    // fills.
    dialog->pgLinkType->setCurrentIndex(figures ? 2 : 0);
    dialog->EdTopicID->setText(AArguments[2]);
    // The same calls are made, always in this order, before LoadAnchors reads the target.
    dialog->FindNearestID(AArguments[2]);
    dialog->UpdatePreview();
    dialog->LoadAnchors(AArguments[2]);
    for (int index = 0; index < dialog->CbTargetID->count(); ++index)
        AOut << dialog->CbTargetID->itemText(index) << "\n";
    PrintMessages(messages, AOut);
    return 0;
}
