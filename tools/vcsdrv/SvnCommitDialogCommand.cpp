#include "tools/vcsdrv/Command.h"

#include "vcs/QZSvnClient.h"
#include "vcs/ui/QZSvnWindowsInstall.h"
#include "vcs/ui/SvnFileUpdateForm.h"

#include <QApplication>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>

namespace {

// Without a display nobody can answer the dialog: it is answered with OK and the comment, as
// soon as it shows, for every pass the client makes.
void AnswerDialogs(const QString& AComment, QObject* AContext)
{
    auto* timer = new QTimer(AContext);
    QObject::connect(timer, &QTimer::timeout, AContext, [AComment] {
        auto* form = dynamic_cast<TSvnFileUpdateForm*>(QApplication::activeModalWidget());
        if (!form || !form->btnOK->isEnabled())
            return;
        form->memComments->setPlainText(AComment);
        form->btnOK->click();
    });
    timer->start(10);
}

} // namespace

int RunSvnCommitDialog(TQZSvnClient& AClient, const QString& AComment)
{
    InstallSvnWindows();
    QObject context;
    if (QGuiApplication::platformName() == QLatin1String("offscreen") ||
        QGuiApplication::platformName() == QLatin1String("minimal"))
        AnswerDialogs(AComment, &context);
    AClient.CheckForUnversionizedFiles(true, true);
    return 0;
}
