// objedit <project.qzxp> <topic-id> <object>[:n] [--set NAME=VALUE]... [--leave NAME] [--click NAME]
//         [--shot F.png] [--cancel] [--read-only] [--save F.xml] [--paragraph]
// runs the topic editor's object edit command on the n-th object of a kind in a temporary copy
// of the project and works its dialog as a user would: the dialog's caption, the messages it
// shows, how it ended (ok, cancel, or refused when OK kept it open) and the item put in place,
// or with --paragraph every item of the paragraph that holds it.
// objedit padding TEXT [--top N] [--right N] [--bottom N] [--left N]
// opens the margins pop-up on a field holding TEXT: the four values read, then the text written.
// objedit targets <project.qzxp> <help-file>
// objedit anchors <project.qzxp> <topic-id> <target-id> [--figures]
// print what the link dialog lists for a help file and for a target topic.
// objedit snapshot VIDEO SECONDS OUT.png
// saves the frame the media player shows at SECONDS.
// objedit gallery [--render DIR]
// lists the equation editor's gallery groups and draws their pictures.
#include "controls/TBRKSpinEdit.h"
#include "editor/dialogs/QZObjectDialogFactory.h"
#include "editor/dialogs/uEditPadding.h"
#include "editor/topic/uTopicEditorFrame.h"
#include "project/store/QZRepositoryStores.h"
#include "shell/uDM.h"
#include "tests/support/TModalDialogDriver.h"
#include "tools/objedit/EquationGalleryCommand.h"
#include "tools/objedit/LinkTargetCommands.h"
#include "tools/objedit/ObjectEditSession.h"
#include "tools/objedit/ObjectItemDump.h"
#include "tools/objedit/ObjectParagraphDump.h"
#include "tools/objedit/VideoSnapshotCommand.h"
#include "topic/QZTopicStartup.h"

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QLineEdit>
#include <QTest>
#include <QTextStream>

namespace {

const char kUsage[] =
    "usage: objedit <project.qzxp> <topic-id> <object>[:n] [--set NAME=VALUE]... [--leave NAME] [--click "
    "NAME]\n"
    "               [--shot F.png] [--cancel] [--read-only] [--save F.xml] [--paragraph]\n"
    "       objects: picture qr anchor condition variable comment linklist htmlcode figure link toggle\n"
    "                video vistrel snippet equation\n"
    "       objedit padding TEXT [--top N] [--right N] [--bottom N] [--left N]\n"
    "       objedit targets <project.qzxp> <help-file>\n"
    "       objedit anchors <project.qzxp> <topic-id> <target-id> [--figures]\n"
    "       objedit snapshot VIDEO SECONDS OUT.png\n"
    "       objedit gallery [--render DIR]\n";

// One step on the dialog, in command-line order.
struct TDialogStep
{
    QString Action;
    QString Name;
    QString Value;
};

int Usage(QTextStream& AErr)
{
    AErr << kUsage;
    return 2;
}

int RunPadding(const QStringList& AArguments, QTextStream& AOut, QTextStream& AErr)
{
    if (AArguments.isEmpty() || AArguments.size() % 2 == 0)
        return Usage(AErr);
    QLineEdit edit;
    edit.setText(AArguments[0]);
    edit.show();
    TFrmEditPadding* popup = TFrmEditPadding::CreateAndShow(&edit);
    AOut << popup->edTop->Value() << " " << popup->edRight->Value() << " " << popup->edBottom->Value() << " "
         << popup->edLeft->Value() << "\n";
    for (int index = 1; index + 1 < AArguments.size(); index += 2) {
        const QString option = AArguments[index];
        TBRKSpinEdit* spin = option == QLatin1String("--top")      ? popup->edTop
                             : option == QLatin1String("--right")  ? popup->edRight
                             : option == QLatin1String("--bottom") ? popup->edBottom
                             : option == QLatin1String("--left")   ? popup->edLeft
                                                                   : nullptr;
        if (!spin)
            return Usage(AErr);
        spin->setFocus();
        spin->selectAll();
        QTest::keyClicks(spin, AArguments[index + 1]);
    }
    popup->close();
    AOut << edit.text() << "\n";
    return 0;
}

bool ParseSteps(const QStringList& AArguments, QList<TDialogStep>& ASteps, QString& AShot, QString& ASave,
                bool& ACancel, bool& AReadOnly, bool& AParagraph)
{
    for (int index = 0; index < AArguments.size(); ++index) {
        const QString option = AArguments[index];
        const bool takesValue = option == QLatin1String("--set") || option == QLatin1String("--leave") ||
                                option == QLatin1String("--click") || option == QLatin1String("--shot") ||
                                option == QLatin1String("--save");
        if (takesValue && index + 1 >= AArguments.size())
            return false;
        if (option == QLatin1String("--set")) {
            const QString assignment = AArguments[++index];
            const int equals = assignment.indexOf(QLatin1Char('='));
            if (equals <= 0)
                return false;
            ASteps.append({QStringLiteral("set"), assignment.left(equals), assignment.mid(equals + 1)});
        } else if (option == QLatin1String("--leave") || option == QLatin1String("--click")) {
            ASteps.append({option.mid(2), AArguments[++index], QString()});
        } else if (option == QLatin1String("--shot")) {
            AShot = AArguments[++index];
        } else if (option == QLatin1String("--save")) {
            ASave = AArguments[++index];
        } else if (option == QLatin1String("--cancel")) {
            ACancel = true;
        } else if (option == QLatin1String("--read-only")) {
            AReadOnly = true;
        } else if (option == QLatin1String("--paragraph")) {
            AParagraph = true;
        } else {
            return false;
        }
    }
    return true;
}

void WorkDialog(TModalDialogDriver& ADriver, const QList<TDialogStep>& ASteps, const QString& AShot,
                bool ACancel, QTextStream& AOut, QTextStream& AErr, QString& AResult)
{
    AOut << "dialog " << QuotedVisibleText(ADriver.Caption()) << "\n";
    for (const TDialogStep& step : ASteps) {
        QString problem;
        if (step.Action == QLatin1String("set"))
            problem = ADriver.Set(step.Name, step.Value);
        else if (step.Action == QLatin1String("leave"))
            problem = ADriver.Leave(step.Name);
        else
            problem = ADriver.Click(step.Name);
        if (!problem.isEmpty())
            AErr << step.Action << " " << step.Name << ": " << problem << "\n";
        if (!ADriver.IsOpen())
            break;
    }
    if (!AShot.isEmpty() && ADriver.IsOpen() && !ADriver.Grab().save(AShot))
        AErr << "Cannot write " << AShot << "\n";
    if (!ADriver.IsOpen()) {
        AResult = ADriver.Result() == QDialog::Accepted ? QStringLiteral("ok") : QStringLiteral("cancel");
        return;
    }
    if (ACancel) {
        static_cast<QDialog*>(ADriver.Dialog())->reject();
        AResult = QStringLiteral("cancel");
        return;
    }
    // By caption: the dialogs name their OK buttons differently, and the picture chooser's is "Open".
    if (!ADriver.Click(QStringLiteral("OK")).isEmpty())
        ADriver.Click(QStringLiteral("Open"));
    if (ADriver.IsOpen()) {
        // OK was disabled or the dialog kept itself open.
        static_cast<QDialog*>(ADriver.Dialog())->reject();
        AResult = QStringLiteral("refused");
        return;
    }
    AResult = ADriver.Result() == QDialog::Accepted ? QStringLiteral("ok") : QStringLiteral("cancel");
}

int RunObjectEdit(const QStringList& AArguments, QTextStream& AOut, QTextStream& AErr)
{
    if (AArguments.size() < 3)
        return Usage(AErr);
    const QStringList object = AArguments[2].split(QLatin1Char(':'));
    const QString kind = object[0];
    const int number = object.size() > 1 ? object[1].toInt() : 1;
    QList<TDialogStep> steps;
    QString shot;
    QString save;
    bool cancel = false;
    bool readOnly = false;
    bool paragraph = false;
    if (!TObjectEditSession::KindNames().contains(kind) || number < 1 ||
        !ParseSteps(AArguments.mid(3), steps, shot, save, cancel, readOnly, paragraph))
        return Usage(AErr);

    RegisterObjectDialogFactory(std::make_unique<TQZObjectDialogFactory>());
    // The built-in pictures (a toggle's icons) come from the data module.
    const TDM dataModule;
    TObjectEditSession session;
    QString error;
    if (!session.Open(AArguments[0], AArguments[1], error)) {
        AErr << error << "\n";
        return 1;
    }
    if (readOnly)
        session.Frame().SetReadonly(true);
    if (!session.FindObject(kind, number)) {
        AErr << "No " << kind << " number " << number << " in the topic\n";
        return 1;
    }
    TModalDialogDriver driver;
    QString result;
    const bool opened = driver.Run(
        [&session] { session.EditFoundObject(); },
        [&](TModalDialogDriver& ADriver) { WorkDialog(ADriver, steps, shot, cancel, AOut, AErr, result); });
    for (const TModalDialogDriver::TMessage& message : driver.Messages())
        AOut << "message " << message.KindName() << " " << QuotedVisibleText(message.Text) << "\n";
    if (!opened) {
        AErr << "No dialog opened for " << kind << "\n";
        return 1;
    }
    AOut << "result " << result << "\n";
    for (const QString& command : session.Commands)
        if (!command.startsWith(QLatin1String("STATUSTEXT:")))
            AOut << "command " << command << "\n";
    if (paragraph && session.FoundData())
        AOut << ObjectParagraphDump(*session.FoundData(), session.FoundItemNo());
    else if (rv::TCustomRVItemInfo* item = session.ItemInPlace())
        AOut << ObjectItemDump(*item);
    if (save.isEmpty())
        return 0;
    const QString topicFile = session.SaveTopic();
    QFile::remove(save);
    if (topicFile.isEmpty() || !QFile::copy(topicFile, save)) {
        AErr << "Cannot save the topic to " << save << "\n";
        return 1;
    }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    InitializeTopicUnit();
    // A project's bound repository opens as in the program (the snippet dialog lists its topics).
    StartRepositoryServices();
    QTextStream out(stdout);
    QTextStream err(stderr);
    const QStringList arguments = QApplication::arguments().mid(1);
    if (arguments.isEmpty())
        return Usage(err);
    if (arguments[0] == QLatin1String("padding"))
        return RunPadding(arguments.mid(1), out, err);
    if (arguments[0] == QLatin1String("targets"))
        return RunLinkTargets(arguments.mid(1), out, err);
    if (arguments[0] == QLatin1String("anchors"))
        return RunLinkAnchors(arguments.mid(1), out, err);
    if (arguments[0] == QLatin1String("snapshot"))
        return RunVideoSnapshot(arguments.mid(1), out, err);
    if (arguments[0] == QLatin1String("gallery"))
        return RunEquationGallery(arguments.mid(1), out, err);
    return RunObjectEdit(arguments, out, err);
}
