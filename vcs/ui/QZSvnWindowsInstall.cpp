/*
 * Fills a table of Subversion window factories and prompt functions with this program's forms and
 * hands it to the client through SetSvnWindows.
 */
#include "vcs/ui/QZSvnWindowsInstall.h"

#include "shell/QZFormHelpers.h"
#include "vcs/QZSvnWindows.h"
#include "vcs/ui/SvnClientStatusForm.h"
#include "vcs/ui/SvnConflictEdit.h"
#include "vcs/ui/SvnFileUpdateForm.h"
#include "vcs/ui/SvnPromptDialogs.h"

void InstallSvnWindows()
{
    TQZSvnWindows windows;
    windows.CreateStatusWindow = [] {
        return std::make_unique<TSvnClientStatusForm>();
    };
    windows.CreateFileUpdateWindow = [] {
        return std::make_unique<TSvnFileUpdateForm>();
    };
    // AMyFile is passed again as the result file, so the merged text is written back over my file.
    windows.EditConflict = [](const QString& AMyFile, const QString& ATheirFile) {
        return EditSvnConflict(ApplicationMainForm(), AMyFile, ATheirFile, AMyFile);
    };
    windows.LoginPrompt = ExecuteSvnLoginPrompt;
    windows.ServerTrustPrompt = ExecuteSvnServerTrustPrompt;
    windows.ClientCertPrompt = ExecuteSvnClientCertPrompt;
    windows.ClientPasswordPrompt = ExecuteSvnClientPasswordPrompt;
    SetSvnWindows(std::move(windows));
}
